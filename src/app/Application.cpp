/*
 * Gives the QApplication its identity, style and font, then settles which directory the process
 * works in. Relative file names opened later resolve against that directory, so the choice has to
 * come before them.
 */
#include "app/Application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QStandardPaths>

#include "common/ProgramFolder.h"
#include "common/Widgets.h"

void configureApplication() {
    QApplication::setApplicationName(QStringLiteral("xuanshuce"));
    QApplication::setApplicationVersion(QStringLiteral("1.1"));
    // On the desktop platforms Qt builds AppDataLocation from this name and the application name,
    // so the path ends in xuanshuce/xuanshuce. Changing either one points to a different folder.
    QApplication::setOrganizationName(QStringLiteral("xuanshuce"));
    // Wayland desktops find the icon through the desktop entry's name.
    QApplication::setDesktopFileName(QStringLiteral("xuanshuce"));
    // One style everywhere, so colours set on controls look the same on every desktop.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(vclFont(QStringLiteral("Tahoma"), kTahoma8));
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
    // The first entry is taken as the program name and skipped, so the list must have the form
    // QCoreApplication::arguments() returns.
    parser.process(arguments);
    if (parser.isSet(dataFolder))
        QDir::setCurrent(userDataFolder());
    else
        enterWritableWorkingFolder();
}
