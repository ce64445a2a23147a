#pragma once

// The hexagon figure: the numbers 1, 2, 3 ... laid counterclockwise on
// concentric regular hexagons, ring i holding the 6i numbers 3i(i - 1) + 1 to
// 3i(i + 1). This model gives each number's place on its ring, the node numbers
// (those at a multiple of 30 degrees), and the whole figure as lines and labels
// in the pixels of the drawing surface, for each of the three variants.

#include <QLine>
#include <QPoint>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "core/figures/FigureLabel.h"
#include "core/figures/FigureShape.h"
#include "core/figures/RingFigure.h"

namespace hexagon {

// study: "画图学习"; time: "计算节点" of the time hexagon; timePrice: "计算点位".
enum class Variant { Study, Time, TimePrice };

inline constexpr int kMaxRings = 30;

// Numbers 1 .. 3n(n + 1) make a figure of n rings.
constexpr int numberCount(int rings) {
    return 3 * rings * (rings + 1);
}
constexpr int firstNumberOfRing(int ring) {
    return 3 * ring * (ring - 1) + 1;
}
constexpr int lastNumberOfRing(int ring) {
    return 3 * ring * (ring + 1);
}

// Where a number m >= 1 lies on its ring.
struct RingPlace {
    int ring = 0;      // i
    int position = 0;  // k = m - 3i(i - 1), 1 .. 6i; the angle is 60k / i degrees
    int corner = 0;    // 1 (60 degrees) .. 6 (0 degrees) when k is a multiple of i, else 0
    int edge = -1;     // 0 .. 5 when not a corner: runs from 60e to 60(e + 1) degrees
    int step = 0;      // s = k - e * i, the steps after the edge's first corner

    bool isCorner() const { return corner != 0; }
    friend bool operator==(const RingPlace&, const RingPlace&) = default;
};

int ringOf(int number);
RingPlace placeOf(int number);

// Ring 1, every corner, and the middle of each edge of an even ring.
bool isNode(int number);
// The node numbers of a figure of n rings, ascending.
std::vector<int> nodeNumbers(int rings);

// Ring spacing S: 26 for the study figure; 156, 78, 52 for 1, 2, 3 rings of the
// time figures and 26 from four rings on.
int spacingOf(Variant variant, int rings);

// Corner c (1 = 60 degrees .. 6 = 0 degrees) of ring i, with the constant 0.866.
QPoint cornerPoint(QPoint centre, int spacing, int ring, int corner);

// Top-left corner of the label of `number`.
QPoint numberLabelPosition(Variant variant, int number, int spacing, QPoint centre);

// The 12 direction labels of the study and time-price figures (empty for time),
// at 0, 30 ... 330 degrees, and their top-left corners.
const QStringList& outerLabelTexts(Variant variant);
std::array<QPoint, 12> outerLabelPositions(int rings, int spacing, QPoint centre);

// The six yellow axes, in the order 0-180, 90-270, 60-240, 120-300, 30-210, 150-330.
std::array<QLine, 6> axes(Variant variant, int rings, int spacing, QPoint centre);

// Number labels are red in the time figures when they are nodes (ring 1 included).
bool isRedNumber(Variant variant, int number);

struct HexagonFigure {
    int rings = 0;
    int spacing = 0;
    std::vector<FigureShape> shapes;  // the grey rings, then the yellow axes
    FigureLabels labels;              // numbers 1 .. 3n(n + 1), then the outer labels
};

// The whole figure of n rings around `centre` (figureCentre of the surface).
// Whether the axes are drawn after every ring (time figures) or once after all
// rings (study), they end on top of every ring, so they are given once, last.
HexagonFigure hexagonFigure(Variant variant, int rings, QPoint centre);

// Angles of numbers on rings far beyond a drawn figure (a number of ring 10^5
// is past 3·10^10), so these take 64-bit numbers.
inline constexpr std::int64_t kMaxAngleRing = 1'000'000'000;

// The angle of number m >= 1 in degrees, 0 <= angle < 360: 60 k / i for its
// position k on ring i, counter-clockwise from the right; the last number of a
// ring lies at 0.
long double numberAngle(std::int64_t number);

// The number of ring i (1 .. kMaxAngleRing) nearest to an angle in degrees (any
// finite angle, taken modulo 360); halfway between two numbers the clockwise one.
std::int64_t numberAtAngle(std::int64_t ring, long double degrees);

// Where number m >= 1 lies round its ring: position k of ring i is step k mod 6i,
// 60 k / i degrees.
TurnPlace turnPlaceOf(std::int64_t number);
// The number at a place; the inverse of turnPlaceOf.
std::int64_t numberAtTurn(TurnPlace place);
// The figure of rings 1 .. rings as a ring figure, for selecting its numbers.
RingFigure ringFigure(int rings);

}  // namespace hexagon
