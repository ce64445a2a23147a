#pragma once

#include <QStringList>
#include <functional>
#include <vector>

#include "core/figures/BoardFill.h"
#include "core/files/CsvTable.h"
#include "core/prices/ChartOverlay.h"
#include "ui/controls/Board.h"

class QLineEdit;
class QWidget;

// A numbered board with the filling it shows last, for the boards of 江恩四方形
// and 九九格 alike: the cells, whether that filling gave price levels or
// moments, and the moments themselves as the filling computed them, so what
// 行情图 draws never comes from a cell worked out again.
class FilledBoard {
public:
    // `table` lays the shown texts out as the board's results table (number,
    // row, column, text), in the board's own numbering.
    explicit FilledBoard(std::function<CsvTable(const QStringList& texts)> table);

    // Makes cells 1 .. count under `parent`, each showing its own number.
    void build(QWidget* parent, int count, const std::function<BoardCell(int number)>& cellOf);

    QLineEdit* cell(int number) const { return m_board.cell(number); }
    // The texts as shown, typed-over cells included.
    QStringList texts() const { return m_board.texts(); }
    CsvTable table() const { return m_table(texts()); }

    // Shows an outcome: its message in the message box over `parent`, or its
    // filling written into the cells and kept as the last one; a silent stop
    // changes nothing.
    void showFilling(QWidget* parent, const BoardOutcome& outcome);

    // What the board shows since its last filling, for 行情图: the price levels
    // of its cells as shown, or the filling's moments, each under the text its
    // cell shows now; nothing before the first filling.
    std::vector<prices::OverlayLine> overlayLines() const;

private:
    Board m_board;
    std::function<CsvTable(const QStringList& texts)> m_table;
    enum class Filled { Nothing, Prices, Moments };
    Filled m_filled = Filled::Nothing;
    std::vector<DateTime> m_moments;
};
