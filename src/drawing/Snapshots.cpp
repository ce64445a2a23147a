#include "drawing/Snapshots.h"

#include <QFile>

#include "app/WorkbenchState.h"
#include "common/ProgramFolder.h"

void DeleteSnapshots(WorkbenchState& state) {
    for (int number = 0; number <= 20; ++number)
        QFile::remove(programFilePath(QStringLiteral("%1.bmp").arg(number)));
    state.snapshotCounter = 0;
    // The files are gone, and with them what they were written from.
    state.drawing.snapshotWriters = {};
}
