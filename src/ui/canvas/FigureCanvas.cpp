#include "ui/canvas/FigureCanvas.h"

#include <QFontMetrics>
#include <QHash>
#include <QHelpEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "core/files/BitmapFile.h"
#include "ui/controls/Widgets.h"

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

void FigureCanvas::fitLabel(FigureLabel& label) const {
    if (!label.size.isEmpty()) return;
    const QFontMetrics metrics(vclFont(m_labelFamily, label.fontHeight));
    label.size = QSize(metrics.horizontalAdvance(label.text), metrics.height());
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

void FigureCanvas::setLabels(FigureLabels labels) {
    // A figure's thousands of labels share two or three heights: one font and
    // its metrics per height, not per label.
    int height = -1;
    std::optional<QFontMetrics> metrics;
    std::vector<int> widths(labels.size(), -1);
    bool sameLook = labels.size() == m_labels.size();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        FigureLabel& label = labels[i];
        if (label.size.isEmpty()) {
            if (label.fontHeight != height) {
                height = label.fontHeight;
                metrics.emplace(vclFont(m_labelFamily, height));
            }
            label.size = QSize(metrics->horizontalAdvance(label.text), metrics->height());
            widths[i] = label.size.width();
        }
        if (i >= m_labels.size()) continue;
        const FigureLabel& old = m_labels[i];
        const bool sameText =
            label.text == old.text && label.fontHeight == old.fontHeight && label.size == old.size;
        if (sameText && widths[i] < 0) widths[i] = m_textWidths[i];
        sameLook =
            sameLook && sameText && label.position == old.position && label.colour == old.colour;
    }
    m_labels = std::move(labels);
    m_textWidths = std::move(widths);
    if (!sameLook) labelsChanged();
    // New tooltips alone leave the picture as it is.
    if (!sameLook) changed(rect());
}

void FigureCanvas::addLabel(FigureLabel label) {
    const bool fitted = label.size.isEmpty();
    fitLabel(label);
    m_textWidths.push_back(fitted ? label.size.width() : -1);
    changed(labelRect(label));
    m_labels.push_back(std::move(label));
    labelsChanged();
}

void FigureCanvas::replaceLabel(std::size_t index, FigureLabel label) {
    FigureLabel& old = m_labels.at(index);
    const bool sameText = label.text == old.text && label.fontHeight == old.fontHeight;
    if (!sameText) label.size = QSize();
    if (label.size.isEmpty()) {
        fitLabel(label);
        m_textWidths[index] = label.size.width();
    } else if (!sameText || label.size != old.size) {
        m_textWidths[index] = -1;
    }
    const bool sameLook = sameText && label.size == old.size && label.position == old.position &&
                          label.colour == old.colour;
    const bool samePlace = sameText && label.size == old.size && label.position == old.position;
    if (!samePlace) {
        // Another text may now overlap its neighbours, or no longer: all are
        // shown or left out anew.
        labelsChanged();
        changed(rect());
    } else if (!sameLook) {
        changed(labelRect(old));
    }
    old = std::move(label);
}

void FigureCanvas::clearLabels() {
    if (m_labels.empty()) return;
    m_labels.clear();
    m_textWidths.clear();
    labelsChanged();
    changed(rect());
}

void FigureCanvas::setLabelFamily(const QString& family) {
    m_labelFamily = family;
    labelsChanged();
    FigureLabels labels = std::exchange(m_labels, {});
    m_textWidths.clear();
    for (FigureLabel& label : labels) label.size = QSize();
    setLabels(std::move(labels));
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

    if (m_view.isIdentity())
        paintLabels(painter, exposed);
    else
        paintScaledLabels(painter, exposed);
}

void FigureCanvas::paintLabels(QPainter& painter, const QRect& exposed) const {
    // Consecutive labels mostly share their font: build it only when it changes.
    // Each text is drawn at its baseline, centred in its box: laying out a
    // rectangle per label would cost more than the whole figure.
    const std::vector<bool>& shown = shownLabels();
    int height = -1;
    std::optional<QFontMetrics> metrics;
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        const FigureLabel& label = m_labels[i];
        const QRect box = labelRect(label);
        if (!shown[i] || !box.intersects(exposed)) continue;
        if (label.fontHeight != height) {
            height = label.fontHeight;
            const QFont font = vclFont(m_labelFamily, height);
            painter.setFont(font);
            metrics.emplace(font);
        }
        painter.setPen(tColor(label.colour));
        const int textWidth =
            m_textWidths[i] >= 0 ? m_textWidths[i] : metrics->horizontalAdvance(label.text);
        const int x = box.x() + (box.width() - textWidth) / 2;
        const int y = box.y() + (box.height() - metrics->height()) / 2 + metrics->ascent();
        painter.drawText(QPoint(x, y), label.text);
    }
}

int FigureCanvas::labelTextPixels(const FigureLabel& label) const {
    if (label.text.isEmpty()) return 0;
    return scaledTextPixels(label.fontHeight, std::min(m_view.scale, 1.0));
}

const std::vector<bool>& FigureCanvas::shownLabels() const {
    if (m_shownForScale == m_view.scale && m_shown.size() == m_labels.size()) return m_shown;
    // Greedy in order of importance: a text is painted unless it would overlap
    // one painted before it. A grid of buckets keeps thousands of numbers cheap;
    // the decision depends on the scale only, so a pan keeps it.
    constexpr double kBucket = 48.0;
    const double scale = m_view.scale;
    QHash<quint64, std::vector<QRectF>> buckets;
    const auto bucketsOf = [&](const QRectF& r, auto&& each) {
        for (qint64 bx = qint64(std::floor(r.left() / kBucket));
             bx <= qint64(std::floor(r.right() / kBucket)); ++bx)
            for (qint64 by = qint64(std::floor(r.top() / kBucket));
                 by <= qint64(std::floor(r.bottom() / kBucket)); ++by)
                each((quint64(quint32(bx)) << 32) | quint32(by));
    };
    m_shown.assign(m_labels.size(), false);
    // Measured as painted; the view's offset only moves them all.
    const FigureView unmoved{.scale = scale, .offset = {}};
    std::map<int, QFontMetricsF> fonts;
    const auto place = [&](std::size_t i) {
        const std::optional<QRectF> measured = textRect(m_labels[i], unmoved, fonts);
        if (!measured) return;
        const QRectF box = *measured;
        // Only a live figure seen through a zoom leaves texts out: at its drawn
        // scale it shows every number it was given, as a picture always does.
        if (!isZoomable() || scale == 1.0) {
            m_shown[i] = true;
            return;
        }
        bool free = true;
        bucketsOf(box, [&](quint64 key) {
            if (!free) return;
            for (const QRectF& other : buckets.value(key))
                if (box.intersects(other)) free = false;
        });
        if (!free) return;
        m_shown[i] = true;
        bucketsOf(box, [&](quint64 key) { buckets[key].push_back(box); });
    };
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        if (m_labels[i].number == 0) place(i);
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        if (m_labels[i].number != 0) place(i);
    m_shownForScale = scale;
    return m_shown;
}

std::optional<QRectF> FigureCanvas::textRect(const FigureLabel& label, const FigureView& view,
                                             std::map<int, QFontMetricsF>& fonts) const {
    const int pixels = labelTextPixels(label);
    if (pixels == 0) return std::nullopt;
    auto font = fonts.find(pixels);
    if (font == fonts.end())
        font = fonts.emplace(pixels, QFontMetricsF(vclFont(m_labelFamily, pixels))).first;
    const QSizeF text(font->second.horizontalAdvance(label.text), font->second.height());
    const QPointF centre = view.toSurface(QRectF(labelRect(label)).center());
    return QRectF(centre - QPointF(text.width() / 2, text.height() / 2), text);
}

std::vector<FigureCanvas::PaintedLabel> FigureCanvas::paintedLabels() const {
    const std::vector<bool>& shown = shownLabels();
    std::map<int, QFontMetricsF> fonts;
    std::vector<PaintedLabel> painted;
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        if (shown[i]) painted.push_back({i, *textRect(m_labels[i], m_view, fonts)});
    return painted;
}

void FigureCanvas::paintScaledLabels(QPainter& painter, const QRect& exposed) const {
    // Each text in a font of its height through the view, so it stays sharp;
    // zooming in keeps its size, so crowded numbers come apart. Only the
    // labels in sight are measured.
    const QRectF inSight(exposed);
    const std::vector<bool>& shown = shownLabels();
    int height = -1;
    std::optional<QFontMetricsF> metrics;
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        const FigureLabel& label = m_labels[i];
        if (!shown[i]) continue;
        const QRectF box = m_view.toSurface(QRectF(labelRect(label)));
        if (!box.intersects(inSight)) continue;
        const int pixels = labelTextPixels(label);
        if (pixels != height) {
            height = pixels;
            const QFont font = vclFont(m_labelFamily, pixels);
            painter.setFont(font);
            metrics.emplace(font);
        }
        painter.setPen(tColor(label.colour));
        const double x = box.center().x() - metrics->horizontalAdvance(label.text) / 2;
        const double y = box.center().y() - metrics->height() / 2 + metrics->ascent();
        painter.drawText(QPointF(x, y), label.text);
    }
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
        if (const auto hit = hitTest(m_labels, at)) {
            const std::optional<QString> tip = toolTipAt(m_labels, at);
            const QRect shown = m_view.toSurface(QRectF(labelRect(m_labels[*hit]))).toAlignedRect();
            if (tip && !tip->isEmpty())
                QToolTip::showText(help->globalPos(), *tip, this, shown);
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
    labelsChanged();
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
    QRectF extent(m_figureExtent);
    for (const FigureLabel& label : m_labels) {
        const QRectF box(labelRect(label));
        extent = extent.isEmpty() ? box : extent.united(box);
    }
    return extent;
}

void FigureCanvas::setLinePainter(LinePainter painter) {
    m_linePainter = std::move(painter);
    if (!m_view.isIdentity()) changed(rect());
}
