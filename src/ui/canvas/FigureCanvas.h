#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "core/figures/FigureLabel.h"
#include "core/figures/FigureView.h"
#include "ui/canvas/FigureLabelLayer.h"
#include "ui/canvas/FigureZoomInput.h"

class QPainter;
class QPen;

// A figure surface: an off-screen image shown at 1:1 (a mouse position is an
// image pixel), a virtual layer for figures too large to keep as pixels, and a
// layer of painted figure labels (FigureLabelLayer). Layers, bottom to top:
// image, overlay, labels. Only the damaged rectangle is repainted.
//
// A canvas with labels keeps its picture composed (image and labels, at the
// pixel ratio painted) and each paint or capture copies it: thousands of texts
// laid out on every paint would cost more than the whole figure. Only what a
// change touches is composed again. A canvas with an overlay paints its layers
// each time, as its overlay's model changes behind its back. Painted into an
// SVG or PDF (an export, a print), the labels are drawn as text.
//
// The image is drawn by its source the first time it is needed, so a figure on
// a page that is never opened costs neither time nor memory at start-up.
//
// A zoomable canvas (a live figure) shows its figure through a FigureView, which
// the mouse changes (FigureZoomInput) and the page's zoom actions (FigureZoom).
// At 1:1 it paints exactly as above; through any other view it paints its
// figure's lines (the line painter), its overlay and its labels anew at the
// view's scale, so texts stay sharp and the whole figure can be seen, beyond the
// image it was drawn in.
class FigureCanvas : public QWidget {
    Q_OBJECT

public:
    using Source = std::function<QImage(QSize size)>;
    // A source drawn at the screen's pixel ratio: an image of size ×
    // pixelRatio pixels with that device pixel ratio, sharp on a scaled screen.
    using SharpSource = std::function<QImage(QSize size, qreal pixelRatio)>;
    // Paints the virtual layer; `exposed` is the part that needs painting, so a
    // figure of millions of cells paints only the visible ones. It maps the
    // figure through view() itself.
    using OverlayPainter = std::function<void(QPainter& painter, const QRect& exposed)>;
    // The overlay's tooltip at a point of the figure; an empty text shows none.
    using OverlayToolTip = std::function<QString(QPoint figurePoint)>;
    // Paints the figure's lines through a view other than 1:1 (at 1:1 the
    // image holds them).
    using LinePainter = std::function<void(QPainter& painter, const FigureView& view)>;

    // Strokes either cover the pixels or turn each into old XOR pen colour, so
    // that drawing the same outline again restores the image.
    enum class PenMode { Copy, Xor };

    // Without a source the image starts filled with the fill colour.
    explicit FigureCanvas(QWidget* parent = nullptr, Source source = {});
    // A picture that is only shown (no strokes): drawn again when the canvas
    // shows on a screen of another pixel ratio.
    FigureCanvas(QWidget* parent, SharpSource source);

    // The image, drawn now if it was not yet. Opaque (Format_RGB32), at least
    // the canvas's size: it grows with the canvas. A sharp source's image has
    // the screen's pixel ratio; all others are one pixel a point.
    const QImage& image() const;

    QColor fillColour() const { return m_fillColour; }
    // The colour of an empty image and of the area an image does not cover.
    void setFillColour(const QColor& colour);

    // Fills the whole image (canvas size) with the fill colour.
    void clear();
    void clear(const QColor& colour);
    // Replaces the image (a loaded snapshot, say).
    void setImage(const QImage& image);
    // Draws the image from its source again, at the canvas's size now: a chart
    // stretched with its box. Without a source the image is kept.
    void redraw();

    void drawLine(const QLine& line, const QPen& pen, PenMode mode = PenMode::Copy);
    void drawRect(const QRect& rect, const QPen& pen, PenMode mode = PenMode::Copy);
    void drawEllipse(const QRect& rect, const QPen& pen, PenMode mode = PenMode::Copy);
    // Any other drawing into the image; `damaged` is the area it may touch.
    void drawOnImage(const QRect& damaged, const std::function<void(QPainter&)>& draw,
                     PenMode mode = PenMode::Copy);

    // The labels (see FigureLabelLayer); each change repaints what it changes.
    const FigureLabels& labels() const { return m_labels.labels(); }
    void setLabels(FigureLabels labels) { showLabelChange(m_labels.set(std::move(labels))); }
    void addLabel(FigureLabel label) { showLabelChange(m_labels.add(std::move(label))); }
    void replaceLabel(std::size_t index, FigureLabel label) {
        showLabelChange(m_labels.replace(index, std::move(label)));
    }
    void clearLabels() { showLabelChange(m_labels.clear()); }
    void setLabelFamily(const QString& family) { showLabelChange(m_labels.setFamily(family)); }
    // Where the texts painted through the current view lie on the surface.
    using PaintedLabel = FigureLabelLayer::PaintedLabel;
    std::vector<PaintedLabel> paintedLabels() const { return m_labels.painted(m_view); }

    void setOverlay(OverlayPainter painter, OverlayToolTip toolTip = {});
    void clearOverlay();
    // Repaints part of the overlay after its model changed.
    void updateOverlay(const QRect& area) { update(area); }

    // Zoom and pan, for a live figure; a canvas starts at 1:1 and not zoomable.
    void setZoomable(bool zoomable);
    bool isZoomable() const { return m_zoomInput.isOn(); }
    const FigureView& view() const { return m_view; }
    void setView(const FigureView& view);
    // Back to 1:1, the figure where it was drawn.
    void resetView() { setView({}); }
    void zoomBy(double factor, QPointF about);
    // About the middle of the canvas.
    void zoomIn();
    void zoomOut();
    // The whole figure (its extent and its labels) fills the canvas.
    void fitView();
    // A new figure larger than the canvas opens whole, unless whole it would
    // be too small to read: then it stays as drawn, its middle in sight.
    void fitWhenCut();
    // Where the figure's lines or cells reach, in figure coordinates.
    void setFigureExtent(const QRect& extent);
    // The extent and every label.
    QRectF figureExtent() const;
    void setLinePainter(LinePainter painter);

    // Everything the canvas shows, at its size: image, overlay and labels.
    QImage render() const;

    // BMP files; errors throw AppError with the file's message.
    void saveBitmap(const QString& path) const;
    void loadBitmap(const QString& path);

signals:
    void viewChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintLayers(QPainter& painter, const QRect& exposed) const;
    QImage& ensureImage() const;
    bool keepsComposed() const { return !m_labels.empty() && !m_overlayPainter; }
    // The composed picture at the canvas's size and `pixelRatio`, its stale
    // parts composed now.
    const QImage& composed(qreal pixelRatio) const;
    // `area` shows something else now: composed again when next shown.
    void changed(const QRect& area);
    void showLabelChange(const FigureLabelLayer::Repaint& change);

    SharpSource m_source;
    bool m_sharp = false;
    QColor m_fillColour = Qt::white;
    mutable QImage m_image;
    OverlayPainter m_overlayPainter;
    OverlayToolTip m_overlayToolTip;
    FigureLabelLayer m_labels;
    mutable QImage m_composed;
    mutable QRegion m_stale;  // parts of m_composed out of date
    FigureZoomInput m_zoomInput{*this};
    FigureView m_view;
    QRect m_figureExtent;
    LinePainter m_linePainter;
};
