// Renders the workbench's SVG icon into a square PNG, at build time:
//   render_icon <icon.svg> <icon.png> <size>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Draws an SVG over a transparent square and saves it as PNG, exiting with 2 for bad arguments and
// 1 for an unreadable SVG or failed save.
int main(int argc, char* argv[]) {
    // Must precede the QGuiApplication constructor, which loads the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    // A missing or non-numeric size becomes 0 and is refused below.
    const int size = args.value(3).toInt();
    if (args.size() != 4 || size <= 0) {
        std::fprintf(stderr, "usage: render_icon <icon.svg> <icon.png> <size>\n");
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with uninitialised pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();
    return image.save(args[2], "PNG") ? 0 : 1;
}
