/*
 * Turns a drag with a line tool into geometry, leaving the painting to the caller. definingPoints
 * reduces the drag to two points and toolOutline expands them into lines, rectangles or ellipses.
 * Both must be given the same mode, because it decides whether the first point is the centre or
 * the press point. A drag without length gives an empty outline. bmpSaveName stands apart and
 * settles the file name for a save.
 */
#include "core/figures/LineTools.h"

#include <cmath>
#include <numbers>

#include "core/base/Rounding.h"

namespace drawing {

QLine definingPoints(std::uint8_t mode, QPoint centre, QPoint pressPoint, QPoint pointer) {
    switch (mode) {
        case tool::Line:
        case tool::Cross:
        case tool::Star:
            return {centre, pointer};
        default:
            return {pressPoint, pointer};
    }
}

std::optional<std::array<QPoint, 2>> arrowHead(QPoint tail, QPoint tip) {
    // Without this the length would be 0 and the divisions below would have no direction to give.
    if (tail == tip) return std::nullopt;
    const double ax = tail.x() - tip.x();
    const double ay = tail.y() - tip.y();
    const double length = std::hypot(ax, ay);
    const double ux = ax / length;
    const double uy = ay / length;
    const auto cut = [&](double dx, double dy) {
        return QPoint(int(std::trunc(tip.x() + 11.0 * dx)), int(std::trunc(tip.y() + 11.0 * dy)));
    };
    // Each barb goes 11 pixels back along the shaft and 5.5 to one side. Tail (0, 0) and tip (100,
    // 0) give (89, 5) and (89, -5), as trunc cuts towards zero on both sides.
    return std::array<QPoint, 2>{cut(ux + uy / 2, uy - ux / 2), cut(ux - uy / 2, uy + ux / 2)};
}

namespace {

QPoint mirror(QPoint centre, QPoint point) {
    return 2 * centre - point;
}

// The rectangle whose outline passes through both corners.
QRect cornerRect(QPoint a, QPoint b) {
    const QPoint topLeft(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    // The size is the plain difference, without the extra 1 of QRect's inclusive corners, because
    // a one-pixel outline reaches one pixel past the box. Corners (10, 10) and (30, 20) give 20 by
    // 10.
    return QRect(topLeft, QSize(std::abs(a.x() - b.x()), std::abs(a.y() - b.y())));
}

// Q = C + g (cos(theta + turn), -sin(theta + turn)), theta the pointer's
// direction seen from C, counter-clockwise with y pointing down.
QPoint turned(QPoint centre, QPoint pointer, double turnDegrees) {
    const double dx = pointer.x() - centre.x();
    const double dy = pointer.y() - centre.y();
    const double g = std::hypot(dx, dy);
    // Screen y grows downwards, so dy is negated here and the sine is subtracted below; a positive
    // turn then looks counter-clockwise.
    const double theta = std::atan2(-dy, dx) + turnDegrees * std::numbers::pi / 180.0;
    return {roundPixel(centre.x() + g * std::cos(theta)),
            roundPixel(centre.y() - g * std::sin(theta))};
}

}  // namespace

Outline toolOutline(std::uint8_t mode, QLine defining, bool ray) {
    Outline outline;
    const QPoint a = defining.p1();
    const QPoint p = defining.p2();
    switch (mode) {
        case tool::Line:
            // A ray stops at the centre; otherwise the line runs on to the pointer's mirror image,
            // twice as long.
            if (p != a) outline.lines.push_back(ray ? QLine(p, a) : QLine(p, mirror(a, p)));
            break;
        case tool::Arrow:
            // A drag back to its start draws nothing: no shaft, no head.
            if (const auto head = arrowHead(a, p)) {
                outline.lines = {QLine(a, p), QLine(p, (*head)[0]), QLine(p, (*head)[1])};
            }
            break;
        case tool::Rectangle:
            if (p != a) outline.rectangles.push_back(cornerRect(a, p));
            break;
        case tool::Ellipse:
            if (p != a) outline.ellipses.push_back(cornerRect(a, p));
            break;
        case tool::Cross:
        case tool::Star: {
            if (p == a) break;
            const QPoint d = p - a;
            // Swapping the components and negating one turns d by 90 degrees in whole pixels.
            // Centre (100, 100) and pointer (130, 110) give the second line from (110, 70) to (90,
            // 130).
            outline.lines = {QLine(p, mirror(a, p)),
                             QLine(a + QPoint(d.y(), -d.x()), a - QPoint(d.y(), -d.x()))};
            if (mode == tool::Star) {
                for (const double turn : {45.0, -45.0}) {
                    const QPoint q = turned(a, p, turn);
                    outline.lines.push_back(QLine(q, mirror(a, q)));
                }
            }
            break;
        }
        default:
            break;
    }
    return outline;
}

QString bmpSaveName(const QString& chosen) {
    // lastIndexOf gives -1 when there is no separator, so the name then starts at 0.
    const qsizetype nameStart = std::max(chosen.lastIndexOf(u'/'), chosen.lastIndexOf(u'\\')) + 1;
    const qsizetype dot = chosen.lastIndexOf(u'.');
    const QString bmp = QStringLiteral(".bmp");
    // A dot before the name belongs to a folder: "a.b/pic" becomes "a.b/pic.bmp".
    if (dot < nameStart) return chosen + bmp;
    // The comparison is case-sensitive, so "pic.BMP" falls through and becomes "pic.bmp", just as
    // "pic.jpg" does.
    if (QStringView(chosen).mid(dot) == bmp) return chosen;
    return chosen.left(dot) + bmp;
}

}  // namespace drawing
