#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace drawing {

// A text painted over a figure: a figure label or a run-chart cell. Thousands
// of them are drawn as one list on one canvas, never as one widget each.
struct FigureItem {
    int number = 0;  // the figure's own numbering (the number it shows, a cell index)
    QString text;
    QPoint position;  // top-left corner in figure (image) pixels
    int pixelHeight = 11;
    QString fontFamily = QStringLiteral("Verdana");
    QColor colour = Qt::black;
    // Invalid: no background of its own, the figure shows through.
    QColor background;
    // The item's box; the text is centred in it. An empty size is fitted to the
    // text when the item reaches a canvas.
    QSize size;
    QString toolTip;
    bool toolTipEnabled = true;
};

using FigureItems = std::vector<FigureItem>;

inline QRect itemRect(const FigureItem& item) {
    return QRect(item.position, item.size);
}

// The topmost item (the last one painted) whose box holds `point`.
std::optional<std::size_t> hitTest(const FigureItems& items, QPoint point);

// What hovering `point` shows: the topmost item's tooltip, or nothing when that
// item's tooltip is switched off. No item there: std::nullopt, so the surface's
// own tooltip may show instead.
std::optional<QString> toolTipAt(const FigureItems& items, QPoint point);

// The first item with `number`, or null.
const FigureItem* findItem(const FigureItems& items, int number);

}  // namespace drawing
