// An empty Qt window of the workbench's size: the yardstick for start-up.
#include <QApplication>
#include <QWidget>

#include "FirstPaint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(671, 495);
    reportFirstPaint(&window);
    window.show();
    return app.exec();
}
