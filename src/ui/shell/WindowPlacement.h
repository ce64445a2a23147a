#pragma once

#include <QPoint>
#include <QString>
#include <optional>

class QWidget;

// Where the main window stands: at start where it was closed, or centred at
// the first start, fully on a screen either way (core/files/WindowPlace.h);
// at close its place goes into the settings file.
class WindowPlacement {
public:
    explicit WindowPlacement(QWidget& window) : m_window(window) {}

    // Moves the window to the place stored in the settings file `path`.
    void placeFrom(const QString& path);
    // The window moved. The window manager frames it once it is mapped; the
    // first time the frame is known, the place is worked out again with it,
    // so the title bar and the bottom edge are on the screen too.
    void windowMoved();
    // Writes the frame's top-left corner in the normal (not maximised) state
    // into the settings file `path`. The place is no input of the user's: a
    // file that cannot take it costs the place only.
    void store(const QString& path) const;

private:
    void place();

    QWidget& m_window;
    std::optional<QPoint> m_stored;  // where the window was closed last
    bool m_frameUnknown = true;      // no window manager has framed the window yet
};
