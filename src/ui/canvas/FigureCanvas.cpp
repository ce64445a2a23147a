#include "ui/canvas/FigureCanvas.h"

#include <QHelpEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>
#include <cmath>
#include <optional>
#include <utility>

#include "core/files/BitmapFile.h"

namespace {

// The area a stroke of `pen` along `shape` may touch.
QRect strokeArea(const QRect& shape, const QPen& pen) {
    const int margin = int(pen.widthF()) / 2 + 2;
    return shape.normalized().adjusted(-margin, -margin, margin, margin);
}

// XOR turns the alpha byte of an opaque pixel into 0; the figure stays opaque.
void makeOpaque(QImage& image, const QRect& area) {
    const QRect rows = area & image.rect();
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = rows.left(); x <= rows.right(); ++x) line[x] |= 0xFF000000u;
    }
}

}  // namespace

FigureCanvas::FigureCanvas(QWidget* parent, Source source) : QWidget(parent) {
    if (source) m_source = [source = std::move(source)](QSize size, qreal) { return source(size); };
    setAttribute(Qt::WA_OpaquePaintEvent);
    installEventFilter(&m_zoomInput);
}

FigureCanvas::FigureCanvas(QWidget* parent, SharpSource source)
    : QWidget(parent), m_source(std::move(source)), m_sharp(true) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    installEventFilter(&m_zoomInput);
}

QImage& FigureCanvas::ensureImage() const {
    // Moved to a screen of another pixel ratio: drawn again for it.
    if (m_sharp && !m_image.isNull() && m_image.devicePixelRatio() != devicePixelRatio())
        m_image = QImage();
    if (m_image.isNull()) {
        if (m_source) {
            m_image = m_source(size(), m_sharp ? devicePixelRatio() : 1.0)
                          .convertToFormat(QImage::Format_RGB32);
        } else {
            m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
            m_image.fill(m_fillColour);
        }
    } else if (!m_sharp && !m_image.rect().contains(rect())) {
        // A grown canvas grows its image; a shrunk one keeps it, so restoring
        // the size shows the whole figure again.
        QImage grown(m_image.size().expandedTo(size()), QImage::Format_RGB32);
        grown.fill(m_fillColour);
        QPainter(&grown).drawImage(0, 0, m_image);
        m_image = std::move(grown);
    }
    return m_image;
}

const QImage& FigureCanvas::image() const {
    return ensureImage();
}

void FigureCanvas::redraw() {
    if (!m_source) return;
    m_image = QImage();
    changed(rect());
}

void FigureCanvas::setFillColour(const QColor& colour) {
    m_fillColour = colour;
    changed(rect());
}

void FigureCanvas::clear() {
    // Refilling the image in place spares a large figure a fresh allocation.
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (m_image.size() != wanted) m_image = QImage(wanted, QImage::Format_RGB32);
    m_image.fill(m_fillColour);
    // The figure's lines and extent go with it; the next figure starts at 1:1.
    m_linePainter = {};
    m_figureExtent = QRect();
    m_view = FigureView();
    changed(rect());
}

void FigureCanvas::clear(const QColor& colour) {
    m_fillColour = colour;
    clear();
}

void FigureCanvas::setImage(const QImage& image) {
    m_image = image.convertToFormat(QImage::Format_RGB32);
    changed(rect());
}

void FigureCanvas::drawOnImage(const QRect& damaged, const std::function<void(QPainter&)>& draw,
                               PenMode mode) {
    QImage& target = ensureImage();
    {
        QPainter painter(&target);
        if (mode == PenMode::Xor)
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        draw(painter);
    }
    if (mode == PenMode::Xor) makeOpaque(target, damaged);
    changed(damaged);
}

void FigureCanvas::drawLine(const QLine& line, const QPen& pen, PenMode mode) {
    drawOnImage(
        strokeArea(QRect(line.p1(), line.p2()), pen),
        [&](QPainter& painter) {
            painter.setPen(pen);
            painter.drawLine(line);
        },
        mode);
}

void FigureCanvas::drawRect(const QRect& rect, const QPen& pen, PenMode mode) {
    drawOnImage(
        strokeArea(rect, pen),
        [&](QPainter& painter) {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect);
        },
        mode);
}

void FigureCanvas::drawEllipse(const QRect& rect, const QPen& pen, PenMode mode) {
    drawOnImage(
        strokeArea(rect, pen),
        [&](QPainter& painter) {
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(rect);
        },
        mode);
}

void FigureCanvas::changed(const QRect& figureArea) {
    // A change of the figure shows elsewhere, larger or smaller, through a view.
    const QRect area = m_view.isIdentity() ? figureArea : rect();
    if (keepsComposed()) {
        if (!m_composed.isNull()) m_stale += area;
    } else {
        // Without labels, or under an overlay, the layers are painted each time.
        m_composed = QImage();
        m_stale = QRegion();
    }
    update(area);
}

void FigureCanvas::showLabelChange(const FigureLabelLayer::Repaint& change) {
    switch (change.kind) {
        case FigureLabelLayer::Repaint::Kind::Nothing:
            break;
        case FigureLabelLayer::Repaint::Kind::Area:
            changed(change.area);
            break;
        case FigureLabelLayer::Repaint::Kind::Everything:
            changed(rect());
            break;
    }
}

void FigureCanvas::setOverlay(OverlayPainter painter, OverlayToolTip toolTip) {
    m_overlayPainter = std::move(painter);
    m_overlayToolTip = std::move(toolTip);
    changed(rect());
}

void FigureCanvas::clearOverlay() {
    setOverlay({}, {});
}

void FigureCanvas::paintLayers(QPainter& painter, const QRect& exposed) const {
    if (m_view.isIdentity()) {
        const QImage& picture = ensureImage();
        const qreal ratio = picture.devicePixelRatio();
        const QRect covered = exposed & QRect(QPoint(), picture.deviceIndependentSize().toSize());
        if (covered != exposed) {
            for (const QRect& rest : QRegion(exposed).subtracted(covered))
                painter.fillRect(rest, m_fillColour);
        }
        if (!covered.isEmpty())
            painter.drawImage(
                QRectF(covered), picture,
                QRectF(QPointF(covered.topLeft()) * ratio, QSizeF(covered.size()) * ratio));
    } else {
        // The image holds the lines at 1:1 only; through a view they are drawn
        // again as lines, whole and sharp.
        painter.fillRect(exposed, m_fillColour);
        if (m_linePainter) {
            painter.save();
            m_linePainter(painter, m_view);
            painter.restore();
        }
    }

    if (m_overlayPainter) {
        painter.save();
        m_overlayPainter(painter, exposed);
        painter.restore();
    }

    m_labels.paint(painter, exposed, m_view);
}

const QImage& FigureCanvas::composed(qreal pixelRatio) const {
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (m_composed.isNull() || m_composed.devicePixelRatio() != pixelRatio ||
        m_composed.deviceIndependentSize().toSize() != wanted) {
        m_composed = QImage(wanted * pixelRatio, QImage::Format_RGB32);
        m_composed.setDevicePixelRatio(pixelRatio);
        m_stale = QRect(QPoint(), wanted);
    }
    m_stale &= QRect(QPoint(), wanted);
    if (!m_stale.isEmpty()) {
        // Each part is painted as a paint of just that part would: the labels
        // reaching into it are drawn again, clipped to it.
        QPainter painter(&m_composed);
        for (const QRect& part : m_stale) {
            painter.setClipRect(part);
            paintLayers(painter, part);
        }
        m_stale = QRegion();
    }
    return m_composed;
}

void FigureCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // An SVG or PDF export or a print gets the labels as text, searchable and
    // sharp at any size, over the lines' image; a screen gets the composed picture.
    const QPaintEngine::Type engine = painter.paintEngine()->type();
    const bool vector = engine == QPaintEngine::SVG || engine == QPaintEngine::Pdf ||
                        engine == QPaintEngine::Picture;
    if (!keepsComposed() || vector) {
        paintLayers(painter, event->rect());
        return;
    }
    // The device painted, not the widget's screen: a widget rendered into an
    // image of another pixel ratio gets its texts at that ratio.
    const qreal ratio = painter.paintEngine()->paintDevice()->devicePixelRatio();
    const QRect exposed = event->rect() & rect();
    painter.drawImage(QRectF(exposed), composed(ratio),
                      QRectF(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio));
}

QImage FigureCanvas::render() const {
    if (keepsComposed()) return composed(1.0);
    QImage shown(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    shown.fill(m_fillColour);
    QPainter painter(&shown);
    paintLayers(painter, shown.rect());
    return shown;
}

void FigureCanvas::saveBitmap(const QString& path) const {
    drawing::saveBitmapFile(image(), path);
}

void FigureCanvas::loadBitmap(const QString& path) {
    setImage(drawing::loadBitmapFile(path));
}

bool FigureCanvas::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The figure's pixel under the mouse's pixel, through the view.
        const QPointF figure = m_view.toFigure(QPointF(help->pos()) + QPointF(0.5, 0.5));
        const QPoint at(int(std::floor(figure.x())), int(std::floor(figure.y())));
        if (const std::optional<FigureLabelLayer::Tip> tip = m_labels.tipAt(at, m_view)) {
            if (!tip->text.isEmpty())
                QToolTip::showText(help->globalPos(), tip->text, this, tip->shown);
            else
                QToolTip::hideText();
            return true;
        }
        if (m_overlayToolTip) {
            const QString tip = m_overlayToolTip(at);
            if (!tip.isEmpty()) {
                QToolTip::showText(help->globalPos(), tip, this);
                return true;
            }
        }
    }
    return QWidget::event(event);
}

void FigureCanvas::setZoomable(bool zoomable) {
    m_zoomInput.setOn(zoomable);
    m_labels.setLeavesCrowdedOut(zoomable);
    if (!zoomable) resetView();
}

void FigureCanvas::setView(const FigureView& view) {
    if (view == m_view) return;
    m_view = view;
    // Through the new view every pixel shows something else.
    m_composed = QImage();
    m_stale = QRegion();
    update();
    emit viewChanged();
}

void FigureCanvas::zoomBy(double factor, QPointF about) {
    setView(zoomedAbout(m_view, factor, about, minimumScale(figureExtent(), QSizeF(size()))));
}

void FigureCanvas::zoomIn() {
    zoomBy(kZoomStep, QRectF(rect()).center());
}

void FigureCanvas::zoomOut() {
    zoomBy(1.0 / kZoomStep, QRectF(rect()).center());
}

void FigureCanvas::fitView() {
    setView(fittedView(figureExtent(), QSizeF(size())));
}

void FigureCanvas::fitWhenCut() {
    // Cells and texts a quarter of their size are still told apart.
    constexpr double kReadableScale = 0.25;
    const QRectF extent = figureExtent();
    if (extent.isEmpty() || QRectF(rect()).contains(extent)) return;
    const FigureView fitted = fittedView(extent, QSizeF(size()));
    if (fitted.scale >= kReadableScale) setView(fitted);
}

void FigureCanvas::setFigureExtent(const QRect& extent) {
    m_figureExtent = extent;
}

QRectF FigureCanvas::figureExtent() const {
    return m_labels.extent(QRectF(m_figureExtent));
}

void FigureCanvas::setLinePainter(LinePainter painter) {
    m_linePainter = std::move(painter);
    if (!m_view.isIdentity()) changed(rect());
}
