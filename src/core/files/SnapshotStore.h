#pragma once

#include <QImage>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class QObject;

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

// Writes bitmap files on a worker thread, one after another in the order they
// were handed over, without waiting for the disk: the snapshots and test.bmp
// serve this run only, and encoding and flushing a whole picture on the UI
// thread cost a stroke tens of milliseconds. The caller keeps its image; the
// worker shares its pixels until the caller draws into it again.
class BitmapWriter {
public:
    struct Failure {
        QString path;
        QString message;  // "Cannot create file "<path>". <reason>"
    };
    // Gets the failed writes not reported yet, on the thread that made the
    // writer: soon after they fail, or at the latest in waitForWrites.
    using FailureHandler = std::function<void(const std::vector<Failure>&)>;

    BitmapWriter();
    // Finishes the writes handed over; reports nothing more.
    ~BitmapWriter();
    BitmapWriter(const BitmapWriter&) = delete;
    BitmapWriter& operator=(const BitmapWriter&) = delete;

    void setFailureHandler(FailureHandler handler) { m_onFailure = std::move(handler); }
    void write(const QImage& image, const QString& path);
    // Blocks until every write handed over is done, then reports its failures.
    void waitForWrites();

private:
    struct Job {
        QImage image;
        QString path;
    };
    void work();
    void reportFailures();

    FailureHandler m_onFailure;
    // Lives on the thread that made the writer: the worker posts the report there.
    std::unique_ptr<QObject> m_owner;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;  // the front one is being written
    std::vector<Failure> m_failures;
    bool m_stopping = false;
    std::thread m_worker;
};

// "<number>.bmp" in the program folder.
QString snapshotPath(int number);

// The number a finished stroke is saved under: 1, 2, ..., 19, 0, 1, ...; a
// counter below 0 (after undos past the base) starts again at 1.
int nextStrokeSnapshot(int counter);

// Hands `image` to `writer` as snapshot `number` and books it to `picture`;
// the booking goes again when the write fails (forgetFailedSnapshots).
void writeSnapshot(const QImage& image, int number, const QString& picture,
                   SnapshotWriters& writers, BitmapWriter& writer);
// Forgets the snapshots among `failures`: an undo must not load the file that
// was left in their place.
void forgetFailedSnapshots(const std::vector<BitmapWriter::Failure>& failures,
                           SnapshotWriters& writers);

// One undo step for `picture`: when the counter is above 0 and the snapshot
// before it exists and was written from this picture, returns that snapshot and
// deletes the current one. In every case the counter goes down by one (it may
// go below 0). An unreadable snapshot throws AppError before anything changes.
std::optional<QImage> restoreSnapshot(int& counter, const QString& picture,
                                      SnapshotWriters& writers);

}  // namespace drawing
