#include <QApplication>
#include <QDir>
#include <cstdio>

#include "ui/controls/ErrorBox.h"
#include "ui/shell/Application.h"
#include "ui/shell/TForm5.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    configureApplication();
    enterWorkingFolder(QApplication::arguments());

    const WorkingFolderLock lock(QDir::currentPath());
    if (lock.heldByAnother()) {
        const QString message = alreadyOpenMessage(QDir::currentPath());
        // Said on the terminal too, for a start from one.
        std::fprintf(stderr, "%s\n", qPrintable(message));
        showErrorBox(nullptr, message);
        return 1;
    }

    TForm5 Form5;
    Form5.show();
    return app.exec();
}
