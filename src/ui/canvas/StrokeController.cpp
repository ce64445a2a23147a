/*
 * Turns mouse events on a picture into strokes, and copies a page's figure into that picture. An
 * event filter passes press, move and release on; the drag flag, press point and last outline live
 * in the DrawingSession, not in the controller. While dragging, the picture itself holds the
 * current outline, drawn by XOR, so it must be drawn a second time to vanish. The controller owns
 * neither picture nor session, and the session must outlive it.
 */
#include "ui/canvas/StrokeController.h"

#include <QMouseEvent>
#include <QPen>

#include "core/base/Rounding.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/controls/ErrorBox.h"

using namespace drawing;

StrokeController::StrokeController(FigureCanvas* picture, QString pictureName,
                                   DrawingSession& session, QObject* parent)
    : QObject(parent),
      m_picture(picture),
      m_pictureName(std::move(pictureName)),
      m_session(session) {
    m_picture->installEventFilter(this);
}

void StrokeController::press(QPoint point) {
    if (!isStrokeTool(m_session.toolMode)) return;
    // Nothing is drawn yet; the first outline appears with the first move.
    m_session.dragActive = true;
    m_session.pressPoint = point;
}

// Draws and erases alike: a second call with the same points flips the same pixels back. That
// holds only while tool, rays, pen colour and pen width are the same for both calls.
void StrokeController::drawOutline(const QLine& defining) {
    const Outline outline = toolOutline(m_session.toolMode, defining, m_session.rays);
    if (outline.isEmpty()) return;
    QPen pen(tColor(m_session.penColour), m_session.penWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    const auto xorMode = FigureCanvas::PenMode::Xor;
    for (const QLine& line : outline.lines) m_picture->drawLine(line, pen, xorMode);
    for (const QRect& rect : outline.rectangles) m_picture->drawRect(rect, pen, xorMode);
    for (const QRect& rect : outline.ellipses) m_picture->drawEllipse(rect, pen, xorMode);
}

void StrokeController::move(QPoint point) {
    if (!m_session.dragActive || !isStrokeTool(m_session.toolMode)) return;
    const QLine defining = definingPoints(m_session.toolMode, figureCentre(m_picture->size()),
                                          m_session.pressPoint, point);
    // The same outline again would XOR itself away and come back as a stray
    // stroke at the next move; the picture already shows it.
    if (m_session.lastOutline == defining) return;
    drawOutline(defining);
    // XOR gives the same pixels in either order, so the old outline may be erased after the new
    // one is drawn. The first move of a stroke has no old outline.
    if (m_session.lastOutline) drawOutline(*m_session.lastOutline);
    m_session.lastOutline = defining;
}

void StrokeController::release() {
    if (!isStrokeTool(m_session.toolMode)) return;
    m_session.dragActive = false;
    // Forgetting the outline without drawing it again is what keeps the stroke in the picture;
    // otherwise the next stroke's first move would erase it. Both resets come before the snapshot,
    // so an exception there leaves no drag open.
    m_session.lastOutline.reset();
    m_session.snapshotStroke(m_picture->image(), m_pictureName);
}

void StrokeController::captureChartToPicture() {
    if (m_session.figureFrozen() || !m_capture.surfacePixels) return;
    // The shared flag is cleared by a figure of any page; this page's picture
    // may hold its figure already.
    const std::optional<QImage> shown = m_capture.surfacePixels();
    if (!shown) return;
    // Opaque as the bitmap file test.bmp keeps it, which the session writes.
    m_picture->setImage(shown->convertToFormat(QImage::Format_RGB32));
    if (m_capture.showPicture) m_capture.showPicture();
    // Reads the image back from the picture, so this has to follow setImage.
    m_session.freezeFigure(m_picture->image(), m_pictureName);
}

void StrokeController::restoreSnapshot() {
    // Without a restored image the picture stays as it is.
    if (auto restored = m_session.restoreSnapshot(m_pictureName)) m_picture->setImage(*restored);
}

bool StrokeController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_picture) {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
                runGuarded(m_picture, [&] { press(point); });
                break;
            }
            case QEvent::MouseMove: {
                const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
                runGuarded(m_picture, [&] { move(point); });
                break;
            }
            case QEvent::MouseButtonRelease:
                runGuarded(m_picture, [&] { release(); });
                break;
            default:
                break;
        }
    }
    // The base class returns false, so the picture still receives each event after the stroke code
    // has run.
    return QObject::eventFilter(watched, event);
}
