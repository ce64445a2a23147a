/*
 * Chooses the folder anew at each call: the override first, then the executable's folder, then the
 * per-user data folder, so a changed override takes effect at once.
 */
#include "common/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString& overrideFolder() {
    static QString folder;
    return folder;
}

}  // namespace

void setProgramFolderOverride(const QString& folder) {
    overrideFolder() = folder;
}

QString programFolder() {
    if (!overrideFolder().isEmpty()) return overrideFolder();
    const QString executableFolder = QCoreApplication::applicationDirPath();
    if (!executableFolder.isEmpty() && QFileInfo(executableFolder).isWritable())
        return executableFolder;
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // mkpath also succeeds when the folder already exists, so this can run on every call.
    QDir().mkpath(dataFolder);
    return dataFolder;
}

QString programFilePath(const QString& fileName) {
    return QDir(programFolder()).filePath(fileName);
}
