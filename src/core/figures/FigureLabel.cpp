#include "core/figures/FigureLabel.h"

#include <algorithm>

std::optional<std::size_t> hitTest(const FigureLabels& labels, QPoint point) {
    for (std::size_t i = labels.size(); i-- > 0;)
        if (labelRect(labels[i]).contains(point)) return i;
    return std::nullopt;
}

std::optional<QString> toolTipAt(const FigureLabels& labels, QPoint point) {
    const std::optional<std::size_t> hit = hitTest(labels, point);
    if (!hit) return std::nullopt;
    const FigureLabel& label = labels[*hit];
    // A label whose tooltip is off still covers what lies under it.
    return label.showTooltip ? label.tooltip : QString();
}

const FigureLabel* findLabel(const FigureLabels& labels, int number) {
    // Number labels usually sit at index number - 1; look there first.
    if (number >= 1 && std::size_t(number) <= labels.size() &&
        labels[std::size_t(number) - 1].number == number)
        return &labels[std::size_t(number) - 1];
    const auto found = std::find_if(labels.begin(), labels.end(),
                                    [number](const FigureLabel& l) { return l.number == number; });
    return found == labels.end() ? nullptr : &*found;
}
