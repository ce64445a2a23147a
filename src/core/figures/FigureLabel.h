#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/base/Colors.h"

// One text of a figure (a hexagon or wheel number, a direction or date label),
// painted over the drawing surface rather than being a widget of its own, so
// thousands of numbers stay cheap. Models make them; the figure canvas paints
// them and hit-tests their tooltips.
struct FigureLabel {
    int number = 0;  // the figure number it shows; 0 for direction and date labels
    QString text;
    QPoint position;      // top-left corner in figure (drawing-surface) pixels
    int fontHeight = 10;  // pixels
    TColor colour = colors::clBlack;
    QString tooltip;           // empty until a table worker fills it
    bool showTooltip = false;  // set by the worker; an empty tooltip shows nothing either way
    // The label's box, its text centred in it. Left empty by the models: the
    // canvas fits it to the text in its font when the label reaches it.
    QSize size;
};

// The labels of the current figure in creation order. The number labels come
// first, 1, 2, 3 ..., so the label of number m sits at index m - 1.
using FigureLabels = std::vector<FigureLabel>;

inline QRect labelRect(const FigureLabel& label) {
    return QRect(label.position, label.size);
}

// The topmost label (the last one painted) whose box holds `point`.
std::optional<std::size_t> hitTest(const FigureLabels& labels, QPoint point);

// What hovering `point` shows: the topmost label's tooltip, or nothing when that
// label's tooltip is not let show. No label there: std::nullopt, so the
// surface's own tooltip may show instead.
std::optional<QString> toolTipAt(const FigureLabels& labels, QPoint point);

// The label of figure number `number`, or null.
const FigureLabel* findLabel(const FigureLabels& labels, int number);
