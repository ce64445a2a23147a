/*
 * Builds the text of a tip table and puts the tips on a figure's labels, which are found by number
 * through their position in the list.
 */
#include "core/figures/NodeTable.h"

QString tableFileText(const NodeTips& tips) {
    QString text;
    for (const NodeTip& tip : tips)
        text += QString::number(tip.number) + u'=' + tip.text + QStringLiteral("\r\n");
    return text;
}

// Counted in 64 bits, so a start near the int limits cannot overflow; start 5 falling to number 8
// gives "-3".
QString levelText(int start, bool falling, int number) {
    return QString::number(falling ? static_cast<qint64>(start) - number
                                   : static_cast<qint64>(start) + number);
}

void applyTips(FigureLabels& labels, int count, const NodeTips& tips) {
    // Number labels come first, number m at index m - 1.
    auto labelOf = [&](int number) -> FigureLabel* {
        if (number < 1 || number > static_cast<int>(labels.size())) return nullptr;
        FigureLabel& label = labels[number - 1];
        // Labels of other kinds can fill this slot in a smaller figure, so the number must match
        // too.
        return label.number == number ? &label : nullptr;
    };
    for (int m = 1; m <= count; ++m)
        if (FigureLabel* label = labelOf(m)) label->showTooltip = true;
    for (const NodeTip& tip : tips)
        if (FigureLabel* label = labelOf(tip.number)) label->tooltip = tip.text;
}
