#include "ui/controls/Board.h"

#include <QLineEdit>
#include <QPalette>
#include <map>

#include "core/base/AppError.h"
#include "ui/controls/Widgets.h"

void Board::build(QWidget* parent, int count, const std::function<BoardCell(int number)>& cellOf) {
    m_cells.clear();
    m_cells.reserve(count);
    // One font for the board and one palette per colour, each made once: set
    // cell by cell they cost each of the hundreds of cells a font and two
    // palette resolutions more.
    const QFont font = vclFont(QStringLiteral("Verdana"), 8);
    std::map<TColor, QPalette> palettes;
    for (int number = 1; number <= count; ++number) {
        const BoardCell cell = cellOf(number);
        QLineEdit* field = makeBoardCell(parent, cell.name, cell.corner, font);
        field->setFixedSize(field->size());
        if (const auto made = palettes.find(cell.colour); made != palettes.end()) {
            field->setPalette(made->second);
        } else {
            setTextColour(field, colors::clWindowText);
            setBackground(field, cell.colour);
            palettes.emplace(cell.colour, field->palette());
        }
        field->setText(QString::number(number));
        m_cells.push_back(field);
    }
}

QStringList Board::texts() const {
    QStringList shown;
    shown.reserve(count());
    for (const QLineEdit* field : m_cells) shown << field->text();
    return shown;
}

void Board::write(const QStringList& texts) {
    if (texts.size() != count())
        throw AppError(QStringLiteral("A board of %1 cells cannot show %2 texts")
                           .arg(count())
                           .arg(texts.size()));
    for (int n = 0; n < count(); ++n) m_cells[n]->setText(texts[n]);
}
