/*
 * Turns clicks on a figure canvas into selection calls and draws the frame that marks a selected
 * cell. An event filter on the canvas converts a left press into a whole figure pixel and passes
 * it to the select callback; if that finds nothing, or Esc is pressed, the clear callback runs.
 * The filter reads the session's tool mode on every press, so choosing a line tool takes effect at
 * once. The frame drawing is a separate function that keeps no state.
 */
#include "ui/canvas/FigureSelection.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "core/figures/DrawingSession.h"
#include "core/figures/LineTools.h"
#include "ui/canvas/FigureCanvas.h"

namespace {

class SelectionClicks : public QObject {
public:
    SelectionClicks(FigureCanvas* surface, const drawing::DrawingSession& session,
                    std::function<bool(QPoint)> select, std::function<void()> clear)
        : QObject(surface),
          m_surface(surface),
          m_session(session),
          m_select(std::move(select)),
          m_clear(std::move(clear)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_surface) return false;
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton || m_session.toolMode != drawing::tool::None)
                return false;
            // The figure's pixel under the mouse's pixel, as the tooltips find it.
            const QPointF figure =
                m_surface->view().toFigure(mouse->position() + QPointF(0.5, 0.5));
            // Floor, not a plain cast: a cast would turn -0.3 into 0, so a click just outside the
            // figure would hit its first pixel; floor gives -1.
            const QPoint at(int(std::floor(figure.x())), int(std::floor(figure.y())));
            if (!m_select(at)) m_clear();
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            m_clear();
        }
        // The event is never consumed, so the canvas still handles the same press or key itself.
        return false;
    }

private:
    FigureCanvas* m_surface;
    const drawing::DrawingSession& m_session;
    std::function<bool(QPoint)> m_select;
    std::function<void()> m_clear;
};

}  // namespace

void addFigureSelection(FigureCanvas* surface, const drawing::DrawingSession& session,
                        std::function<bool(QPoint figurePoint)> select,
                        std::function<void()> clear) {
    // The surface is the filter's parent and deletes it; the session is kept by reference and must
    // outlive the surface.
    surface->installEventFilter(
        new SelectionClicks(surface, session, std::move(select), std::move(clear)));
}

void outlineSelection(QPainter& painter, const QRectF& box, const QColor& colour) {
    const QRect cell = box.toAlignedRect();
    const int width = cell.width() >= 12 ? 2 : 1;
    painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), width), colour);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: with top 0, height 12
    // and width 2, bottom is 11 and the strip fills rows 10 and 11.
    painter.fillRect(QRect(cell.left(), cell.bottom() - width + 1, cell.width(), width), colour);
    painter.fillRect(QRect(cell.left(), cell.top(), width, cell.height()), colour);
    painter.fillRect(QRect(cell.right() - width + 1, cell.top(), width, cell.height()), colour);
}
