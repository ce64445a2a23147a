/*
 * Keeps the undo pictures on disk. writeSnapshot books a number at once while the worker still
 * writes the file, but restoreSnapshot reads the file directly, so waitForWrites has to come
 * before an undo. The mutex guards the jobs, the failures and the stop flag; SnapshotWriters has
 * no lock and must stay on one thread.
 */
#include "core/files/SnapshotStore.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>

#include "core/base/AppError.h"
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

// The thread starts in the body, when the mutex, condition and queue it uses at once are already
// constructed.
BitmapWriter::BitmapWriter() : m_owner(std::make_unique<QObject>()) {
    m_worker = std::thread([this] { work(); });
}

BitmapWriter::~BitmapWriter() {
    {
        const std::lock_guard lock(m_mutex);
        // Set under the lock, or the worker could miss the wake-up between testing its condition
        // and going to sleep.
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

void BitmapWriter::write(const QImage& image, const QString& path) {
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back({image, path});
    }
    m_changed.notify_all();
}

void BitmapWriter::waitForWrites() {
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_jobs.empty(); });
    }
    reportFailures();
}

void BitmapWriter::work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty()) return;  // stopping, and all written
        // The job stays in the queue while it is written, so an empty queue means that no write is
        // still running.
        const Job job = m_jobs.front();
        lock.unlock();
        std::optional<Failure> failure;
        try {
            saveBitmapFile(job.image, job.path, DiskFlush::None);
        } catch (const AppError& error) {
            failure = Failure{job.path, error.message()};
        }
        lock.lock();
        // The job goes and its failure is stored under one lock, so waitForWrites cannot see the
        // empty queue without the failure.
        m_jobs.pop_front();
        if (failure) {
            m_failures.push_back(*failure);
            QMetaObject::invokeMethod(
                m_owner.get(), [this] { reportFailures(); }, Qt::QueuedConnection);
        }
        m_changed.notify_all();
    }
}

void BitmapWriter::reportFailures() {
    std::vector<Failure> failures;
    {
        const std::lock_guard lock(m_mutex);
        // Swapping under the lock lets the handler run without it, so the handler may call write()
        // without a deadlock.
        failures.swap(m_failures);
    }
    // A report that waitForWrites already made leaves nothing for the posted one.
    if (!failures.empty() && m_onFailure) m_onFailure(failures);
}

QString snapshotPath(int number) {
    return programFilePath(QString::number(number) + QStringLiteral(".bmp"));
}

int nextStrokeSnapshot(int counter) {
    if (counter < 0) counter = 0;
    return counter == 19 ? 0 : counter + 1;
}

void writeSnapshot(const QImage& image, int number, const QString& picture,
                   SnapshotWriters& writers, BitmapWriter& writer) {
    writer.write(image, snapshotPath(number));
    writers.record(number, picture);
}

void forgetFailedSnapshots(const std::vector<BitmapWriter::Failure>& failures,
                           SnapshotWriters& writers) {
    // Paths are compared whole, so a failed file that is no snapshot, such as test.bmp, matches no
    // number.
    for (const BitmapWriter::Failure& failure : failures)
        for (int number = 0; number <= 20; ++number)
            if (failure.path == snapshotPath(number)) writers.forget(number);
}

std::optional<QImage> restoreSnapshot(int& counter, const QString& picture,
                                      SnapshotWriters& writers) {
    std::optional<QImage> restored;
    // With counter 3 and 2.bmp booked to this picture, 2.bmp is loaded, 3.bmp deleted and the
    // counter becomes 2. At 0 nothing is restored and it becomes -1.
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
