// A window of the workbench's size showing one line of Chinese text, with the
// workbench's application settings: what any Chinese Qt window pays at start-up
// (the style, the fonts and the CJK fallback font), without the workbench's pages.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "FirstPaint.h"
#include "ui/shell/Application.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    configureApplication();
    QWidget window;
    window.setFixedSize(671, 495);
    window.setWindowTitle(QStringLiteral("玄枢策 V1.1"));
    auto* line =
        new QLabel(QStringLiteral("江恩理论：波动法则、周期理论、江恩四方形、九九格"), &window);
    line->move(8, 8);
    reportFirstPaint(&window);
    window.show();
    return app.exec();
}
