#pragma once

#include <QPoint>
#include <QString>
#include <vector>

#include "common/Colors.h"

// One text item of a hexagon or wheel figure, painted over the drawing surface
// rather than being a widget of its own, so thousands of numbers stay cheap.
struct FigureLabel {
    int number = 0;  // the figure number it shows; 0 for direction and date labels
    QString text;
    QPoint position;      // top-left corner in figure (drawing-surface) pixels
    int fontHeight = 10;  // pixels
    TColor colour = colors::clBlack;
    QString tooltip;           // empty until a table worker fills it
    bool showTooltip = false;  // set by the worker; an empty tooltip shows nothing either way
};

// The labels of the current figure in creation order. The number labels come
// first, 1, 2, 3 ..., so the label of number m sits at index m - 1.
using FigureLabels = std::vector<FigureLabel>;
