/*
 * Chooses the folder the program's files go to, testing the candidates again on every call instead
 * of caching the answer. An override wins, then the executable's folder if it passes the checks,
 * then the per-user data folder. The overrides are process-wide strings without a lock, so set
 * them before other threads ask for paths.
 */
#include "core/files/ProgramFolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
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
    // This override skips the writable and system-folder checks; the executable's override still
    // goes through them.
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
    // The result is not checked: if creation fails the path is returned all the same, and the
    // caller's first write fails.
    QDir().mkpath(dataFolder);
    return dataFolder;
}

bool isSystemFolder(const QString& folder) {
    // Through links, so /bin (a link to /usr/bin) counts as well.
    const QFileInfo info(folder);
    // canonicalFilePath() is empty for a path that does not exist, so such a path is only made
    // absolute and cleaned.
    const QString path =
        info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    if (path == u"/") return true;
    for (const QStringView prefix : {QStringView(u"/usr"), QStringView(u"/opt")}) {
        // The prefix must end at a path boundary: "/usr" and "/usr/bin" match, "/usrdata" does
        // not.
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
    // mkpath() comes before isWritable(), since a folder not yet created counts as unwritable.
    if (dataFolder.isEmpty() || !QDir().mkpath(dataFolder) || !QFileInfo(dataFolder).isWritable())
        return startFolder;
    return dataFolder;
}

QString ownProgramFolder(const QString& shared, const QString& workingFolder) {
    const QFileInfo working(workingFolder);
    const QString path = working.exists() ? working.canonicalFilePath()
                                          : QDir::cleanPath(working.absoluteFilePath());
    // The digest keeps folders with the same last name apart and is the same on every start, so a
    // window finds its earlier folder again.
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1);
    // fileName() is empty for the root, which has no last name.
    QString name = working.fileName().isEmpty() ? QStringLiteral("根") : working.fileName();
    name += u'-' + QString::fromLatin1(digest.toHex().left(8));
    const QString own = QDir(shared).filePath(QStringLiteral("窗口/") + name);
    if (QDir().mkpath(own) && QFileInfo(own).isWritable()) return own;
    const QString fallback = QDir(userDataFolder()).filePath(QStringLiteral("窗口/") + name);
    QDir().mkpath(fallback);
    return fallback;
}
