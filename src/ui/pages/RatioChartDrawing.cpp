/*
 * Paints a ratio chart into a new image, working in the chart's design coordinates while the
 * painter's scale stretches them to the size asked for. The layers go on from back to front:
 * frame, hatched bands, level lines with their names, then the zigzag path and its arrow head.
 */
#include "ui/pages/RatioChartDrawing.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "ui/controls/Widgets.h"

namespace ratios {

namespace {

constexpr TColor kPathColour = colors::clBlue;
constexpr TColor kHatchColour = 0x00A0A0A0;
constexpr TColor kFrameColour = 0x00808080;

// The shaft runs from the tip back to `from`, so each barb is the shaft's angle turned 24 degrees
// to one side, 11 units long and moved to the tip. The fill comes from the current pen, which the
// caller therefore sets first.
void drawArrowHead(QPainter& painter, QPointF from, QPointF tip) {
    const QLineF shaft(tip, from);
    constexpr double kLength = 11;
    constexpr double kSpread = 24;  // degrees either side of the shaft
    QLineF left = QLineF::fromPolar(kLength, shaft.angle() + kSpread).translated(tip);
    QLineF right = QLineF::fromPolar(kLength, shaft.angle() - kSpread).translated(tip);
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(QPolygonF({tip, left.p2(), right.p2()}));
}

}  // namespace

QImage drawRatioChart(const RatioChart& chart, QSize size, qreal pixelRatio) {
    QImage image(size * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Drawn in the chart's own coordinates, stretched as its box is.
    painter.scale(double(size.width()) / chart.width, double(size.height()) / chart.height);

    painter.setPen(tColor(kFrameColour));
    painter.drawRect(0, 0, chart.width - 1, chart.height - 1);

    for (const Band& band : chart.bands) {
        const int top = chart.lines.at(band.upper).y;
        const int bottom = chart.lines.at(band.lower).y;
        painter.fillRect(chart.lineLeft, top, chart.lineRight - chart.lineLeft, bottom - top,
                         QBrush(tColor(kHatchColour), Qt::BDiagPattern));
    }

    const QFont nameFont = vclFont(QStringLiteral("Verdana"), kVerdana8);
    painter.setFont(nameFont);
    const QFontMetrics metrics(nameFont);
    for (const ChartLine& line : chart.lines) {
        QPen pen(tColor(line.colour));
        pen.setStyle(line.style == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
        painter.setPen(pen);
        painter.drawLine(chart.lineLeft, line.y, chart.lineRight, line.y);
        painter.setPen(tColor(line.colour));
        // Centres the name on its line: with an ascent of 10 and a descent of 2, a line at y 100
        // gets its baseline at 104, and the text spans 94 to 106.
        const int baseline = line.y + (metrics.ascent() - metrics.descent()) / 2;
        painter.drawText(chart.lineRight + kNameGap, baseline, line.name);
    }

    if (chart.path.size() >= 2) {
        // Turned on only after the level lines, which are drawn without smoothing.
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(tColor(kPathColour), 2);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawPolyline(chart.path.data(), int(chart.path.size()));
        if (chart.arrow) {
            painter.setPen(QPen(tColor(kPathColour), 1));
            drawArrowHead(painter, chart.path[chart.path.size() - 2], chart.path.back());
        }
    }
    return image;
}

}  // namespace ratios
