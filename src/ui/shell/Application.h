#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

class QWidget;

// Application-wide settings shared by the executable, the tests and the
// benchmarks, so all of them show the same window: name, version, icon, style,
// fonts, and Qt's own texts (the buttons and labels of standard dialogs and
// the fields' context menus) in Chinese.
void configureApplication();

// Started from a folder it cannot write (a menu launch may start in "/"), the
// workbench works in the per-user data folder instead, so the settings file,
// the set files and the market lists can be written. Call after
// configureApplication() (the folder's name comes from the application's name)
// and before the window is created (it reads those files).
void enterWritableWorkingFolder();

// The command line of the executable: "--data-folder" (what the menu entry
// passes) makes the per-user data folder the working folder whatever the start
// folder; without it the rule of enterWritableWorkingFolder() applies. Also
// answers --help and --version, and refuses an unknown option, ending the
// program there as command-line programs do.
void enterWorkingFolder(const QStringList& arguments);

// SIGTERM, SIGHUP and SIGINT (a plain kill, the terminal closed, Ctrl+C) close
// the window as 关闭 does: the settings and lists are written, and the program
// ends as after a close, its lock released. The handler only writes to a pipe;
// the window closes on the event loop. Open dialogs close first. Caught from
// catchTerminationSignals() on, so a signal during the start closes the window
// as soon as it is up; without a window only the open boxes close.
void catchTerminationSignals();
void closeOnTerminationSignals(QWidget* window);

// One window per working folder: two windows on one folder would write their
// settings, lists and sets over each other at close and share the undo
// snapshots. The lock is a file in the folder, taken at once, held while the
// object lives; the lock of a run that crashed is taken over. The executable
// takes it before it builds the window (tests build many windows in one
// process, so the window itself takes none).
class WorkingFolderLock {
public:
    explicit WorkingFolderLock(const QString& folder, const QString& name = fileName());

    // Another running workbench holds the folder: this start must end without
    // touching its files. A lock file that names no live process of this
    // program on this host (left by a crash, emptied, garbled, or a folder in
    // its place) is taken over. A folder where no lock can be made at all is
    // not held: the start goes on, with a warning.
    bool heldByAnother() const { return m_heldByAnother; }
    // What the window should say of the lock ("" when all is usual): an odd
    // lock file that was taken over, or that no lock could be made, so a
    // second window could open on this folder.
    QString warning() const { return m_warning; }

    // The lock file's name in the folder.
    static QString fileName();
    // The lock of the program folder, held by the first window that uses it
    // (see ownProgramFolder).
    static QString programFolderFileName();

private:
    QLockFile m_lock;
    bool m_heldByAnother = false;
    QString m_warning;
};

// Makes the program folder this window's alone: kept when no other window
// uses it, else a folder of its own in it (ownProgramFolder). The lock is held
// while the object lives.
class ProgramFolderClaim {
public:
    explicit ProgramFolderClaim(const QString& workingFolder);

private:
    WorkingFolderLock m_lock;
};

// What a second start in a held folder says before it ends.
QString alreadyOpenMessage(const QString& folder);
