#include "core/figures/DrawingSession.h"

#include <QFile>

namespace drawing {

void DrawingSession::freezeFigure(const QImage& picture, const QString& pictureName) {
    m_figureFrozen = true;
    // The captured figure is the base of a new history: undo must not step
    // back into the picture's earlier figure, nor write a "-1.bmp" after undos
    // past the base of the last one.
    if (m_snapshotCounter < 0) m_snapshotCounter = 0;
    m_snapshotWriters.forgetPicture(pictureName);
    writeSnapshot(picture, m_snapshotCounter, pictureName, m_snapshotWriters);
}

void DrawingSession::snapshotStroke(const QImage& picture, const QString& pictureName) {
    m_snapshotCounter = nextStrokeSnapshot(m_snapshotCounter);
    writeSnapshot(picture, m_snapshotCounter, pictureName, m_snapshotWriters);
}

std::optional<QImage> DrawingSession::restoreSnapshot(const QString& pictureName) {
    return drawing::restoreSnapshot(m_snapshotCounter, pictureName, m_snapshotWriters);
}

void DrawingSession::DeleteSnapshots() {
    for (int number = 0; number <= 20; ++number) QFile::remove(snapshotPath(number));
    m_snapshotCounter = 0;
    // The files are gone, and with them what they were written from.
    m_snapshotWriters = {};
}

}  // namespace drawing
