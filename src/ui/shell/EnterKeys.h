#pragma once

#include <QStringView>
#include <array>

class QWidget;

// Enter in an input field computes, as on a calculator: it presses the compute
// button of the box the field sits in. One row per box, by objectName under
// the window; a box with two buttons names its compute button, not "打开文件"
// or "添加市场". Fields in a box without a row ("调整字体" of 矩阵, the board
// cells) and the market names compute nothing. The cycle page has no
// box round its inputs: the page is their box.
struct EnterKeyRow {
    QStringView box;
    QStringView button;
};
const std::array<EnterKeyRow, 16>& enterKeyRows();

// The market boxes and the fields for a new market's name: a name typed there
// is chosen or added by its own commands, so Enter in them computes nothing,
// also where they share a box with a compute button (九九格).
const std::array<QStringView, 6>& marketNameFields();

// Makes Enter compute in every box of the table on `page` (the page itself or
// under it); rows of other pages are left to theirs, so each page is wired
// when it is built. A box found more than once, or whose button is not found
// exactly once beside it, is a fault of the table: it throws std::logic_error
// naming the row. Returns how many rows it wired.
int installEnterKeys(QWidget& page);
