#pragma once

#include <QLine>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <vector>

#include "core/base/Colors.h"

class QPainter;
class QTransform;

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
// The same through a zoomed or panned view: the shapes' places move and scale,
// their pens keep their pixel widths.
void paintFigureShapes(QPainter& painter, const std::vector<FigureShape>& shapes,
                       const QTransform& view);

// Where the shapes reach: the box of every point and circle.
QRect figureShapesExtent(const std::vector<FigureShape>& shapes);

// The distance between neighbouring rings: one, two or three rings share 156
// pixels (156, 78, 52); a figure of more rings (or none) spaces them `manyRings`.
constexpr int ringSpacing(int rings, int manyRings) {
    return rings >= 1 && rings <= 3 ? 156 / rings : manyRings;
}

// The grey of the rings and wheels.
inline constexpr TColor kRingGrey = 0x00A0A0A0;
