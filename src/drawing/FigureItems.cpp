/*
 * Searches a list of items by point or by number. Items are painted in list order, so hitTest
 * looks from the back, and toolTipAt relies on it.
 */
#include "drawing/FigureItems.h"

#include <algorithm>

namespace drawing {

std::optional<std::size_t> hitTest(const FigureItems& items, QPoint point) {
    // The test comes before the decrement, so the unsigned index stops at 0 and an empty list is
    // skipped.
    for (std::size_t i = items.size(); i-- > 0;)
        if (itemRect(items[i]).contains(point)) return i;
    return std::nullopt;
}

std::optional<QString> toolTipAt(const FigureItems& items, QPoint point) {
    const std::optional<std::size_t> hit = hitTest(items, point);
    if (!hit) return std::nullopt;
    const FigureItem& item = items[*hit];
    // An item whose tooltip is off still covers what lies under it.
    return item.toolTipEnabled ? item.toolTip : QString();
}

const FigureItem* findItem(const FigureItems& items, int number) {
    const auto found = std::find_if(items.begin(), items.end(), [number](const FigureItem& item) {
        return item.number == number;
    });
    return found == items.end() ? nullptr : &*found;
}

}  // namespace drawing
