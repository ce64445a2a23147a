#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;
class QTabBar;
class QWidget;

// The window's "帮助" (F1) and "关于" entries. They sit in the context menu of
// the tab strips and on F1, so the window's layout stays as it is.

// Where the Chinese guide "使用说明.md" may lie for an executable in
// `executableFolder`, in the order they are tried: beside it (the build tree,
// where the build copies it), then under share/doc/xuanshuce of its prefix
// (/usr/share/doc/xuanshuce when installed from the package).
QStringList userGuidePaths(const QString& executableFolder);

// Opens the guide with the desktop's viewer for it; a guide that cannot be
// found or opened is named in the error box.
void openUserGuide(QWidget* parent);

// The about box: the program's name, version and licence.
QString aboutText();
void showAbout(QWidget* parent);

// The menu "helpMenu" of the entries "帮助" (helpAction, also F1 wherever the
// focus is on `window`) and "关于玄枢策" (aboutAction), which run `help` and
// `about`. It is the context menu of the tab strips, the window's only bars,
// so the layout stays as it is.
QMenu* addHelpMenu(QWidget* window, const QList<QTabBar*>& tabStrips,
                   const std::function<void()>& help, const std::function<void()>& about);
