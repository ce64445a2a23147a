/*
 * Translates wheel and middle-button events of the canvas into changes of its view. The wheel
 * zooms about the pointer; a middle press records a start point, moves shift the view by the
 * distance since the last point, and the release ends the pan. Whether a pan is running is held
 * only in m_panFrom, which moves and releases test. Events that are used are accepted and stopped
 * here, and the others go on to the canvas.
 */
#include "ui/canvas/FigureZoomInput.h"

#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

#include "core/figures/FigureView.h"
#include "ui/canvas/FigureCanvas.h"

void FigureZoomInput::setOn(bool on) {
    m_on = on;
    // A click on the figure brings the zoom keys to it.
    m_canvas.setFocusPolicy(on ? Qt::ClickFocus : Qt::NoFocus);
}

bool FigureZoomInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_canvas) return false;
    switch (event->type()) {
        case QEvent::Wheel: {
            if (!m_on) return false;
            auto* wheel = static_cast<QWheelEvent*>(event);
            // A standard wheel notch is 120 units. An event of 60 gives 0.5 and zooms by the
            // square root of the step, so two of them make exactly one step.
            const double notches = wheel->angleDelta().y() / 120.0;
            // A purely sideways scroll has y = 0: it leaves the zoom alone but is still consumed
            // below.
            if (notches != 0.0) m_canvas.zoomBy(std::pow(kZoomStep, notches), wheel->position());
            wheel->accept();
            return true;
        }
        // The second press of a double click starts a pan as the first does.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!m_on || mouse->button() != Qt::MiddleButton) return false;
            m_panFrom = mouse->position();
            m_canvas.setCursor(Qt::ClosedHandCursor);
            mouse->accept();
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!m_panFrom || !(mouse->buttons() & Qt::MiddleButton)) return false;
            // The shift is measured from the last move, not from the press, because the current
            // view already contains the earlier shifts.
            m_canvas.setView(panned(m_canvas.view(), mouse->position() - *m_panFrom));
            m_panFrom = mouse->position();
            mouse->accept();
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // m_on is not asked here, so a pan begun before a switch-off still ends and gives the
            // cursor back.
            if (!m_panFrom || mouse->button() != Qt::MiddleButton) return false;
            m_panFrom.reset();
            m_canvas.unsetCursor();
            mouse->accept();
            return true;
        }
        default:
            return false;
    }
}
