#pragma once

#include <QLine>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <vector>

#include "common/Colors.h"

class QPainter;

// The lines of a hexagon or wheel figure, in drawing order: what the drawing
// surface paints into its image before the labels go on top.
struct FigureShape {
    enum class Kind { Polyline, Ellipse };
    Kind kind = Kind::Polyline;
    QPolygon points;  // polyline: its points in order (a closed ring repeats its first point)
    QRect bounds;     // ellipse: the bounding box, its right and bottom edges just outside
    TColor colour = colors::clBlack;
    int width = 1;

    friend bool operator==(const FigureShape&, const FigureShape&) = default;
};

FigureShape lineShape(const QLine& line, TColor colour);
FigureShape polylineShape(const QPolygon& points, TColor colour);
// The circle of `radius` around `centre`, in the bounding box (cx - r, cy - r) to (cx + r, cy + r).
FigureShape circleShape(QPoint centre, int radius, TColor colour);

// Paints the shapes in order, without antialiasing and without fill.
void paintFigureShapes(QPainter& painter, const std::vector<FigureShape>& shapes);

// The grey of the rings and wheels.
inline constexpr TColor kRingGrey = 0x00A0A0A0;
