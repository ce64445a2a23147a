#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <optional>

// How a live figure is shown on its surface: a point of the figure (the
// surface's pixels as the figure was drawn, at 1:1) lies at figure * scale +
// offset on the surface. Zoom and pan change only this value; painting, hit
// tests and tooltips all map through it, so they never disagree.
struct FigureView {
    double scale = 1.0;
    QPointF offset;

    // The figure as drawn: every pixel where the figure put it.
    bool isIdentity() const { return scale == 1.0 && offset.isNull(); }

    QPointF toSurface(QPointF figure) const { return figure * scale + offset; }
    QPointF toFigure(QPointF surface) const { return (surface - offset) / scale; }
    QRectF toSurface(const QRectF& figure) const;
    QRectF toFigure(const QRectF& surface) const;
    QTransform transform() const;
    // For lines drawn without antialiasing, which fill the pixel right of and
    // below their coordinates: a figure pixel's middle goes to the middle of
    // where it is shown, so at 1:1 a line covers the very pixels it did.
    QTransform pixelTransform() const;

    friend bool operator==(const FigureView&, const FigureView&) = default;
};

// One wheel notch or key press zooms by this factor.
inline constexpr double kZoomStep = 1.25;
// The closest look: a cell of a few pixels becomes a hundred.
inline constexpr double kMaxZoom = 32.0;
// The free pixels around a fitted figure.
inline constexpr double kFitMargin = 4.0;

// The view zoomed by `factor` about a surface point, which keeps showing the
// same figure point; the scale stays within minScale .. kMaxZoom. A scale that
// comes back to 1 within rounding is 1 exactly, on whole pixels.
FigureView zoomedAbout(const FigureView& view, double factor, QPointF about, double minScale);

// The view moved by a distance in surface pixels.
FigureView panned(const FigureView& view, QPointF by);

// The whole figure (its extent in figure coordinates) centred on a surface of
// `surface`'s size, as large as fits inside the margin.
FigureView fittedView(const QRectF& figure, QSizeF surface);

// How far zooming out goes: half the fitted scale, and never below it by more,
// so a figure of any size can be shown whole but not lost in a dot; at most 1/2.
double minimumScale(const QRectF& figure, QSizeF surface);

// Texts smaller than this are left out of a zoomed-out figure; their cells and
// places keep their colours and tooltips.
inline constexpr int kMinReadablePixels = 6;

// The pixel height a text drawn `pixels` high at 1:1 has at `scale`, or 0 when
// it is left out: smaller than kMinReadablePixels and than it was drawn.
int scaledTextPixels(int pixels, double scale);

// The part of a line inside a rectangle, or nothing when it misses it. Lines of
// a figure thousands of times larger than the surface are cut to it before they
// are painted.
std::optional<QLineF> clippedLine(const QLineF& line, const QRectF& rect);
