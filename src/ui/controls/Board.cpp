#include "ui/controls/Board.h"

#include <QLineEdit>

#include "core/base/AppError.h"
#include "ui/controls/Widgets.h"

void Board::build(QWidget* parent, int count, const std::function<BoardCell(int number)>& cellOf) {
    m_cells.clear();
    m_cells.reserve(count);
    for (int number = 1; number <= count; ++number) {
        const BoardCell cell = cellOf(number);
        QLineEdit* field = makeBoardCell(parent, cell.name, cell.corner);
        field->setFixedSize(field->size());
        setBackground(field, cell.colour);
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
