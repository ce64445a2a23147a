// The workbench started exactly as its main() starts it.
#include <QApplication>

#include "FirstPaint.h"
#include "ui/shell/Application.h"
#include "ui/shell/TForm5.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    configureApplication();
    TForm5 window;
    reportFirstPaint(&window);
    window.show();
    return app.exec();
}
