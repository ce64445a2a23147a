#include "ui/shell/Application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>

#include "core/files/ProgramFolder.h"
#include "ui/controls/Widgets.h"

namespace {

// Qt's standard texts come from its own Chinese catalogue, whatever the
// environment's language: every other text of the window is Chinese too.
void installQtTranslation() {
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QApplication::installTranslator(translator))
        delete translator;
}

}  // namespace

void configureApplication() {
    QApplication::setApplicationName(QStringLiteral("xuanshuce"));
    QApplication::setApplicationVersion(QStringLiteral(XUANSHUCE_VERSION));
    QApplication::setOrganizationName(QStringLiteral("xuanshuce"));
    // Wayland desktops find the icon through the desktop entry's name.
    QApplication::setDesktopFileName(QStringLiteral("xuanshuce"));
    // The icon the package installs, built in: X11 task bars and window
    // switchers take it from the window, and so does a run from the build tree.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/xuanshuce.svg")));
    // One style everywhere, so colours set on controls look the same on every desktop.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(vclFont(QStringLiteral("Tahoma"), kTahoma8));
    installQtTranslation();
}

void enterWritableWorkingFolder() {
    const QString start = QDir::currentPath();
    const QString folder =
        workingFolderFor(start, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (folder != start) QDir::setCurrent(folder);
}

void enterWorkingFolder(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("玄枢策：江恩理论市场分析工作台"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataFolder(
        QStringLiteral("data-folder"),
        QStringLiteral("在个人数据文件夹中工作（设置、市场列表、节点表和图片都放在那里）。"));
    parser.addOption(dataFolder);
    parser.process(arguments);
    if (parser.isSet(dataFolder))
        QDir::setCurrent(userDataFolder());
    else
        enterWritableWorkingFolder();
}

WorkingFolderLock::WorkingFolderLock(const QString& folder)
    : m_lock(QDir(folder).filePath(fileName())) {
    // A lock is stale only when the process that holds it is gone: a window
    // stays open for days, however old its lock file is.
    m_lock.setStaleLockTime(0);
    m_heldByAnother = !m_lock.tryLock(0) && m_lock.error() == QLockFile::LockFailedError;
}

QString WorkingFolderLock::fileName() {
    return QStringLiteral(".xuanshuce.lock");
}

QString alreadyOpenMessage(const QString& folder) {
    // A lock is known to be stale only on the machine that took it: a folder
    // shared with another machine, or a renamed one, needs the user's word.
    return QStringLiteral(
               "玄枢策已在此文件夹中打开：\n%1\n同一文件夹只能打开一个窗口，请使用已打开的窗口。\n"
               "若确实没有打开的窗口，删除该文件夹中的 %2 后再启动。")
        .arg(QDir::toNativeSeparators(folder), WorkingFolderLock::fileName());
}
