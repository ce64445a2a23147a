/*
 * An event filter on the window notices its first paint event and queues one report for the next
 * turn of the event loop.
 */
#include "FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

// VmHWM: the peak resident set size of this process so far.
long peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    // From "VmHWM:   5120 kB", mid(6) and trimmed() leave "5120 kB", whose first word gives 5120.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

class FirstPaintWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            // Set before the report runs, so a second paint in between queues no second line.
            m_seen = true;
            // Report after this paint has been delivered and flushed.
            QTimer::singleShot(0, [] {
                std::printf("painted %ld\n", peakResidentKb());
                // A piped stdout is block buffered; the flush lets the waiting reader stop its
                // clock now.
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

}  // namespace

void reportFirstPaint(QWidget* window) {
    window->installEventFilter(new FirstPaintWatcher(window));
}
