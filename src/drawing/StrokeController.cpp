/*
 * Turns mouse events on a picture into strokes drawn straight into its image, and ties that image
 * to the snapshot history. The event filter feeds press, move and release; between them the drag
 * lives in the shared DrawingState, as the press point and the last outline drawn. A captured
 * figure becomes the base snapshot that later strokes build on. The snapshot counter and the
 * frozen flag sit in WorkbenchState, outside the controller.
 */
#include "drawing/StrokeController.h"

#include <QMouseEvent>
#include <QPen>

#include "app/WorkbenchState.h"
#include "common/ErrorBox.h"
#include "common/ProgramFolder.h"
#include "common/Rounding.h"
#include "drawing/BitmapFile.h"
#include "drawing/FigureCanvas.h"
#include "drawing/SnapshotStore.h"

using namespace drawing;

StrokeController::StrokeController(FigureCanvas* picture, QString pictureName,
                                   WorkbenchState& shared, DrawingState& drawing, QObject* parent)
    : QObject(parent),
      m_picture(picture),
      m_pictureName(std::move(pictureName)),
      m_shared(shared),
      m_drawing(drawing) {
    // Filtering the picture's events lets the controller see the mouse without a subclass of the
    // canvas.
    m_picture->installEventFilter(this);
}

void StrokeController::press(QPoint point) {
    if (!isStrokeTool(m_drawing.toolMode)) return;
    m_drawing.dragActive = true;
    m_drawing.pressPoint = point;
}

void StrokeController::drawOutline(const QLine& defining) {
    // Without a ray option set, the line tool draws no ray.
    const Outline outline = toolOutline(m_drawing.toolMode, defining, m_ray && m_ray());
    if (outline.isEmpty()) return;
    QPen pen(tColor(m_drawing.penColour), m_drawing.penWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // XOR makes drawing its own eraser: the same outline drawn a second time brings back the
    // pixels beneath it.
    const auto xorMode = FigureCanvas::PenMode::Xor;
    for (const QLine& line : outline.lines) m_picture->drawLine(line, pen, xorMode);
    for (const QRect& rect : outline.rectangles) m_picture->drawRect(rect, pen, xorMode);
    for (const QRect& rect : outline.ellipses) m_picture->drawEllipse(rect, pen, xorMode);
}

void StrokeController::move(QPoint point) {
    if (!m_drawing.dragActive || !isStrokeTool(m_drawing.toolMode)) return;
    const QLine defining = definingPoints(m_drawing.toolMode, figureCentre(m_picture->size()),
                                          m_drawing.pressPoint, point);
    // The same outline again would XOR itself away and come back as a stray
    // stroke at the next move; the picture already shows it.
    if (m_drawing.lastOutline == defining) return;
    drawOutline(defining);
    // Erases the previous outline by repeating it, which works as long as tool, pen colour, width
    // and ray option are what they were when it was first drawn.
    if (m_drawing.lastOutline) drawOutline(*m_drawing.lastOutline);
    m_drawing.lastOutline = defining;
}

// Needs no preceding move: a plain click with a stroke tool also advances the counter and writes a
// snapshot.
void StrokeController::release() {
    if (!isStrokeTool(m_drawing.toolMode)) return;
    m_shared.snapshotCounter = nextStrokeSnapshot(m_shared.snapshotCounter);
    // The drag ends before the file is written, so a failing write cannot leave the next mouse
    // move drawing.
    m_drawing.dragActive = false;
    // Forgetting the outline without drawing it again is what makes the stroke permanent.
    m_drawing.lastOutline.reset();
    writeSnapshot(m_picture->image(), m_shared.snapshotCounter, m_pictureName,
                  m_drawing.snapshotWriters);
}

void StrokeController::captureChartToPicture() {
    if (m_shared.figureFrozen || !m_capture.surfacePixels) return;
    // The shared flag is cleared by a figure of any page; this page's picture
    // may hold its figure already.
    const std::optional<QImage> shown = m_capture.surfacePixels();
    // No pixels means the surface is hidden; the frozen flag then stays unset.
    if (!shown) return;
    const QString testPath = programFilePath(QStringLiteral("test.bmp"));
    // The picture takes its pixels from the saved file, so a failure here leaves the surface on
    // show and the flag unset.
    saveBitmapFile(*shown, testPath);
    m_picture->loadBitmap(testPath);
    // Must follow the grab of the pixels, since it hides the surface and drops the labels that
    // belong in the copy.
    if (m_capture.showPicture) m_capture.showPicture();
    m_shared.figureFrozen = true;
    // The captured figure is the base of a new history: undo must not step
    // back into the picture's earlier figure, nor write a "-1.bmp" after undos
    // past the base of the last one.
    if (m_shared.snapshotCounter < 0) m_shared.snapshotCounter = 0;
    // Comes before the write, so that the new base snapshot is booked afresh. A counter of -1 has
    // become 0 by now, while a counter of 5 stays 5.
    m_drawing.snapshotWriters.forgetPicture(m_pictureName);
    writeSnapshot(m_picture->image(), m_shared.snapshotCounter, m_pictureName,
                  m_drawing.snapshotWriters);
}

void StrokeController::restoreSnapshot() {
    // The qualified name is needed because the method hides the free function of the same name. An
    // empty result leaves the picture as it is.
    if (auto restored = drawing::restoreSnapshot(m_shared.snapshotCounter, m_pictureName,
                                                 m_drawing.snapshotWriters))
        m_picture->setImage(*restored);
}

// The hooks hold plain pointers, so both canvases must outlive them.
StrokeController::CaptureHook surfaceCapture(FigureCanvas* surface, FigureCanvas* picture,
                                             std::function<void()> removeFigure) {
    return {[surface]() -> std::optional<QImage> {
                // isHidden() reports an explicit hide(), so a surface on a page that is merely not
                // in front still counts as shown.
                if (surface->isHidden()) return std::nullopt;
                return surface->render();
            },
            [surface, picture, removeFigure = std::move(removeFigure)] {
                surface->hide();
                picture->show();
                if (removeFigure) removeFigure();
            }};
}

void showSurface(FigureCanvas* surface, FigureCanvas* picture) {
    picture->hide();
    surface->show();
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
    // The event goes on to the picture as well; the filter watches and does not consume it.
    return QObject::eventFilter(watched, event);
}
