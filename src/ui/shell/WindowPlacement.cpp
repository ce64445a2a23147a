#include "ui/shell/WindowPlacement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/base/AppError.h"
#include "core/files/ProfileFile.h"
#include "core/files/WindowPlace.h"

void WindowPlacement::placeFrom(const QString& path) {
    m_stored = storedWindowPlace(ProfileDocument::load(path));
    place();
}

void WindowPlacement::place() {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen == QGuiApplication::primaryScreen())
            screens.prepend(screen->availableGeometry());
        else
            screens.append(screen->availableGeometry());
    }
    // Until a window manager has framed the window the client area stands for
    // the frame.
    m_window.move(windowPlace(m_window.frameGeometry().size(), m_stored, screens, QCursor::pos()));
}

void WindowPlacement::windowMoved() {
    if (m_frameUnknown && m_window.frameGeometry() != m_window.geometry()) {
        m_frameUnknown = false;
        place();
    }
}

void WindowPlacement::store(const QString& path) const {
    // Maximised, the window remembers its normal client area; its frame sits
    // the same offset above and left of it as now.
    const QPoint closed = m_window.normalGeometry().topLeft() -
                          (m_window.geometry().topLeft() - m_window.frameGeometry().topLeft());
    try {
        ProfileDocument settings = ProfileDocument::loadForRewrite(path);
        storeWindowPlace(settings, closed);
        settings.save(path);
    } catch (const AppError&) {
    }
}
