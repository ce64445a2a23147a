#include "core/files/SnapshotStore.h"

#include <QFile>
#include <QFileInfo>

#include "core/files/BitmapFile.h"
#include "core/files/ProgramFolder.h"

namespace drawing {

void SnapshotWriters::forgetPicture(const QString& picture) {
    std::erase_if(m_writers, [&](const auto& entry) { return entry.second == picture; });
}

bool SnapshotWriters::wroteBy(int number, const QString& picture) const {
    const auto found = m_writers.find(number);
    return found != m_writers.end() && found->second == picture;
}

QString snapshotPath(int number) {
    return programFilePath(QString::number(number) + QStringLiteral(".bmp"));
}

int nextStrokeSnapshot(int counter) {
    if (counter < 0) counter = 0;
    return counter == 19 ? 0 : counter + 1;
}

void writeSnapshot(const QImage& image, int number, const QString& picture,
                   SnapshotWriters& writers) {
    writers.forget(number);
    saveBitmapFile(image, snapshotPath(number));
    writers.record(number, picture);
}

std::optional<QImage> restoreSnapshot(int& counter, const QString& picture,
                                      SnapshotWriters& writers) {
    std::optional<QImage> restored;
    if (counter > 0 && writers.wroteBy(counter - 1, picture) &&
        QFileInfo::exists(snapshotPath(counter - 1))) {
        restored = loadBitmapFile(snapshotPath(counter - 1));
        QFile::remove(snapshotPath(counter));
        writers.forget(counter);
    }
    --counter;
    return restored;
}

}  // namespace drawing
