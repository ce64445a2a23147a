/*
 * Computes the whole wheel in surface pixels: spokes, circles, number labels, date labels and the
 * level tips. A number, counted from 1, is split into its wheel, which sets the radius, and its
 * sector, which sets the angle; basePoint turns the two into a pixel and a table of small offsets
 * moves the label from there. wheelFigure gathers the parts in a fixed order, while wheelTips
 * shares only the numbering with it.
 */
#include "core/wheel/WheelFigure.h"

#include <cmath>
#include <numbers>

#include "core/base/Rounding.h"

namespace wheel {

namespace {

long double radians(long double degrees) {
    return degrees * std::numbers::pi_v<long double> / 180;
}

// The point at `degrees` on the circle of `radius`, by the true cosine and sine.
QPoint basePoint(QPoint centre, long double degrees, int radius) {
    // Screen y grows downwards, so the sine is subtracted to run counter-clockwise. The offset
    // from the centre is rounded alone, so moving the centre shifts every point by exactly as
    // much.
    return {centre.x() + roundPixel(std::cos(radians(degrees)) * radius),
            centre.y() - roundPixel(std::sin(radians(degrees)) * radius)};
}

int digitCount(int number) {
    return static_cast<int>(QString::number(number).size());
}

struct Offset {
    int dx;
    int dy;
};

}  // namespace

int spacingOf(int wheels) {
    return ringSpacing(wheels, 20);
}

int radiusOf(int wheel, int wheels) {
    // From four wheels on the innermost circle lies two spacings out: with spacing 20, four wheels
    // have radii 40, 60, 80 and 100, while three wheels at 52 have 52, 104 and 156.
    return (wheels <= 3 ? wheel : wheel + 1) * spacingOf(wheels);
}

int outerRadius(int wheels) {
    return radiusOf(wheels, wheels);
}

int wheelOf(int number) {
    // Taking 1 off first keeps the last number of a wheel on it: 24 gives wheel 1 and sector 23,
    // 25 gives wheel 2 and sector 0. Numbers must start at 1.
    return (number - 1) / kSectors + 1;
}

int sectorOf(int number) {
    return (number - 1) % kSectors;
}

bool isRedNumber(int number) {
    const int k = sectorOf(number);
    return k == 0 || k == 5 || k == 11;
}

QPoint numberLabelPosition(int number, int wheels, QPoint centre) {
    const int k = sectorOf(number);
    // Sectors are 15 degrees wide, so the extra 7.5 aims at the middle: 1 and 25 both lie at 7.5
    // degrees, one circle apart.
    const QPoint base = basePoint(centre, 15.0L * k + 7.5L, radiusOf(wheelOf(number), wheels));
    // Shifted by the digits of the number before it: 10 moves as far as 9.
    const int l = digitCount(number - 1);
    // Indexed by sector. The horizontal part is multiplied by the digit count and the vertical
    // part is not: number 26 is in sector 1 and counts the two digits of 25, so it moves by −12
    // and −3.
    static const std::array<Offset, kSectors> kOffsets = {{
        {-6, -5},  {-6, -3},  {-6, 0},   {-3, 0},   {-3, 2},   {-3, 2},   {-3, 2},  {-3, 2},
        {0, 0},    {0, 0},    {0, 0},    {1, -2},   {1, -4},   {1, -6},   {0, -9},  {0, -9},
        {-1, -10}, {-2, -11}, {-2, -11}, {-3, -10}, {-4, -10}, {-4, -10}, {-6, -8}, {-6, -8},
    }};
    // Sectors 11 and 12 move by one pixel whatever the digits; the others by digits.
    const int dx = (k == 11 || k == 12) ? 1 : kOffsets[k].dx * l;
    return {base.x() + dx, base.y() + kOffsets[k].dy};
}

// Entry t stands at 15·t degrees, so this order, the offsets in solarTermPositions and the indexes
// in isRedSolarTerm must change together.
const QStringList& solarTermTexts() {
    static const QStringList texts = {
        QStringLiteral("21/3"),  QStringLiteral("5/4"),   QStringLiteral("20/4"),
        QStringLiteral("5/5"),   QStringLiteral("21/5"),  QStringLiteral("5/6"),
        QStringLiteral("21/6"),  QStringLiteral("7/7"),   QStringLiteral("23/7"),
        QStringLiteral("7/8"),   QStringLiteral("23/8"),  QStringLiteral("7/9"),
        QStringLiteral("22/9"),  QStringLiteral("8/10"),  QStringLiteral("23/10"),
        QStringLiteral("8/11"),  QStringLiteral("22/11"), QStringLiteral("7/12"),
        QStringLiteral("21/12"), QStringLiteral("5/1"),   QStringLiteral("20/1"),
        QStringLiteral("4/2"),   QStringLiteral("19/2"),  QStringLiteral("5/3")};
    return texts;
}

bool isRedSolarTerm(int index) {
    // The last index is 12 where isRedNumber has 11: sector 11 ends at 180 degrees, the place of
    // term 12, "22/9".
    return index == 0 || index == 5 || index == 12;
}

std::array<QPoint, kSectors> solarTermPositions(int wheels, QPoint centre) {
    // Offsets lead to a label's top-left corner, so text on the left side needs a large shift to
    // the left: term 12, at 180 degrees, moves 28 pixels left and 5 up.
    static const std::array<Offset, kSectors> kOffsets = {{
        {4, -6},    {6, -8},    {8, -9},    {9, -10},   {0, -11},  {0, -11},  {-10, -13}, {-8, -13},
        {-16, -16}, {-16, -16}, {-24, -16}, {-24, -10}, {-28, -5}, {-28, -5}, {-34, -5},  {-30, -5},
        {-30, -5},  {-15, 0},   {-15, 0},   {0, 0},     {0, 0},    {0, 0},    {0, -3},    {0, -3},
    }};
    const int ro = outerRadius(wheels);
    std::array<QPoint, kSectors> places;
    for (int t = 0; t < kSectors; ++t) {
        const QPoint base = basePoint(centre, 15.0L * t, ro);
        places[t] = {base.x() + kOffsets[t].dx, base.y() + kOffsets[t].dy};
    }
    return places;
}

std::array<QLine, 12> spokes(int wheels, QPoint centre) {
    const long double cx = centre.x();
    const long double cy = centre.y();
    const long double r = outerRadius(wheels);
    // Coordinates stay in long double until here, so each end is rounded only once.
    auto line = [](long double x1, long double y1, long double x2, long double y2) {
        return QLine(roundPixel(x1), roundPixel(y1), roundPixel(x2), roundPixel(y2));
    };
    // The constants are the ones the wheel was always drawn with, not exact sines;
    // the 30 and 150 degree spokes end at 0.866·(R + 30).
    return {{
        line(cx - r - 5, cy, cx + r + 5, cy),
        line(cx + 0.966L * r + 4.83L, cy - 0.259L * r - 1.295L, cx - 0.966L * r - 4.83L,
             cy + 0.259L * r + 1.295L),
        line(cx + 0.866L * 0.866L * r + 22.49868L, cy - 0.866L * 0.5L * r - 12.99L,
             cx - 0.866L * 0.866L * r - 22.49868L, cy + 0.866L * 0.5L * r + 12.99L),
        line(cx + 0.707L * r + 3.535L, cy - 0.707L * r - 3.535L, cx - 0.707L * r - 3.535L,
             cy + 0.707L * r + 3.535L),
        line(cx + r / 2 + 5, cy - 0.866L * r - 4.33L, cx - r / 2 - 5, cy + 0.866L * r + 4.33L),
        line(cx + 0.259L * r + 1.295L, cy - 0.966L * r - 4.83L, cx - 0.259L * r - 1.295L,
             cy + 0.966L * r + 4.83L),
        line(cx, cy - r - 5, cx, cy + r + 5),
        line(cx - 0.259L * r - 1.295L, cy - 0.966L * r - 4.83L, cx + 0.259L * r + 1.295L,
             cy + 0.966L * r + 4.83L),
        line(cx - r / 2 - 5, cy - 0.866L * r - 4.33L, cx + r / 2 + 5, cy + 0.866L * r + 4.33L),
        line(cx - 0.707L * r - 3.535L, cy - 0.707L * r - 3.535L, cx + 0.707L * r + 3.535L,
             cy + 0.707L * r + 3.535L),
        line(cx - 0.866L * 0.866L * r - 22.49868L, cy - 0.866L * 0.5L * r - 12.99L,
             cx + 0.866L * 0.866L * r + 22.49868L, cy + 0.866L * 0.5L * r + 12.99L),
        line(cx - 0.966L * r - 4.83L, cy - 0.259L * r - 1.295L, cx + 0.966L * r + 4.83L,
             cy + 0.259L * r + 1.295L),
    }};
}

WheelFigure wheelFigure(int wheels, QPoint centre) {
    WheelFigure figure;
    figure.wheels = wheels;
    // Room for the 12 spokes and one circle per wheel.
    figure.shapes.reserve(12 + wheels);
    for (const QLine& spoke : spokes(wheels, centre))
        figure.shapes.push_back(lineShape(spoke, colors::clYellow));
    for (int j = 1; j <= wheels; ++j)
        figure.shapes.push_back(circleShape(centre, radiusOf(j, wheels), kRingGrey));

    const int count = numberCount(wheels);
    figure.labels.reserve(count + kSectors);
    for (int m = 1; m <= count; ++m) {
        FigureLabel label;
        // Only the number labels set this field; the date labels below leave it at its default.
        label.number = m;
        label.text = QString::number(m);
        label.position = numberLabelPosition(m, wheels, centre);
        label.fontHeight = 10;
        label.colour = isRedNumber(m) ? colors::clRed : colors::clBlack;
        figure.labels.push_back(label);
    }
    const std::array<QPoint, kSectors> places = solarTermPositions(wheels, centre);
    for (int t = 0; t < kSectors; ++t) {
        FigureLabel label;
        label.text = solarTermTexts()[t];
        label.position = places[t];
        label.fontHeight = 12;
        label.colour = isRedSolarTerm(t) ? colors::clRed : colors::clBlack;
        figure.labels.push_back(label);
    }
    return figure;
}

NodeTips wheelTips(int wheels, int start, bool falling) {
    NodeTips tips;
    tips.reserve(numberCount(wheels));
    // Starting at 1 puts the tip of number m at index m − 1, in the same order as the number
    // labels of wheelFigure.
    for (int m = 1; m <= numberCount(wheels); ++m)
        tips.push_back({m, levelText(start, falling, m)});
    return tips;
}

}  // namespace wheel
