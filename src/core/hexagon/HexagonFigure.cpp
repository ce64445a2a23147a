/*
 * Places numbers on hexagon rings by integer arithmetic and turns the places into pixel shapes and
 * labels. hexagonFigure drives the drawing side: it settles the spacing first, because rings, axes
 * and labels are all measured with it, then collects shapes and labels in drawing order. A second
 * group of functions converts between numbers, steps round a ring and angles in 64 bits; it finds
 * rings by its own route and throws AppError for input out of range. The functions share only
 * constants and fixed text lists, so they need no order of calls.
 */
#include "core/hexagon/HexagonFigure.h"

#include <cmath>
#include <numbers>

#include "core/base/AppError.h"
#include "core/base/Rounding.h"

namespace hexagon {

namespace {

// The figure's own constant for the height of a 60-degree corner, not sqrt(3)/2.
constexpr long double k866 = 0.866L;

// The true sine of 60 degrees, which the edge labels use.
const long double kSin60 = std::sin(std::numbers::pi_v<long double> / 3);

int digitCount(int number) {
    return static_cast<int>(QString::number(number).size());
}

}  // namespace

// Walks outwards until a ring's last number (6, 18, 36 ...) reaches the number, so 6 gives ring 1
// and 7 gives ring 2.
int ringOf(int number) {
    int ring = 1;
    while (lastNumberOfRing(ring) < number) ++ring;
    return ring;
}

RingPlace placeOf(int number) {
    RingPlace place;
    place.ring = ringOf(number);
    const int i = place.ring;
    // The rings inside ring i hold 3i(i - 1) numbers. Number 10 is on ring 2 with k = 10 - 6 = 4,
    // which is corner 2; number 9 has k = 3, which is edge 1, step 1.
    place.position = number - 3 * i * (i - 1);
    const int k = place.position;
    // k starts at 1, so a multiple of i gives corner 1 to 6 and never 0. A corner keeps edge at -1
    // and step at 0.
    if (k % i == 0) {
        place.corner = k / i;
    } else {
        place.edge = k / i;
        place.step = k - place.edge * i;
    }
    return place;
}

bool isNode(int number) {
    const RingPlace place = placeOf(number);
    if (place.ring == 1 || place.isCorner()) return true;
    // Only an even ring has a number exactly in the middle of an edge; on an odd ring the middle
    // falls between two numbers. On ring 2 that is step 1, so all its numbers are nodes.
    return place.ring % 2 == 0 && place.step == place.ring / 2;
}

std::vector<int> nodeNumbers(int rings) {
    std::vector<int> nodes;
    for (int m = 1; m <= numberCount(rings); ++m)
        if (isNode(m)) nodes.push_back(m);
    return nodes;
}

int spacingOf(Variant variant, int rings) {
    return variant == Variant::Study ? 26 : ringSpacing(rings, 26);
}

// Surface y grows downwards, so the upper corners subtract h. The offsets are rounded after
// multiplying by the ring, which keeps rounding errors from adding up: at spacing 26, ring 2
// rounds 45.032 instead of doubling the rounded 22.516 of ring 1. Corner 6 is handled by the
// default case.
QPoint cornerPoint(QPoint centre, int spacing, int ring, int corner) {
    const int cx = centre.x();
    const int cy = centre.y();
    const int si = spacing * ring;
    const int w = roundPixel(si / 2.0L);
    const int h = roundPixel(k866 * si);
    switch (corner) {
        case 1:
            return {cx + w, cy - h};
        case 2:
            return {cx - w, cy - h};
        case 3:
            return {cx - si, cy};
        case 4:
            return {cx - w, cy + h};
        case 5:
            return {cx + w, cy + h};
        default:
            return {cx + si, cy};
    }
}

namespace {

// Starts from the same corner offsets as cornerPoint and adds small shifts, because a label is
// placed by its top-left corner. Number 1's position also serves as the base for the first number
// of each further ring.
QPoint ringOneLabel(Variant variant, int number, int s, QPoint centre) {
    const int cx = centre.x();
    const int cy = centre.y();
    const int w = roundPixel(s / 2.0L);
    const int h = roundPixel(k866 * s);
    const bool study = variant == Variant::Study;
    const int lowTop = cy + h - (study ? 10 : 12);
    switch (number) {
        case 1:
            return {cx + w - (study ? 5 : 4), cy - h + 1};
        case 2:
            return {cx - w, cy - h + 1};
        case 3:
            return {cx - s + 5, cy - 5};
        case 4:
            return {cx - w, lowTop};
        case 5:
            return {cx + w - 4, lowTop};
        default:
            return {cx + s - 10, cy - 5};
    }
}

// At the right-hand corners the label moves left with each digit, so a longer number grows back
// towards the centre; the left-hand corners need no such shift. Number 36, corner 6 of ring 3,
// starts 14 pixels left of its corner.
QPoint cornerLabel(int corner, int len, int si, QPoint centre) {
    const int cx = centre.x();
    const int cy = centre.y();
    const int w = roundPixel(si / 2.0L);
    const int h = roundPixel(k866 * si);
    switch (corner) {
        case 1:
            return {cx + w - 4 * len, cy - h + 2};
        case 2:
            return {cx - w, cy - h + 3};
        case 3:
            return {cx - si + 5, cy - 5};
        case 4:
            return {cx - w, cy + h - 10};
        case 5:
            return {cx + w - 4 * len, cy + h - 10};
        default:
            return {cx + si - 7 * len, cy - 5};
    }
}

// The label beside a number on edge e, placed by its position k on the ring.
QPoint edgeLabel(int edge, int k, int i, int len, int s, QPoint centre) {
    const long double cx = centre.x();
    const long double cy = centre.y();
    const long double S = s;
    // One step along a slanted edge moves half a spacing sideways and kSin60 spacings up or down;
    // one step along the top or bottom edge moves a full spacing sideways.
    const long double halfS = S / 2;
    switch (edge) {
        // Position 1 is handled by the caller, so this case receives k from 2 up, which first
        // occurs on ring 3.
        case 0:
            return {roundPixel(cx + S * i - halfS * (k - 1) - 6 * len - 10),
                    roundPixel(cy - roundHalfEven(kSin60 * S * k) + 1)};
        case 1:
            // The top edge runs leftwards from corner 1. Number 9 at spacing 26 has i = 2 and k =
            // 3, so x is cx + 26 - 26 - 2. Each edge rounds at its own points in the sum, and
            // moving a rounding can shift labels by a pixel.
            return {roundPixel(cx + roundHalfEven(S * i / 2) - S * (k - i) - 2 * len),
                    roundPixel(cy - roundHalfEven(kSin60 * S * i) + 2)};
        case 2:
            return {roundPixel(cx - roundHalfEven(S * i / 2 + halfS * (k - 2 * i))),
                    roundPixel(cy - kSin60 * S * i + kSin60 * S * (k - 2 * i))};
        case 3:
            return {roundPixel(cx - S * i + roundHalfEven(halfS * (k - 3 * i))),
                    roundPixel(cy + kSin60 * S * (k - 3 * i)) - 10};
        case 4:
            return {roundPixel(cx - S * i / 2 + S * (k - 4 * i)) - 2 * len,
                    roundPixel(cy + roundHalfEven(kSin60 * S * i) - 10)};
        default:
            return {roundPixel(cx + roundHalfEven(S * i / 2 + halfS * (k - 5 * i) - 5 * len)),
                    roundPixel(cy + roundHalfEven(kSin60 * S * i - kSin60 * S * (k - 5 * i) - 10))};
    }
}

}  // namespace

// Ring 1 must be taken first, because all its numbers are corners and would otherwise get the
// offsets of cornerLabel.
QPoint numberLabelPosition(Variant variant, int number, int spacing, QPoint centre) {
    if (number <= 6) return ringOneLabel(variant, number, spacing, centre);
    const RingPlace place = placeOf(number);
    const int i = place.ring;
    const int len = digitCount(number);
    if (place.isCorner()) return cornerLabel(place.corner, len, spacing * i, centre);
    if (place.position == 1) {
        // The first number of a ring continues the row of number 1 outwards.
        const QPoint one = ringOneLabel(variant, 1, spacing, centre);
        // For number 7 in the study figure at spacing 26, number 1 stands at cx + 8, so x becomes
        // cx + 8 + 26 - 4 = cx + 30, on the same row.
        return {one.x() + spacing * (i - 1) - 4 * len, one.y()};
    }
    return edgeLabel(place.edge, place.position, i, len, spacing, centre);
}

// The lists are built once and live until the program ends, so the returned reference stays valid.
// Entry t belongs to the angle 30t, the same order as outerLabelPositions: "21/6" at index 3
// stands at 90 degrees.
const QStringList& outerLabelTexts(Variant variant) {
    static const QStringList none;
    static const QStringList degrees = {
        QStringLiteral("0°"),   QStringLiteral("30°"),  QStringLiteral("60°"),
        QStringLiteral("90°"),  QStringLiteral("120°"), QStringLiteral("150°"),
        QStringLiteral("180°"), QStringLiteral("210°"), QStringLiteral("240°"),
        QStringLiteral("270°"), QStringLiteral("300°"), QStringLiteral("330°")};
    static const QStringList dates = {
        QStringLiteral("21/3"),  QStringLiteral("21/4"),  QStringLiteral("21/5"),
        QStringLiteral("21/6"),  QStringLiteral("21/7"),  QStringLiteral("21/8"),
        QStringLiteral("21/9"),  QStringLiteral("21/10"), QStringLiteral("21/11"),
        QStringLiteral("21/12"), QStringLiteral("21/1"),  QStringLiteral("21/2")};
    switch (variant) {
        case Variant::Study:
            return degrees;
        case Variant::TimePrice:
            return dates;
        default:
            return none;
    }
}

std::array<QPoint, 12> outerLabelPositions(int rings, int spacing, QPoint centre) {
    const long double cx = centre.x();
    const long double cy = centre.y();
    const long double r = static_cast<long double>(rings) * spacing;
    const long double r1 = static_cast<long double>(rings + 1) * spacing;
    // The positions mix R and R1 (and 0.866·0.5 against 0.866·0.866) as the
    // figure always placed them.
    const int right30 = roundPixel(cx + k866 * k866 * r1);
    // Positions are top-left corners, so labels on the left move a further 26 pixels out to make
    // room for their text.
    const int left30 = roundPixel(cx - k866 * k866 * r1) - 26;
    const int up30 = roundPixel(cy - k866 * 0.5L * r1);
    // Shared by the labels at 60, 90 and 120 degrees, which therefore stand in one row above the
    // top edge.
    const int up60 = roundPixel(cy - k866 * r) - 12;
    return {{
        {roundPixel(cx + r), roundPixel(cy - 12)},
        {right30, up30},
        {roundPixel(cx + r / 2), up60},
        {roundPixel(cx), up60},
        {roundPixel(cx - r1 / 2), up60},
        {left30, up30},
        {roundPixel(cx - r - 26), roundPixel(cy - 12)},
        {left30, roundPixel(cy + k866 * 0.5L * r)},
        {roundPixel(cx - r1 / 2), roundPixel(cy + k866 * r)},
        {roundPixel(cx), roundPixel(cy + k866 * r) + 2},
        {roundPixel(cx + r / 2), roundPixel(cy + k866 * r)},
        {roundPixel(cx + k866 * k866 * r), roundPixel(cy + k866 * 0.5L * r)},
    }};
}

std::array<QLine, 6> axes(Variant variant, int rings, int spacing, QPoint centre) {
    const int cx = centre.x();
    const int cy = centre.y();
    const long double S = spacing;
    const long double n = rings;
    // The horizontal axis meets ring n at its corners, a full spacing * rings from the centre,
    // while the upright one meets the edge middles at only 0.866 of that. Both run 5 pixels
    // further.
    const int horizontal = spacing * rings + 5;
    const QLine across(cx - horizontal, cy, cx + horizontal, cy);
    const QLine upright(cx, roundPixel(cy - k866 * S * n) - 5, cx,
                        roundPixel(cy + k866 * S * n) + 5);
    if (variant == Variant::Study) {
        // The slanted axes reach the corners and edge middles of ring n + 1.
        const long double r1 = S * (n + 1);
        const QPoint c60(roundPixel(cx + r1 / 2), roundPixel(cy - k866 * r1));
        const QPoint c240(roundPixel(cx - r1 / 2), roundPixel(cy + k866 * r1));
        const QPoint c120(roundPixel(cx - r1 / 2), roundPixel(cy - k866 * r1));
        const QPoint c300(roundPixel(cx + r1 / 2), roundPixel(cy + k866 * r1));
        // An edge middle lies 0.866 * r1 from the centre, and its direction of 30 degrees splits
        // that by 0.866 across and 0.5 up.
        const QPoint c30(roundPixel(cx + k866 * k866 * r1), roundPixel(cy - k866 * 0.5L * r1));
        const QPoint c210(roundPixel(cx - k866 * k866 * r1), roundPixel(cy + k866 * 0.5L * r1));
        const QPoint c150(roundPixel(cx - k866 * k866 * r1), roundPixel(cy - k866 * 0.5L * r1));
        const QPoint c330(roundPixel(cx + k866 * k866 * r1), roundPixel(cy + k866 * 0.5L * r1));
        return {across,           upright,          QLine(c60, c240), QLine(c120, c300),
                QLine(c30, c210), QLine(c150, c330)};
    }
    // The time figures end every axis a few pixels beyond ring n.
    const QPoint c60(roundPixel(cx + S * n / 2 + 5), roundPixel(cy - k866 * S * n - 4.33L));
    const QPoint c240(roundPixel(cx - S * n / 2 - 5), roundPixel(cy + k866 * S * n + 4.33L));
    const QPoint c120(roundPixel(cx - S * n / 2 - 5), roundPixel(cy - k866 * S * n - 4.33L));
    const QPoint c300(roundPixel(cx + S * n / 2 + 5), roundPixel(cy + k866 * S * n + 4.33L));
    // The added 3.74978 and 2.165 are 0.866 * 0.866 * 5 and 0.866 * 0.5 * 5, so the line ends as
    // if S * n were 5 longer and keeps its slope.
    const QPoint c30(roundPixel(cx + k866 * k866 * S * n + 3.74978L),
                     roundPixel(cy - k866 * 0.5L * S * n - 2.165L));
    const QPoint c210(roundPixel(cx - k866 * k866 * S * n - 3.74978L),
                      roundPixel(cy + k866 * 0.5L * S * n + 2.165L));
    const QPoint c150(roundPixel(cx - k866 * k866 * S * n - 3.74978L),
                      roundPixel(cy - k866 * 0.5L * S * n - 2.165L));
    const QPoint c330(roundPixel(cx + k866 * k866 * S * n + 3.74978L),
                      roundPixel(cy + k866 * 0.5L * S * n + 2.165L));
    return {across,           upright,          QLine(c60, c240), QLine(c120, c300),
            QLine(c30, c210), QLine(c150, c330)};
}

bool isRedNumber(Variant variant, int number) {
    return variant != Variant::Study && isNode(number);
}

HexagonFigure hexagonFigure(Variant variant, int rings, QPoint centre) {
    HexagonFigure figure;
    figure.rings = rings;
    figure.spacing = spacingOf(variant, rings);
    const int s = figure.spacing;

    // One closed line for each ring and six axes.
    figure.shapes.reserve(rings + 6);
    for (int i = 1; i <= rings; ++i) {
        // Through the corners 120, 60, 0, 300, 240, 180 and back to 120 degrees.
        QPolygon ring;
        // Corner 2 appears at both ends because a polyline does not close itself.
        for (int corner : {2, 1, 6, 5, 4, 3, 2}) ring << cornerPoint(centre, s, i, corner);
        figure.shapes.push_back(polylineShape(ring, kRingGrey));
    }
    for (const QLine& axis : axes(variant, rings, s, centre))
        figure.shapes.push_back(lineShape(axis, colors::clYellow));

    const int count = numberCount(rings);
    const QStringList& outer = outerLabelTexts(variant);
    figure.labels.reserve(count + outer.size());
    for (int m = 1; m <= count; ++m) {
        FigureLabel label;
        label.number = m;
        label.text = QString::number(m);
        label.position = numberLabelPosition(variant, m, s, centre);
        label.fontHeight = 10;
        label.colour = isRedNumber(variant, m) ? colors::clRed : colors::clBlack;
        figure.labels.push_back(label);
    }
    // The Time variant has no outer texts, so indexing the list there would run past its end.
    // Otherwise both lists hold 12 entries in the same order.
    if (!outer.isEmpty()) {
        const std::array<QPoint, 12> places = outerLabelPositions(rings, s, centre);
        for (int t = 0; t < 12; ++t) {
            FigureLabel label;
            label.text = outer[t];
            label.position = places[t];
            label.fontHeight = 12;
            figure.labels.push_back(label);
        }
    }
    return figure;
}

namespace {

// The ring of number m: the smallest i with 3i(i + 1) >= m, settled in integers
// after the square root's estimate.
std::int64_t angleRingOf(std::int64_t number) {
    // The upper bound, about 3·10^18, also keeps the products in the loops below within 64 bits.
    if (number < 1 || number > 3 * kMaxAngleRing * (kMaxAngleRing + 1))
        throw AppError(QStringLiteral("number %1 is on no hexagon ring").arg(number));
    // Solves 3i(i + 1) = m for i and cuts off the fraction, so the estimate is often one ring
    // short. Number 7 gives 1.1, cut to 1, and the second loop raises it to 2 because ring 1 ends
    // at 6.
    auto ring = std::int64_t((std::sqrt(1 + 4 * static_cast<long double>(number) / 3) - 1) / 2);
    while (ring > 1 && 3 * (ring - 1) * ring >= number) --ring;
    while (3 * ring * (ring + 1) < number) ++ring;
    return ring;
}

}  // namespace

long double numberAngle(std::int64_t number) {
    const auto [i, k] = turnPlaceOf(number);
    // 60 k is exact, so the corners come out exactly.
    return static_cast<long double>(60 * k) / static_cast<long double>(i);
}

std::int64_t numberAtAngle(std::int64_t ring, long double degrees) {
    // Infinity and NaN have to be stopped here, since they have no remainder and cannot be
    // converted to an integer step.
    if (ring < 1 || ring > kMaxAngleRing || !std::isfinite(degrees))
        throw AppError(QStringLiteral("no number of ring %1 at %2 degrees")
                           .arg(ring)
                           .arg(static_cast<double>(degrees)));
    // fmod keeps the sign of its argument, so -90 stays -90 and needs a full turn added to become
    // 270.
    long double turn = std::fmod(degrees, 360.0L);
    if (turn < 0) turn += 360;
    // Halfway between positions k and k + 1 goes to k, the clockwise number.
    return numberAtTurn({ring, std::int64_t(std::ceil(turn * ring / 60 - 0.5L)) % (6 * ring)});
}

TurnPlace turnPlaceOf(std::int64_t number) {
    const std::int64_t i = angleRingOf(number);
    // The ring's last number has position 6i, which the remainder turns into step 0: number 18 is
    // 12 % 12. placeOf instead reports that number as corner 6.
    return {i, (number - 3 * i * (i - 1)) % (6 * i)};
}

std::int64_t numberAtTurn(TurnPlace place) {
    const auto [i, step] = place;
    // The ring is checked before the step, so 6 * i is only formed for a ring within range.
    if (i < 1 || i > kMaxAngleRing || step < 0 || step >= 6 * i)
        throw AppError(QStringLiteral("no number %1 steps round ring %2").arg(step).arg(i));
    // Step 0 is the ring's last number, at 0 degrees.
    return 3 * i * (i - 1) + (step == 0 ? 6 * i : step);
}

RingFigure ringFigure(int rings) {
    // Ring i has 6i steps, hence 6 per ring. The placeOf entry is bound to turnPlaceOf, not to
    // this namespace's placeOf, so that it and numberAt undo each other.
    return {
        .stepsPerRing = 6, .lastRing = rings, .placeOf = &turnPlaceOf, .numberAt = &numberAtTurn};
}

}  // namespace hexagon
