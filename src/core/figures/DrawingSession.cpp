#include "core/figures/DrawingSession.h"

#include <QFile>
#include <QStringList>

#include "core/files/ProgramFolder.h"

namespace drawing {

DrawingSession::DrawingSession() {
    m_writer.setFailureHandler([this](const std::vector<BitmapWriter::Failure>& failures) {
        forgetFailedSnapshots(failures, m_snapshotWriters);
        QStringList messages;
        for (const BitmapWriter::Failure& failure : failures) messages << failure.message;
        if (m_onWriteFailure) m_onWriteFailure(messages.join(u'\n'));
    });
}

void DrawingSession::freezeFigure(const QImage& picture, const QString& pictureName) {
    m_figureFrozen = true;
    // The captured figure is the base of a new history: undo must not step
    // back into the picture's earlier figure, nor write a "-1.bmp" after undos
    // past the base of the last one.
    if (m_snapshotCounter < 0) m_snapshotCounter = 0;
    m_snapshotWriters.forgetPicture(pictureName);
    m_writer.write(picture, programFilePath(QStringLiteral("test.bmp")));
    writeSnapshot(picture, m_snapshotCounter, pictureName, m_snapshotWriters, m_writer);
}

void DrawingSession::snapshotStroke(const QImage& picture, const QString& pictureName) {
    m_snapshotCounter = nextStrokeSnapshot(m_snapshotCounter);
    writeSnapshot(picture, m_snapshotCounter, pictureName, m_snapshotWriters, m_writer);
}

std::optional<QImage> DrawingSession::restoreSnapshot(const QString& pictureName) {
    waitForWrites();
    return drawing::restoreSnapshot(m_snapshotCounter, pictureName, m_snapshotWriters);
}

void DrawingSession::DeleteSnapshots() {
    // A write still under way would bring a file back.
    waitForWrites();
    for (int number = 0; number <= 20; ++number) QFile::remove(snapshotPath(number));
    m_snapshotCounter = 0;
    // The files are gone, and with them what they were written from.
    m_snapshotWriters = {};
}

}  // namespace drawing
