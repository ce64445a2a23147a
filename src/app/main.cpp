/*
 * Settles configuration and the working folder before the window is constructed, then handles
 * events.
 */
#include <QApplication>

#include "app/Application.h"
#include "app/TForm5.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    configureApplication();
    enterWorkingFolder(QApplication::arguments());

    TForm5 Form5;
    Form5.show();
    return app.exec();
}
