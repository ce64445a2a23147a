/*
 * Builds the polylines and circles of a figure, paints them in list order and measures their
 * reach. Both painters set pen, brush and render hint for themselves and restore the painter
 * afterwards, so the caller's settings survive. They differ in where coordinates come from: one
 * uses them as stored, the other maps them through a view first.
 */
#include "core/figures/FigureShape.h"

#include <QPainter>
#include <QPen>
#include <QTransform>

FigureShape lineShape(const QLine& line, TColor colour) {
    return polylineShape(QPolygon{line.p1(), line.p2()}, colour);
}

FigureShape polylineShape(const QPolygon& points, TColor colour) {
    FigureShape shape;
    shape.points = points;
    shape.colour = colour;
    return shape;
}

FigureShape circleShape(QPoint centre, int radius, TColor colour) {
    FigureShape shape;
    shape.kind = FigureShape::Kind::Ellipse;
    // Centre (100, 100) with radius 10 gives the box from (90, 90), 20 wide and high; its last
    // pixel column is 109, one short of the edge at 110.
    shape.bounds = QRect(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    shape.colour = colour;
    return shape;
}

void paintFigureShapes(QPainter& painter, const std::vector<FigureShape>& shapes) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    for (const FigureShape& shape : shapes) {
        painter.setPen(QPen(tColor(shape.colour), shape.width));
        if (shape.kind == FigureShape::Kind::Polyline) {
            painter.drawPolyline(shape.points);
        } else {
            // Qt's outline covers one pixel more than the box is wide; the box's
            // right and bottom edges lie outside the circle.
            painter.drawEllipse(shape.bounds.adjusted(0, 0, -1, -1));
        }
    }
    painter.restore();
}

void paintFigureShapes(QPainter& painter, const std::vector<FigureShape>& shapes,
                       const QTransform& view) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // The view maps the coordinates and is not set on the painter, whose own transform would scale
    // the pen widths too.
    for (const FigureShape& shape : shapes) {
        painter.setPen(QPen(tColor(shape.colour), shape.width));
        if (shape.kind == FigureShape::Kind::Polyline)
            painter.drawPolyline(view.map(QPolygonF(shape.points)));
        else
            painter.drawEllipse(view.mapRect(QRectF(shape.bounds)));
    }
    painter.restore();
}

QRect figureShapesExtent(const std::vector<FigureShape>& shapes) {
    QRect extent;
    for (const FigureShape& shape : shapes) {
        const QRect box =
            shape.kind == FigureShape::Kind::Polyline ? shape.points.boundingRect() : shape.bounds;
        // Uniting with a null QRect yields the other rectangle, so the empty start does not pull
        // the origin into the extent.
        extent |= box;
    }
    return extent;
}
