// Saves a picture of the workbench window, for the README:
//   screenshot <file.png> [tool page caption]
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.

#include <QApplication>
#include <QTabWidget>
#include <cstdio>

#include "app/Application.h"
#include "app/TForm5.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    configureApplication();
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: screenshot <file.png> [tool page caption]\n");
        return 2;
    }

    TForm5 window;
    window.show();
    if (args.size() > 2) {
        auto* pages = window.findChild<QTabWidget*>(QStringLiteral("rzpgcntrl1"));
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i) == args[2]) pages->setCurrentIndex(i);
    }
    QApplication::processEvents();
    return window.grab().save(args[1]) ? 0 : 1;
}
