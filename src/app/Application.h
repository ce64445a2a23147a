#pragma once

#include <QStringList>

// Application-wide settings shared by the executable, the tests and the
// benchmarks, so all of them show the same window: name, style and fonts.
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
