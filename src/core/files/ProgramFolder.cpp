#include "core/files/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString& overrideFolder() {
    static QString folder;
    return folder;
}

QString& executableFolderOverride() {
    static QString folder;
    return folder;
}

}  // namespace

void setProgramFolderOverride(const QString& folder) {
    overrideFolder() = folder;
}

void setExecutableFolderOverride(const QString& folder) {
    executableFolderOverride() = folder;
}

QString executableFolder() {
    return executableFolderOverride().isEmpty() ? QCoreApplication::applicationDirPath()
                                                : executableFolderOverride();
}

QString programFolder() {
    if (!overrideFolder().isEmpty()) return overrideFolder();
    const QString folder = executableFolder();
    if (!folder.isEmpty() && QFileInfo(folder).isWritable() && !isSystemFolder(folder))
        return folder;
    return userDataFolder();
}

QString programFilePath(const QString& fileName) {
    return QDir(programFolder()).filePath(fileName);
}

QString userDataFolder() {
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dataFolder);
    return dataFolder;
}

bool isSystemFolder(const QString& folder) {
    // Through links, so /bin (a link to /usr/bin) counts as well.
    const QFileInfo info(folder);
    const QString path =
        info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    if (path == u"/") return true;
    for (const QStringView prefix : {QStringView(u"/usr"), QStringView(u"/opt")}) {
        const bool under = path.startsWith(prefix) &&
                           (path.size() == prefix.size() || path[prefix.size()] == u'/');
        if (under) return true;
    }
    return false;
}

QString workingFolderFor(const QString& startFolder, const QString& dataFolder) {
    // isWritable() asks the system (access()), so a read-only mount, a folder
    // of another user and a folder removed since the start all count as unwritable.
    if (QFileInfo(startFolder).isWritable() && !isSystemFolder(startFolder)) return startFolder;
    if (dataFolder.isEmpty() || !QDir().mkpath(dataFolder) || !QFileInfo(dataFolder).isWritable())
        return startFolder;
    return dataFolder;
}
