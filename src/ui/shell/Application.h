#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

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

// One window per working folder: two windows on one folder would write their
// settings, lists and sets over each other at close and share the undo
// snapshots. The lock is a file in the folder, taken at once, held while the
// object lives; the lock of a run that crashed is taken over. The executable
// takes it before it builds the window (tests build many windows in one
// process, so the window itself takes none).
class WorkingFolderLock {
public:
    explicit WorkingFolderLock(const QString& folder);

    // Another running workbench holds the folder: this start must end without
    // touching its files. A folder where no lock can be made at all (it cannot
    // be written) is not held: the first write there says what is wrong.
    bool heldByAnother() const { return m_heldByAnother; }

    // The lock file's name in the folder.
    static QString fileName();

private:
    QLockFile m_lock;
    bool m_heldByAnother = false;
};

// What a second start in a held folder says before it ends.
QString alreadyOpenMessage(const QString& folder);
