#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

#include "ui/controls/ErrorBox.h"
#include "ui/shell/Application.h"
#include "ui/shell/TForm5.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    configureApplication();
    enterWorkingFolder(QApplication::arguments());

    // From here a signal closes the window as soon as it is up: once the lock
    // is taken, the lock is released however the program is asked to end.
    catchTerminationSignals();
    const WorkingFolderLock lock(QDir::currentPath());
    if (lock.heldByAnother()) {
        const QString message = alreadyOpenMessage(QDir::currentPath());
        // Said on the terminal too, for a start from one.
        std::fprintf(stderr, "%s\n", qPrintable(message));
        closeOnTerminationSignals(nullptr);
        showErrorBox(nullptr, message);
        return 1;
    }

    // Two windows of different working folders may share the program folder:
    // the first keeps it, a later one takes a folder of its own there.
    const ProgramFolderClaim programFolder(QDir::currentPath());

    TForm5 Form5;
    Form5.show();
    closeOnTerminationSignals(&Form5);
    // Said from the event loop, where a signal can still close the window.
    if (!lock.warning().isEmpty())
        QTimer::singleShot(0, &Form5, [&] { showErrorBox(&Form5, lock.warning()); });
    return app.exec();
}
