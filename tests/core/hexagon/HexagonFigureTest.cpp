/*
 * Checks the hexagon figure from its numbering up to painted pixels. A number is first resolved to
 * its ring and its place there; spacing and centre then turn that place into corner points, label
 * positions and axes. The figure model gathers these into a list of shapes and a list of labels,
 * whose order the tests rely on: number labels in number order, then any outer labels, and rings
 * before axes. Expected coordinates are whole pixels with y growing downwards, so rounding is part
 * of what is checked. The last test paints shapes into an image and reads single pixels back.
 */
#include <gtest/gtest.h>

#include "support/Printers.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <set>

#include "core/base/Rounding.h"
#include "core/hexagon/HexagonFigure.h"

namespace {

using namespace hexagon;
using namespace Qt::StringLiterals;

// pb1 at its design size, 476 x 414.
const QPoint kCentre(238, 207);

// The last number is included when the steps reach it, so range(21, 36, 3) ends with 36.
std::vector<int> range(int first, int last, int step = 1) {
    std::vector<int> numbers;
    for (int m = first; m <= last; m += step) numbers.push_back(m);
    return numbers;
}

TEST(HexagonNumbering, PlaceOfANumberOnItsRing) {
    struct Row {
        const char* what;
        int number;
        // A place is either on a corner, with corner 1 to 6, edge -1 and step 0, or on an edge,
        // with corner 0, edge 0 to 5 and a step of at least 1. Number 23 is position 23 - 18 = 5
        // on ring 3: 5 / 3 gives edge 1 and 5 % 3 gives step 2.
        RingPlace place;  // ring, position, corner, edge, step
    };
    const Row rows[] = {
        {"first number, ring 1 at 60 degrees", 1, {1, 1, 1, -1, 0}},
        {"last of ring 1 lies at 0 degrees", 6, {1, 6, 6, -1, 0}},
        {"first of ring 2 lies on edge 0", 7, {2, 1, 0, 0, 1}},
        {"ring 2 corner at 60 degrees", 8, {2, 2, 1, -1, 0}},
        {"last of ring 2", 18, {2, 12, 6, -1, 0}},
        {"first of ring 3", 19, {3, 1, 0, 0, 1}},
        {"ring 3 on edge 1, two steps on", 23, {3, 5, 0, 1, 2}},
        {"ring 3 on edge 5", 35, {3, 17, 0, 5, 2}},
        {"first of ring 8", 169, {8, 1, 0, 0, 1}},
        {"ring 8 corner at 180 degrees", 192, {8, 24, 3, -1, 0}},
        {"ring 8 middle of edge 4", 204, {8, 36, 0, 4, 4}},
        {"last of ring 8", 216, {8, 48, 6, -1, 0}},
        {"first of ring 9", 217, {9, 1, 0, 0, 1}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ringOf(row.number), row.place.ring) << row.what;
        EXPECT_EQ(placeOf(row.number), row.place) << row.what;
    }
    EXPECT_EQ(numberCount(8), 216);
    EXPECT_EQ(firstNumberOfRing(8), 169);
    EXPECT_EQ(lastNumberOfRing(30), 2790);
}

TEST(HexagonNumbering, CornersOfRingEightAndZeroDegreesOfRingsOneToSix) {
    std::vector<int> corners(6);
    // Ring 8 starts after 168 numbers, so corner c is 168 + 8 * c. A corner that was not found
    // would stay 0 in the list.
    for (int m = 169; m <= 216; ++m)
        if (placeOf(m).isCorner()) corners[placeOf(m).corner - 1] = m;
    EXPECT_EQ(corners, (std::vector<int>{176, 184, 192, 200, 208, 216}));
    std::vector<int> zeroDegrees;
    for (int i = 1; i <= 6; ++i) zeroDegrees.push_back(lastNumberOfRing(i));
    EXPECT_EQ(zeroDegrees, (std::vector<int>{6, 18, 36, 60, 90, 126}));
    for (int m : zeroDegrees) EXPECT_EQ(placeOf(m).corner, 6) << m;
}

TEST(HexagonNumbering, NodesOfRingsOneToFour) {
    // Ring 1 and all of ring 2, only the corners of ring 3, every second number of ring 4.
    std::vector<int> expected = range(1, 18);
    // Nodes lie at multiples of 30 degrees. Numbers of ring 3 are 20 degrees apart, so only every
    // third one, a corner, qualifies; on ring 4 they are 15 degrees apart and every second one
    // does.
    for (int m : range(21, 36, 3)) expected.push_back(m);
    for (int m : range(38, 60, 2)) expected.push_back(m);
    EXPECT_EQ(nodeNumbers(4), expected);
    EXPECT_EQ(nodeNumbers(1), range(1, 6));
    EXPECT_FALSE(isNode(19));
    EXPECT_FALSE(isNode(37));
    EXPECT_TRUE(isNode(7));  // 30 degrees on ring 2
}

TEST(HexagonNumbering, NodesOfEightRingsAreSeventyTwo) {
    const std::vector<int> nodes = nodeNumbers(8);
    // Each odd ring has 6 nodes and each even ring 12, so eight rings give 4 * 6 + 4 * 12 = 72.
    EXPECT_EQ(nodes.size(), 72u);
    EXPECT_EQ(nodes.back(), 216);
    for (int m : {176, 184, 192, 200, 208, 216, 172, 180}) EXPECT_TRUE(isNode(m)) << m;
    EXPECT_FALSE(isNode(170));
}

TEST(HexagonGeometry, SpacingOfEachVariant) {
    struct Row {
        Variant variant;
        int rings;
        int spacing;
    };
    // Up to three rings the time figures share out 156 pixels: 156 / 2 = 78 and 156 / 3 = 52. With
    // four rings the spacing is the fixed 26 of the study figure, not 156 / 4 = 39.
    const Row rows[] = {
        {Variant::Study, 8, 26},     {Variant::Study, 1, 26},      {Variant::Time, 1, 156},
        {Variant::Time, 2, 78},      {Variant::Time, 3, 52},       {Variant::Time, 4, 26},
        {Variant::Time, 30, 26},     {Variant::TimePrice, 1, 156}, {Variant::TimePrice, 3, 52},
        {Variant::TimePrice, 9, 26},
    };
    for (const Row& row : rows)
        EXPECT_EQ(spacingOf(row.variant, row.rings), row.spacing)
            << int(row.variant) << " with " << row.rings << " rings";
}

TEST(HexagonGeometry, CornersUseTheConstantPointEightSixSix) {
    // 0.866 * 156 * 26 = 3512.496, where the true sine would give 3512.52.
    EXPECT_EQ(cornerPoint(kCentre, 156, 26, 1).y(), 207 - 3512);
    // Corner 1 of ring 8 lies half of 26 * 8 = 208 to the right, 238 + 104 = 342, and 0.866 * 208
    // = 180 pixels up, 207 - 180 = 27.
    EXPECT_EQ(cornerPoint(kCentre, 26, 8, 1), QPoint(342, 27));
    EXPECT_EQ(cornerPoint(kCentre, 26, 8, 4), QPoint(134, 387));
    EXPECT_EQ(cornerPoint(kCentre, 156, 1, 2), QPoint(160, 72));
    EXPECT_EQ(cornerPoint(kCentre, 156, 1, 3), QPoint(82, 207));
    EXPECT_EQ(cornerPoint(kCentre, 156, 1, 6), QPoint(394, 207));
}

// Each odd size has one side that rounds up and one that rounds down, so neither cutting off the
// half nor always rounding it up would pass.
TEST(HexagonGeometry, CentreRoundsHalvesToEven) {
    EXPECT_EQ(figureCentre(QSize(476, 414)), QPoint(238, 207));
    EXPECT_EQ(figureCentre(QSize(487, 409)), QPoint(244, 204));  // 243.5 and 204.5
    EXPECT_EQ(figureCentre(QSize(485, 411)), QPoint(242, 206));  // 242.5 and 205.5
}

TEST(HexagonGeometry, NumberLabelPositions) {
    struct Row {
        const char* what;
        Variant variant;
        int rings;
        int number;
        QPoint topLeft;
    };
    // These are top left corners of the texts, not the points on the ring: corner 1 of ring 8 is
    // the point (342, 27), but its label starts at (330, 29). Longer numbers start further left.
    // The first number of a ring moves back 4 pixels for the single digit of 7 and 12 for the
    // three digits of 169.
    const Row rows[] = {
        // Study set, S = 26: h = 23, w = 13.
        {"study 1", Variant::Study, 8, 1, {246, 185}},
        {"study 2", Variant::Study, 8, 2, {225, 185}},
        {"study 3", Variant::Study, 8, 3, {217, 202}},
        {"study 4", Variant::Study, 8, 4, {225, 220}},
        {"study 5", Variant::Study, 8, 5, {247, 220}},
        {"study 6", Variant::Study, 8, 6, {254, 202}},
        // Time set, one ring, S = 156: h = 135, w = 78.
        {"time 1", Variant::Time, 1, 1, {312, 73}},
        {"time 2", Variant::Time, 1, 2, {160, 73}},
        {"time 3", Variant::Time, 1, 3, {87, 202}},
        {"time 4", Variant::Time, 1, 4, {160, 330}},
        {"time 5", Variant::Time, 1, 5, {312, 330}},
        {"time 6", Variant::Time, 1, 6, {384, 202}},
        {"time-price shares the time set", Variant::TimePrice, 1, 4, {160, 330}},
        // Number 7 at the height of number 1 and S - 4 to its right.
        {"study 7", Variant::Study, 8, 7, {246 + 26 - 4, 185}},
        {"time 7 with S = 78", Variant::Time, 2, 7, {273 + 78 - 4, 140}},
        {"first of ring 8, three digits", Variant::Study, 8, 169, {246 + 26 * 7 - 12, 185}},
        // Corners of ring 8 (h = 180, w = 104, three digits).
        {"corner 60", Variant::Study, 8, 176, {330, 29}},
        {"corner 120", Variant::Study, 8, 184, {134, 30}},
        {"corner 180", Variant::Study, 8, 192, {35, 202}},
        {"corner 240", Variant::Study, 8, 200, {134, 377}},
        {"corner 300", Variant::Study, 8, 208, {330, 377}},
        {"corner 0", Variant::Study, 8, 216, {425, 202}},
        // One number on each edge of ring 3, by the true sine of 60 degrees.
        {"edge 0", Variant::Study, 8, 20, {281, 163}},
        {"edge 1", Variant::Study, 8, 22, {247, 141}},
        {"edge 2", Variant::Study, 8, 25, {186, 162}},
        {"edge 3", Variant::Study, 8, 28, {173, 220}},
        {"edge 4", Variant::Study, 8, 31, {221, 265}},
        {"edge 5", Variant::Study, 8, 34, {280, 242}},
    };
    for (const Row& row : rows) {
        // Spacing follows from the variant and the number of rings, so the ring count of a row
        // matters even when the number lies on an inner ring.
        const int s = spacingOf(row.variant, row.rings);
        EXPECT_EQ(numberLabelPosition(row.variant, row.number, s, kCentre), row.topLeft)
            << row.what;
        const HexagonFigure figure = hexagonFigure(row.variant, row.rings, kCentre);
        // The finished figure must hold the same position, and the label of number m must sit at
        // index m - 1.
        EXPECT_EQ(figure.labels[row.number - 1].position, row.topLeft) << row.what;
    }
}

TEST(HexagonGeometry, OuterLabels) {
    const HexagonFigure study = hexagonFigure(Variant::Study, 8, kCentre);
    ASSERT_EQ(study.labels.size(), 216u + 12u);
    const std::vector<QPoint> places = {{446, 195}, {413, 106}, {342, 15},  {238, 15},
                                        {121, 15},  {37, 106},  {4, 195},   {37, 297},
                                        {121, 387}, {238, 389}, {342, 387}, {394, 297}};
    const QStringList texts = {u"0°"_s,   u"30°"_s,  u"60°"_s,  u"90°"_s,  u"120°"_s, u"150°"_s,
                               u"180°"_s, u"210°"_s, u"240°"_s, u"270°"_s, u"300°"_s, u"330°"_s};
    // Outer labels follow the 216 number labels, one every 30 degrees from 0. Their number is 0,
    // which no ring number uses, so code can tell them from the rest.
    for (int t = 0; t < 12; ++t) {
        const FigureLabel& label = study.labels[216 + t];
        EXPECT_EQ(label.text, texts[t]);
        EXPECT_EQ(label.position, places[t]) << label.text.toStdString();
        EXPECT_EQ(label.fontHeight, 12);
        EXPECT_EQ(label.number, 0);
        EXPECT_EQ(label.colour, colors::clBlack);
    }

    // The time-price figure has dates in place of degrees, with the month moving on by one every
    // 30 degrees. Six number labels come first, so index 6 is 0 degrees, 7 is 30 degrees and 17 is
    // 330 degrees.
    const HexagonFigure timePrice = hexagonFigure(Variant::TimePrice, 1, kCentre);
    ASSERT_EQ(timePrice.labels.size(), 6u + 12u);
    EXPECT_EQ(timePrice.labels[6].text, u"21/3"_s);
    EXPECT_EQ(timePrice.labels[6].position, QPoint(394, 195));
    EXPECT_EQ(timePrice.labels[7].text, u"21/4"_s);
    EXPECT_EQ(timePrice.labels[7].position, QPoint(472, 72));
    EXPECT_EQ(timePrice.labels[17].text, u"21/2"_s);
    EXPECT_EQ(timePrice.labels[17].position, QPoint(355, 275));

    // Three rings hold 36 numbers, so the time figure has no outer labels at all.
    EXPECT_EQ(hexagonFigure(Variant::Time, 3, kCentre).labels.size(), 36u);
}

TEST(HexagonGeometry, Axes) {
    // Study: the slanted axes reach ring n + 1.
    const std::array<QLine, 6> study = axes(Variant::Study, 8, 26, kCentre);
    // The horizontal axis passes ring 8 by 5 pixels on both sides: 26 * 8 + 5 = 213, and 238 - 213
    // = 25. The vertical one does the same from the flat edge, 180 + 5 = 185.
    EXPECT_EQ(study[0], QLine(25, 207, 451, 207));
    EXPECT_EQ(study[1], QLine(238, 22, 238, 392));
    // Ring 9 has a radius of 9 * 26 = 234, so the end is 117 to the side and 0.866 * 234 = 203
    // pixels up. The next axis is its mirror image.
    EXPECT_EQ(study[2], QLine(355, 4, 121, 410));
    EXPECT_EQ(study[3], QLine(121, 4, 355, 410));
    // The last two axes run through the middles of ring 9's slanted edges, so they end nearer to
    // the centre than the two before them.
    EXPECT_EQ(study[4].p1(), QPoint(413, 106));
    EXPECT_EQ(study[5].p2(), QPoint(413, 308));
    // Time, two rings of 78: a few pixels beyond ring 2.
    const std::array<QLine, 6> time = axes(Variant::Time, 2, 78, kCentre);
    // The reach is again 5 pixels past the outermost ring: 2 * 78 + 5 = 161 to either side of 238.
    EXPECT_EQ(time[0], QLine(77, 207, 399, 207));
    EXPECT_EQ(time[1], QLine(238, 67, 238, 347));
    EXPECT_EQ(time[2], QLine(321, 68, 155, 346));
    EXPECT_EQ(time[3], QLine(155, 68, 321, 346));
    EXPECT_EQ(time[4], QLine(359, 137, 117, 277));
    EXPECT_EQ(time[5], QLine(117, 137, 359, 277));
}

TEST(HexagonFigureModel, RingsThenAxesInTheirColours) {
    const HexagonFigure figure = hexagonFigure(Variant::Time, 1, kCentre);
    EXPECT_EQ(figure.spacing, 156);
    ASSERT_EQ(figure.shapes.size(), 1u + 6u);
    // The outline starts at corner 2, runs clockwise on the screen and repeats its first point, so
    // six corners need seven points to close the line.
    const QPolygon ring{{160, 72},  {316, 72}, {394, 207}, {316, 342},
                        {160, 342}, {82, 207}, {160, 72}};
    EXPECT_EQ(figure.shapes[0].points, ring);
    EXPECT_EQ(figure.shapes[0].colour, kRingGrey);
    // Index 0 is the single ring, which leaves indexes 1 to 6 for the axes.
    for (int a = 1; a <= 6; ++a) EXPECT_EQ(figure.shapes[a].colour, colors::clYellow);
}

TEST(HexagonFigureModel, NodeLabelsAreRedOnlyInTheTimeFigures) {
    const HexagonFigure time = hexagonFigure(Variant::Time, 3, kCentre);
    std::vector<int> red;
    for (const FigureLabel& label : time.labels) {
        EXPECT_EQ(label.fontHeight, 10);
        EXPECT_EQ(label.text, QString::number(label.number));
        EXPECT_TRUE(label.tooltip.isEmpty());
        EXPECT_FALSE(label.showTooltip);
        if (label.colour == colors::clRed) red.push_back(label.number);
    }
    // These are the nodes of three rings: all of rings 1 and 2, and the corners of ring 3.
    std::vector<int> expected = range(1, 18);
    for (int m : range(21, 36, 3)) expected.push_back(m);
    EXPECT_EQ(red, expected);

    const HexagonFigure study = hexagonFigure(Variant::Study, 8, kCentre);
    // The study figure also contains nodes, but colour does not mark them there.
    EXPECT_TRUE(std::all_of(study.labels.begin(), study.labels.end(),
                            [](const FigureLabel& l) { return l.colour == colors::clBlack; }));
}

TEST(HexagonFigureModel, ThirtyRingsHoldAllNumbers) {
    const HexagonFigure figure = hexagonFigure(Variant::Study, 30, kCentre);
    // Thirty rings hold 3 * 30 * 31 = 2790 numbers, and the 12 outer labels come on top.
    EXPECT_EQ(figure.labels.size(), 2790u + 12u);
    std::set<int> numbers;
    // The set keeps one copy of each number, so the 12 zeros count once and a repeated or missing
    // ring number would change the size.
    for (const FigureLabel& label : figure.labels) numbers.insert(label.number);
    EXPECT_EQ(numbers.size(), 2791u);  // 1 .. 2790 and the outer labels' 0
    EXPECT_EQ(figure.labels[2789].number, 2790);
}

TEST(FigureShapes, PaintedRingsAndCirclesCoverTheirPixels) {
    QImage image(482, 420, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it needs a known background before the white checks
    // below can mean anything.
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        paintFigureShapes(painter, {circleShape(QPoint(241, 210), 156, kRingGrey),
                                    lineShape(QLine(10, 10, 40, 10), colors::clYellow)});
    }
    // Figure colours have to be converted to QRgb before they can be compared with what pixel()
    // returns.
    const QRgb grey = tColorRgb(kRingGrey);
    // The bounding box (85, 54) .. (397, 366) holds its right and bottom edges outside.
    EXPECT_EQ(image.pixel(85, 210), grey);
    EXPECT_EQ(image.pixel(396, 210), grey);
    // With radius 156 the box is 312 pixels wide from 85, so its last painted column is 396 and
    // 397 must stay white. The rows behave alike, with 365 painted and 366 white.
    EXPECT_EQ(image.pixel(397, 210), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(241, 54), grey);
    EXPECT_EQ(image.pixel(241, 365), grey);
    EXPECT_EQ(image.pixel(241, 366), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(25, 10), tColorRgb(colors::clYellow));
}

}  // namespace
