/*
 * Keeps an image as large as the widget and paints it unscaled, repainting just the area an event
 * asks for.
 */
#include "grid9/Grid9Picture.h"

#include <QPaintEvent>
#include <QPainter>

Grid9Picture::Grid9Picture(QWidget* parent) : QWidget(parent) {}

void Grid9Picture::setImage(const QImage& image) {
    m_image = image;
    update();
}

void Grid9Picture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), m_image, event->rect());
}

void Grid9Picture::resizeEvent(QResizeEvent*) {
    // The image always covers the whole area; what is drawn on it stays.
    if (m_image.isNull() || m_image.size() != size()) {
        // The old image is copied to the top-left corner: growing adds transparent margins,
        // shrinking cuts off the right and bottom.
        QImage blank(size(), QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        if (!m_image.isNull()) {
            QPainter painter(&blank);
            painter.drawImage(0, 0, m_image);
        }
        m_image = blank;
    }
}
