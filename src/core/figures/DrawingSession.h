#pragma once

#include <QImage>
#include <QLine>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/base/Colors.h"
#include "core/figures/LineTools.h"
#include "core/files/SnapshotStore.h"

namespace drawing {

// What the line tools share across the window's pictures: the tool, pen and
// drag the commands and strokes set, whether the current figure is frozen into
// its picture (FigureFrozen), and the numbered undo snapshots with their
// counter (SnapshotCounter). The window owns one and hands it to the pages
// that draw; the snapshot rules live here, so no page counts on its own.
class DrawingSession {
public:
    // ToolMode, PenColour and PenWidth: chosen by the tool bars, used on every picture.
    std::uint8_t toolMode = tool::None;
    TColor penColour = LineCR;
    int penWidth = 0;
    // The check box chk3 "画射线": the line through the centre ends there, a ray.
    bool rays = false;

    // A button went down on a picture with a tool chosen and is still held.
    bool dragActive = false;
    QPoint pressPoint;
    // Defining points of the rubber band drawn last in this drag; none between drags.
    std::optional<QLine> lastOutline;

    // The last figure drawn has been copied into its picture.
    bool figureFrozen() const { return m_figureFrozen; }
    // A new figure was drawn: the next tool command or save captures it.
    void clearFigureFrozen() { m_figureFrozen = false; }
    // The figure is now pixels of `picture` (named `pictureName`): FigureFrozen
    // is set, `picture` is written as test.bmp, the last capture, and as the
    // base snapshot of the strokes that follow.
    void freezeFigure(const QImage& picture, const QString& pictureName);

    // The number of the snapshot that shows the picture as it is now.
    int snapshotCounter() const { return m_snapshotCounter; }
    // A finished stroke: the counter moves on (1 .. 19, then 0) and the picture
    // is written under the new number.
    void snapshotStroke(const QImage& picture, const QString& pictureName);
    // One undo step on `pictureName`: the earlier picture when there is one of
    // this picture, else nothing; the counter goes down either way. Waits for
    // the snapshots still being written; an unreadable one throws AppError.
    std::optional<QImage> restoreSnapshot(const QString& pictureName);

    // The files are written by a worker thread (see BitmapWriter). The messages
    // of the writes that failed reach `handler` together, on this thread, once;
    // the window shows them in its error box.
    void setWriteFailureHandler(std::function<void(const QString& messages)> handler) {
        m_onWriteFailure = std::move(handler);
    }
    // Blocks until the files handed to the worker are written, then reports
    // their failures.
    void waitForWrites() { m_writer.waitForWrites(); }

    // Deletes the snapshots 0.bmp .. 20.bmp in the program folder and sets the
    // counter back to 0; test.bmp, the last capture, stays.
    void DeleteSnapshots();

    DrawingSession();

private:
    bool m_figureFrozen = false;
    int m_snapshotCounter = 0;
    // Which picture each snapshot file was written from.
    SnapshotWriters m_snapshotWriters;
    std::function<void(const QString&)> m_onWriteFailure;
    BitmapWriter m_writer;
};

}  // namespace drawing
