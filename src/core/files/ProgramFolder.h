#pragma once

#include <QString>

// The folder for table files, capture pictures and undo snapshots: the folder of
// the executable when it is writable and not a system folder (an installed
// program never writes into its installation prefix), otherwise the per-user
// data folder, created on first use.
QString programFolder();

// The path of a file in the program folder.
QString programFilePath(const QString& fileName);

// Points the program folder elsewhere (tests give every case its own folder);
// an empty path restores the normal rule.
void setProgramFolderOverride(const QString& folder);

// Takes `folder` for the executable's folder, to which the writable rule still
// applies (tests put the program in a folder it cannot write); an empty path
// restores the real one.
void setExecutableFolderOverride(const QString& folder);

// The folder of the executable (or the one a test put in its place).
QString executableFolder();

// The per-user data folder (~/.local/share/xuanshuce/xuanshuce), created on
// first use. Needs the application's name set.
QString userDataFolder();

// The file-system root or a folder under /usr or /opt: a place where only the
// system's package manager puts files, so the workbench writes none there even
// when it runs as root.
bool isSystemFolder(const QString& folder);

// The working directory for the settings file, the set files and the market
// lists: `startFolder` when the program can write there and it is no system
// folder, else `dataFolder`, which is created. Should that fail, `startFolder`
// stays: the first write then reports the folder it could not write.
QString workingFolderFor(const QString& startFolder, const QString& dataFolder);

// The program folder of a window that finds `shared` in use by a window of
// another working folder: a folder of its own in it, "窗口/<the working
// folder's name>-<eight hex digits of its path>", one per working folder (whose
// lock makes it one window's), created; under the per-user data folder when it
// cannot be made there. So two windows never read, overwrite or delete each
// other's snapshots, test.bmp or table files.
QString ownProgramFolder(const QString& shared, const QString& workingFolder);
