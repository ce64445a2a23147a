/*
 * Writes an accepted filling into a numbered board and later turns it into chart lines, read from
 * the results table for prices or from the kept moments for times.
 */
#include "ui/controls/FilledBoard.h"

#include <utility>

#include "ui/controls/OutcomeBox.h"

FilledBoard::FilledBoard(std::function<CsvTable(const QStringList& texts)> table)
    : m_table(std::move(table)) {}

void FilledBoard::build(QWidget* parent, int count,
                        const std::function<BoardCell(int number)>& cellOf) {
    m_board.build(parent, count, cellOf);
}

void FilledBoard::showFilling(QWidget* parent, const BoardOutcome& outcome) {
    showOutcome(parent, outcome, [this](const BoardFilling& filling) {
        // Written first: a filling the cells refuse leaves the last one kept.
        m_board.write(filling.texts);
        // A filling without moments counts as prices, so the first filling written ends the
        // Nothing state for good.
        m_filled = filling.moments.empty() ? Filled::Prices : Filled::Moments;
        m_moments = filling.moments;
    });
}

std::vector<prices::OverlayLine> FilledBoard::overlayLines() const {
    if (m_filled == Filled::Prices) return prices::priceLines(table(), 0, 3, QStringLiteral("格"));
    if (m_filled == Filled::Moments) return prices::cellMomentLines(texts(), m_moments);
    return {};
}
