/*
 * Clears leftover temporary files in two folders, each with its own list of file names. The
 * working folder must be set before the call, since the settings path and the sweep both start
 * from the current folder.
 */
#include "ui/shell/InterruptedWrites.h"

#include <QDir>
#include <QFileInfo>

#include "core/files/ProgramFolder.h"
#include "core/files/SnapshotStore.h"
#include "core/files/TextFile.h"
#include "core/hexagon/HexagonTables.h"
#include "core/markets/MarketStore.h"
#include "core/wheel/WheelFigure.h"
#include "ui/shell/Settings.h"

void removeLeftoversOfWrites(const QStringList& marketFiles) {
    // The sweep takes bare names beside a folder, so the paths are cut to their file names.
    QStringList working = {QFileInfo(settingsFilePath()).fileName(),
                           QFileInfo(marketJournalPath()).fileName()};
    working << marketFiles;
    removeLeftoverTemporaryFiles(QDir::currentPath(), working);
    QStringList program = {QStringLiteral("test.bmp"), hexagon::kTimeTableFile,
                           hexagon::kTimePriceTableFile, wheel::kTableFile};
    // Snapshots are numbered 0 to 19, one file each.
    for (int number = 0; number < 20; ++number)
        program << QFileInfo(drawing::snapshotPath(number)).fileName();
    removeLeftoverTemporaryFiles(programFolder(), program);
}
