#include "core/files/FileOpener.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include "core/base/AppError.h"
#include "core/files/ProgramFolder.h"

void FileOpener::openTableFile(const QString& fileName) const {
    const QString path = programFilePath(fileName);
    const bool opened =
        m_open ? m_open(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    // Without an opener the desktop only writes a line to the console.
    if (!opened)
        throw AppError(QStringLiteral("无法打开文件“%1”：系统中没有能打开它的程序。")
                           .arg(QDir::toNativeSeparators(path)));
}
