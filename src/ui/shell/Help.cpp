/*
 * Finds and opens the user guide, shows the about box and builds the menu that offers both. The
 * menu runs whatever two callbacks it is given, so it knows nothing of the guide or the box.
 * Opening the guide walks the candidate paths in order and reports a failure with the paths
 * concerned, so the user can look there by hand.
 */
#include "ui/shell/Help.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QUrl>

#include "core/files/ProgramFolder.h"
#include "ui/controls/ErrorBox.h"

namespace {

const QString kGuideName = QStringLiteral("使用说明.md");

}  // namespace

QStringList userGuidePaths(const QString& executableFolder) {
    const QDir folder(executableFolder);
    // cleanPath resolves the ".." as text, so for /usr/bin the second path reads
    // /usr/share/doc/xuanshuce/使用说明.md, also in the error box.
    return {
        QDir::cleanPath(folder.filePath(kGuideName)),
        QDir::cleanPath(folder.filePath(QStringLiteral("../share/doc/xuanshuce/") + kGuideName))};
}

void openUserGuide(QWidget* parent) {
    const QStringList paths = userGuidePaths(executableFolder());
    for (const QString& path : paths) {
        if (!QFileInfo(path).isFile()) continue;
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            showErrorBox(parent, QStringLiteral("无法打开使用说明：\n%1\n请用文本编辑器打开它。")
                                     .arg(QDir::toNativeSeparators(path)));
        // The first guide that exists ends the search, even when no viewer opened it; the second
        // path is tried only if the first is no file.
        return;
    }
    showErrorBox(parent, QStringLiteral("找不到使用说明，它应在：\n%1")
                             .arg(QDir::toNativeSeparators(paths.join(u'\n'))));
}

QString aboutText() {
    return QStringLiteral(
               "玄枢策\n"
               "江恩理论市场分析工作台\n"
               "\n"
               "版本：%1\n"
               "许可：专有软件，保留所有权利。")
        .arg(QCoreApplication::applicationVersion());
}

void showAbout(QWidget* parent) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("关于玄枢策"), aboutText(), QMessageBox::Ok,
                    parent);
    // Plain text keeps the line breaks of aboutText() and reads nothing in it as markup.
    box.setTextFormat(Qt::PlainText);
    box.setIconPixmap(QGuiApplication::windowIcon().pixmap(64, 64));
    box.exec();
}

QMenu* addHelpMenu(QWidget* window, const QList<QTabBar*>& tabStrips,
                   const std::function<void()>& help, const std::function<void()>& about) {
    auto* menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("helpMenu"));
    QAction* helpEntry = menu->addAction(QStringLiteral("帮助"));
    helpEntry->setObjectName(QStringLiteral("helpAction"));
    helpEntry->setShortcut(QKeySequence::HelpContents);
    // The window holds it too, so F1 works wherever the focus is on it.
    window->addAction(helpEntry);
    // With the window as context, the connection ends when the window is destroyed.
    QObject::connect(helpEntry, &QAction::triggered, window, help);
    QAction* aboutEntry = menu->addAction(QStringLiteral("关于玄枢策"));
    aboutEntry->setObjectName(QStringLiteral("aboutAction"));
    QObject::connect(aboutEntry, &QAction::triggered, window, about);
    for (QTabBar* tabs : tabStrips) {
        tabs->setContextMenuPolicy(Qt::CustomContextMenu);
        // The signal gives the position in the strip's own coordinates, while popup() wants it on
        // the screen.
        QObject::connect(tabs, &QWidget::customContextMenuRequested, menu,
                         [menu, tabs](QPoint at) { menu->popup(tabs->mapToGlobal(at)); });
    }
    return menu;
}
