#pragma once

#include <QString>
#include <QTimer>

// A one-shot worker of `page`, named `name`: armed by a drawing button, its one
// tick runs `tick` once, so an error in the worker does not come back.
template <typename Page>
QTimer* makeWorkerTimer(Page* page, const QString& name, int intervalMs, void (Page::*tick)()) {
    auto* timer = new QTimer(page);
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, page, tick);
    return timer;
}
