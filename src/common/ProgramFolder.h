#pragma once

#include <QString>

// The folder for table files, capture pictures and undo snapshots: the folder of
// the executable when it is writable, otherwise the per-user data folder,
// created on first use.
QString programFolder();

// The path of a file in the program folder.
QString programFilePath(const QString& fileName);

// Points the program folder elsewhere (tests give every case its own folder);
// an empty path restores the normal rule.
void setProgramFolderOverride(const QString& folder);
