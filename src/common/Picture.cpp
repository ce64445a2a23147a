/*
 * Gets or creates the image on first use, then stretches that same image over the widget at each
 * paint.
 */
#include "common/Picture.h"

#include <QPainter>

Picture::Picture(QWidget* parent, Source source) : QWidget(parent), m_source(std::move(source)) {}

const QImage& Picture::image() const {
    // Once an image is held, a resize doesn't call the source again.
    if (m_image.isNull()) {
        if (m_source) {
            m_image = m_source(size());
        } else {
            m_image = QImage(size(), QImage::Format_ARGB32_Premultiplied);
            m_image.fill(Qt::transparent);
        }
    }
    return m_image;
}

void Picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), image());
}
