#pragma once

// The wheel in wheel: concentric circles (wheels) of 24 sectors of 15 degrees,
// 0 degrees at 21 March, counterclockwise. Wheel j carries the numbers
// 24(j - 1) + 1 to 24j, one in the middle of each sector; the dates of the
// solar terms stand outside the outermost wheel. This model gives the wheel as
// lines and labels in the pixels of the drawing surface, and the table of the
// numbers' price levels.

#include <QLine>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/figures/FigureLabel.h"
#include "core/figures/FigureShape.h"
#include "core/figures/NodeTable.h"

namespace wheel {

inline const QString kTableFile = QStringLiteral("时间价位轮中轮重要节点.txt");

inline constexpr int kSectors = 24;

constexpr int numberCount(int wheels) {
    return kSectors * wheels;
}

// Spacing c: 156, 78, 52 for 1, 2, 3 wheels, 20 from four on.
int spacingOf(int wheels);
// Radius of wheel j: j·c up to three wheels, (j + 1)·c from four on.
int radiusOf(int wheel, int wheels);
// The radius of the outermost wheel, where the solar terms stand.
int outerRadius(int wheels);

int wheelOf(int number);   // j
int sectorOf(int number);  // k = m - 1 - 24(j - 1), 0 .. 23

// The numbers of the sectors that begin at 21 March, end at 21 June and end at
// 22 September are red.
bool isRedNumber(int number);

// Top-left corner of the label of `number` in a figure of that many wheels.
QPoint numberLabelPosition(int number, int wheels, QPoint centre);

// The 24 solar-term dates at 0, 15 ... 345 degrees, which of them are red, and
// the top-left corners of their labels.
const QStringList& solarTermTexts();
bool isRedSolarTerm(int index);  // index 0 .. 23 in the list
std::array<QPoint, kSectors> solarTermPositions(int wheels, QPoint centre);

// The 12 yellow spokes, 0-180 first, then every 15 degrees up to 165-345.
std::array<QLine, 12> spokes(int wheels, QPoint centre);

struct WheelFigure {
    int wheels = 0;
    std::vector<FigureShape> shapes;  // the spokes, then the wheels' circles
    FigureLabels labels;              // numbers 1 .. 24n, then the solar terms
};

WheelFigure wheelFigure(int wheels, QPoint centre);

// One tip per number 1 .. 24n, ascending: its level, levelText.
NodeTips wheelTips(int wheels, int start, bool falling);

}  // namespace wheel
