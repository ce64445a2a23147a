/*
 * Keeps a figure as an opaque 32-bit image, made on first use, and paints over it an optional
 * overlay and then a list of text items. Strokes go into the image itself through drawOnImage,
 * while overlay and items are laid on afresh at each paint; so image() and saveBitmap() give the
 * picture with its strokes, and render() gives the layers together. Const methods may also create
 * or grow the image, because they reach it through ensureImage. Hovering asks the layers in
 * reverse paint order: items first, then the overlay.
 */
#include "drawing/FigureCanvas.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>

#include "common/Widgets.h"
#include "drawing/BitmapFile.h"

using drawing::FigureItem;
using drawing::FigureItems;

namespace {

// The area a stroke of `pen` along `shape` may touch.
QRect strokeArea(const QRect& shape, const QPen& pen) {
    // Covers the half of the pen that lies outside the shape plus 2 spare pixels: a pen 4 wide
    // gives 4 / 2 + 2 = 4 on each side. A stroke dragged up or to the left has a negative size,
    // which normalized() turns round first.
    const int margin = int(pen.widthF()) / 2 + 2;
    return shape.normalized().adjusted(-margin, -margin, margin, margin);
}

// XOR turns the alpha byte of an opaque pixel into 0; the figure stays opaque.
void makeOpaque(QImage& image, const QRect& area) {
    // Clipping keeps scanLine within the image; an area wholly outside gives an empty rectangle,
    // and the loop does not run.
    const QRect rows = area & image.rect();
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = rows.left(); x <= rows.right(); ++x) line[x] |= 0xFF000000u;
    }
}

}  // namespace

FigureCanvas::FigureCanvas(QWidget* parent, Source source)
    : QWidget(parent), m_source(std::move(source)) {
    // Qt no longer erases the widget before a paint, so paintLayers has to cover the whole exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& FigureCanvas::ensureImage() const {
    if (m_image.isNull()) {
        if (m_source) {
            m_image = m_source(size()).convertToFormat(QImage::Format_RGB32);
        } else {
            // An image of zero size would be null, which counts as "not made yet" and cannot be
            // painted on.
            m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
            m_image.fill(m_fillColour);
        }
    } else if (!m_image.rect().contains(rect())) {
        // A grown canvas grows its image; a shrunk one keeps it, so restoring
        // the size shows the whole figure again.
        QImage grown(m_image.size().expandedTo(size()), QImage::Format_RGB32);
        // New image memory is uninitialised, so it is filled before the old picture is copied to
        // the top-left corner. A 300x200 image on a 250x260 canvas becomes 300x260.
        grown.fill(m_fillColour);
        QPainter(&grown).drawImage(0, 0, m_image);
        m_image = std::move(grown);
    }
    return m_image;
}

const QImage& FigureCanvas::image() const {
    return ensureImage();
}

void FigureCanvas::setFillColour(const QColor& colour) {
    // Pixels already in the image keep their colour; the new one serves later clears, growth and
    // the area outside the image.
    m_fillColour = colour;
    update();
}

void FigureCanvas::clear() {
    // Goes back to the present canvas size, dropping any larger picture kept from before. The
    // image is no longer null afterwards, so the source is not asked again.
    m_image = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(m_fillColour);
    update();
}

void FigureCanvas::clear(const QColor& colour) {
    m_fillColour = colour;
    clear();
}

void FigureCanvas::setImage(const QImage& image) {
    // makeOpaque reads scan lines as QRgb, so whatever comes in must be brought to this 32-bit
    // format.
    m_image = image.convertToFormat(QImage::Format_RGB32);
    update();
}

// `damaged` must hold every pixel that `draw` touches, since only that area is made opaque again
// and repainted.
void FigureCanvas::drawOnImage(const QRect& damaged, const std::function<void(QPainter&)>& draw,
                               PenMode mode) {
    QImage& target = ensureImage();
    {
        // The inner block ends the painter before makeOpaque writes to the same pixels directly.
        QPainter painter(&target);
        // Drawing the same stroke twice in this mode restores the picture: a blue byte C0 under a
        // pen byte FF becomes 3F, then C0 again.
        if (mode == PenMode::Xor)
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        draw(painter);
    }
    if (mode == PenMode::Xor) makeOpaque(target, damaged);
    update(damaged);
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

void FigureCanvas::fitItem(FigureItem& item) const {
    // A size with either side zero or less counts as empty and is replaced whole. The measuring
    // font is the one paintLayers uses, so the box fits the painted text.
    if (!item.size.isEmpty()) return;
    const QFontMetrics metrics(vclFont(item.fontFamily, item.pixelHeight));
    item.size = QSize(metrics.horizontalAdvance(item.text), metrics.height());
}

void FigureCanvas::setItems(FigureItems items) {
    for (FigureItem& item : items) fitItem(item);
    m_items = std::move(items);
    update();
}

void FigureCanvas::addItem(FigureItem item) {
    fitItem(item);
    // The box is read before the item is moved into the list, and after fitting, when its size is
    // known.
    update(drawing::itemRect(item));
    m_items.push_back(std::move(item));
}

void FigureCanvas::replaceItem(std::size_t index, FigureItem item) {
    fitItem(item);
    // at() throws for an index outside the list. Both boxes are repainted, as the new one may
    // leave part of the old uncovered.
    FigureItem& old = m_items.at(index);
    update(drawing::itemRect(old));
    update(drawing::itemRect(item));
    old = std::move(item);
}

void FigureCanvas::clearItems() {
    if (m_items.empty()) return;
    m_items.clear();
    update();
}

void FigureCanvas::setOverlay(OverlayPainter painter, OverlayToolTip toolTip) {
    m_overlayPainter = std::move(painter);
    m_overlayToolTip = std::move(toolTip);
    update();
}

void FigureCanvas::clearOverlay() {
    setOverlay({}, {});
}

void FigureCanvas::paintLayers(QPainter& painter, const QRect& exposed) const {
    const QImage& picture = ensureImage();
    const QRect covered = exposed & picture.rect();
    // A source may return a picture smaller than the canvas, which ensureImage grows only on its
    // next call; until then the rest is filled here.
    if (covered != exposed) {
        for (const QRect& rest : QRegion(exposed).subtracted(covered))
            painter.fillRect(rest, m_fillColour);
    }
    if (!covered.isEmpty()) painter.drawImage(covered.topLeft(), picture, covered);

    if (m_overlayPainter) {
        // Restoring keeps the overlay's pen, font, clip or transform from reaching the items.
        painter.save();
        m_overlayPainter(painter, exposed);
        painter.restore();
    }

    // Consecutive items mostly share their font: build it only when it changes.
    QString family;
    int height = -1;
    for (const FigureItem& item : m_items) {
        const QRect box = drawing::itemRect(item);
        if (!box.intersects(exposed)) continue;
        // The background comes before the text check, so an item without text can still be a
        // coloured cell.
        if (item.background.isValid()) painter.fillRect(box, item.background);
        if (item.text.isEmpty()) continue;
        if (item.pixelHeight != height || item.fontFamily != family) {
            height = item.pixelHeight;
            family = item.fontFamily;
            painter.setFont(vclFont(family, height));
        }
        painter.setPen(item.colour);
        painter.drawText(box, Qt::AlignCenter, item.text);
    }
}

void FigureCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintLayers(painter, event->rect());
}

QImage FigureCanvas::render() const {
    QImage shown(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    shown.fill(m_fillColour);
    QPainter painter(&shown);
    paintLayers(painter, shown.rect());
    return shown;
}

void FigureCanvas::saveBitmap(const QString& path) const {
    // Writes the whole image, which may be larger than a canvas that has shrunk since.
    drawing::saveBitmapFile(image(), path);
}

void FigureCanvas::loadBitmap(const QString& path) {
    // A failed load throws before setImage is reached, so the present picture stays.
    setImage(drawing::loadBitmapFile(path));
}

bool FigureCanvas::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // An item under the mouse ends the search even when it has no tooltip to show: the overlay
        // is not asked, and a tooltip still open is hidden.
        if (const auto hit = drawing::hitTest(m_items, help->pos())) {
            const std::optional<QString> tip = drawing::toolTipAt(m_items, help->pos());
            if (tip && !tip->isEmpty())
                QToolTip::showText(help->globalPos(), *tip, this, drawing::itemRect(m_items[*hit]));
            else
                QToolTip::hideText();
            return true;
        }
        if (m_overlayToolTip) {
            const QString tip = m_overlayToolTip(help->pos());
            if (!tip.isEmpty()) {
                QToolTip::showText(help->globalPos(), tip, this);
                return true;
            }
        }
    }
    return QWidget::event(event);
}
