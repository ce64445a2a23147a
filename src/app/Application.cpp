#include "app/Application.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QStandardPaths>

#include "common/ProgramFolder.h"
#include "common/Widgets.h"

void configureApplication() {
    QApplication::setApplicationName(QStringLiteral("xuanshuce"));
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
