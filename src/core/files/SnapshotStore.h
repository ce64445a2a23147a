#pragma once

#include <QImage>
#include <QString>
#include <map>
#include <optional>

// The numbered undo snapshots 0.bmp ... 19.bmp in the program folder. All
// pictures share one counter and one set of files, so every file is booked to
// the picture it was written from: an undo never loads another picture's
// snapshot into this one.
namespace drawing {

class SnapshotWriters {
public:
    void record(int number, const QString& picture) { m_writers[number] = picture; }
    void forget(int number) { m_writers.erase(number); }
    // Forgets every snapshot of `picture`: a new figure in it starts a new history.
    void forgetPicture(const QString& picture);
    // A file written before this run, or by another picture, is not ours.
    bool wroteBy(int number, const QString& picture) const;

    friend bool operator==(const SnapshotWriters&, const SnapshotWriters&) = default;

private:
    std::map<int, QString> m_writers;
};

// "<number>.bmp" in the program folder.
QString snapshotPath(int number);

// The number a finished stroke is saved under: 1, 2, ..., 19, 0, 1, ...; a
// counter below 0 (after undos past the base) starts again at 1.
int nextStrokeSnapshot(int counter);

// Writes `image` as snapshot `number` and books it to `picture`. A file that
// cannot be written throws AppError and books nothing.
void writeSnapshot(const QImage& image, int number, const QString& picture,
                   SnapshotWriters& writers);

// One undo step for `picture`: when the counter is above 0 and the snapshot
// before it exists and was written from this picture, returns that snapshot and
// deletes the current one. In every case the counter goes down by one (it may
// go below 0). An unreadable snapshot throws AppError before anything changes.
std::optional<QImage> restoreSnapshot(int& counter, const QString& picture,
                                      SnapshotWriters& writers);

}  // namespace drawing
