#pragma once

#include <QString>
#include <QStringList>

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
