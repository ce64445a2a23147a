#pragma once

#include <QStringList>
#include <functional>
#include <vector>

#include "core/figures/BoardCell.h"

class QLineEdit;
class QWidget;

// The cells of a numbered board: editable 44 x 21 fields, numbered 1 .. n,
// placed, named and coloured by the board's model. Not a widget itself: the
// cells are children of the page's own parent, so the page keeps its focus
// chain (cells take focus in number order, in their place among the page's
// controls) and its group boxes.
class Board {
public:
    // Makes cells 1 .. count under `parent`, each showing its own number.
    void build(QWidget* parent, int count, const std::function<BoardCell(int number)>& cellOf);

    // Cell `number` (1 .. count).
    QLineEdit* cell(int number) const { return m_cells.at(number - 1); }
    int count() const { return int(m_cells.size()); }

    QStringList texts() const;
    // Writes texts[n - 1] into cell n. A filling covers the whole board or
    // nothing: a list of another length writes no cell and throws AppError.
    void write(const QStringList& texts);

private:
    std::vector<QLineEdit*> m_cells;  // by number: m_cells[n - 1]
};
