/*
 * Computes the views that zooming, panning and fitting lead to, and carries rectangles, text
 * heights and lines across them. Views are plain values: the functions here leave the one they
 * receive alone and return a new one. toFigure divides by the scale, so a view must not hold a
 * scale of 0.
 */
#include "core/figures/FigureView.h"

#include <algorithm>
#include <cmath>

namespace {

// Scales that differ from 1 by rounding alone, after zooming in and out.
constexpr double kSnap = 1e-9;

}  // namespace

QRectF FigureView::toSurface(const QRectF& figure) const {
    return {toSurface(figure.topLeft()), figure.size() * scale};
}

QRectF FigureView::toFigure(const QRectF& surface) const {
    return {toFigure(surface.topLeft()), surface.size() / scale};
}

QTransform FigureView::transform() const {
    return {scale, 0.0, 0.0, scale, offset.x(), offset.y()};
}

QTransform FigureView::pixelTransform() const {
    // Qt applies the leftmost factor first. At scale 2 without offset, coordinate 10 becomes 10.5,
    // then 21, then 20.5: the middle of the doubled pixel, less the half pixel.
    return QTransform::fromTranslate(0.5, 0.5) * transform() *
           QTransform::fromTranslate(-0.5, -0.5);
}

FigureView zoomedAbout(const FigureView& view, double factor, QPointF about, double minScale) {
    // The lower bound is held to 1 at most, so 1:1 stays reachable and the bounds given to clamp
    // cannot cross.
    const double scale = std::clamp(view.scale * factor, std::min(minScale, 1.0), kMaxZoom);
    const QPointF fixed = view.toFigure(about);
    // Solves about = fixed * scale + offset for the offset, using the clamped scale; the unclamped
    // factor would let the point drift at the limits.
    FigureView zoomed{scale, about - fixed * scale};
    if (std::abs(zoomed.scale - 1.0) < kSnap) {
        zoomed.scale = 1.0;
        zoomed.offset = QPointF(std::round(zoomed.offset.x()), std::round(zoomed.offset.y()));
    }
    return zoomed;
}

FigureView panned(const FigureView& view, QPointF by) {
    return {view.scale, view.offset + by};
}

FigureView fittedView(const QRectF& figure, QSizeF surface) {
    if (figure.isEmpty() || surface.isEmpty()) return {};
    // A surface narrower than both margins still counts as one pixel, which keeps the scale
    // positive.
    const double width = std::max(1.0, surface.width() - 2 * kFitMargin);
    const double height = std::max(1.0, surface.height() - 2 * kFitMargin);
    const double scale = std::min({width / figure.width(), height / figure.height(), kMaxZoom});
    const QPointF middle(surface.width() / 2.0, surface.height() / 2.0);
    return {scale, middle - figure.center() * scale};
}

double minimumScale(const QRectF& figure, QSizeF surface) {
    const double fitted = figure.isEmpty() ? 1.0 : fittedView(figure, surface).scale;
    // A fitted scale of 0.4 gives 0.2, while a small figure fitted at 8 gives 0.5.
    return std::min(0.5, fitted / 2.0);
}

int scaledTextPixels(int pixels, double scale) {
    const double scaled = std::round(pixels * scale);
    // A text of 10 at scale 0.5 comes to 5 and is dropped; one drawn at 4 stays at 1:1, since its
    // own height is the limit.
    if (scaled < std::min(kMinReadablePixels, pixels)) return 0;
    return int(std::min(scaled, 4096.0));
}

std::optional<QLineF> clippedLine(const QLineF& line, const QRectF& rect) {
    // Liang-Barsky: the line as p1 + t (p2 - p1), t in 0 .. 1, narrowed by each edge.
    const double dx = line.dx();
    const double dy = line.dy();
    double enter = 0.0;
    double leave = 1.0;
    const auto narrow = [&](double towards, double room) {
        // The line runs parallel to this edge, so no t can bring it inside; it counts only if it
        // already lies on the inner side.
        if (towards == 0.0) return room >= 0.0;
        const double t = room / towards;
        if (towards < 0.0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        return enter <= leave;
    };
    if (!narrow(-dx, line.x1() - rect.left()) || !narrow(dx, rect.right() - line.x1()) ||
        !narrow(-dy, line.y1() - rect.top()) || !narrow(dy, rect.bottom() - line.y1()))
        return std::nullopt;
    return QLineF(line.pointAt(enter), line.pointAt(leave));
}
