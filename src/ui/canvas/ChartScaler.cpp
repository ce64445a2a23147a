/*
 * Keeps a chart box, its picture and its labels in proportion as the page is resized. The designed
 * sizes and places are recorded once and each resize is computed from them, so rounding does not
 * build up. The box and its children must therefore have their designed geometry, with a non-empty
 * box, when the scaler is constructed.
 */
#include "ui/canvas/ChartScaler.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/canvas/FigureCanvas.h"

ChartScaler::ChartScaler(QWidget* page, QSize designedPage, QWidget* box, FigureCanvas* picture)
    : QObject(box),
      m_page(page),
      m_designedPage(designedPage),
      m_box(box),
      m_designedBox(box->size()),
      m_picture(picture),
      m_designedPicture(picture->geometry()) {
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != picture) m_designed.insert(child, child->pos());
    page->installEventFilter(this);
}

// Takes designed coordinates, not shown ones; the label must live as long as the scaler, which
// moves it on each resize.
void ChartScaler::place(QWidget* label, QPoint designed) {
    m_designed.insert(label, designed);
    label->move(shownPlace(designed));
}

QPoint ChartScaler::shownPlace(QPoint designed) const {
    return {int(std::lround(designed.x() * m_scale)), int(std::lround(designed.y() * m_scale))};
}

bool ChartScaler::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_page && event->type() == QEvent::Resize) grow();
    return QObject::eventFilter(watched, event);
}

void ChartScaler::grow() {
    // The box may take what the page gained; it keeps its shape, so no empty
    // frame is left beside the picture.
    const QSize room = m_designedBox + (m_page->size() - m_designedPage).expandedTo(QSize(0, 0));
    // The tighter direction decides. A 400 x 300 box whose page gained 200 x 60 has room for 600 x
    // 360, so the scale is min(1.5, 1.2) = 1.2 and the box becomes 480 x 360.
    m_scale = std::min(double(room.width()) / m_designedBox.width(),
                       double(room.height()) / m_designedBox.height());
    m_box->resize(int(std::lround(m_designedBox.width() * m_scale)),
                  int(std::lround(m_designedBox.height() * m_scale)));
    const QRect picture = m_designedPicture;
    m_picture->setGeometry(shownPlace(picture.topLeft()).x(), shownPlace(picture.topLeft()).y(),
                           int(std::lround(picture.width() * m_scale)),
                           int(std::lround(picture.height() * m_scale)));
    m_picture->redraw();
    for (auto it = m_designed.cbegin(); it != m_designed.cend(); ++it)
        it.key()->move(shownPlace(it.value()));
}
