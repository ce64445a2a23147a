/*
 * Checks the numbered wheel figure, its tooltips and table text, and the tool that draws a line
 * from two clicks. The geometry tests compare whole pixels around one fixed centre, so a change in
 * rounding shows up at once. A figure keeps a fixed order that the tests index by: spokes before
 * rings among the shapes, numbers before dates among the labels. Tooltips are laid over the number
 * labels afterwards, and the line tool stands alone with its own small state.
 */
#include <gtest/gtest.h>

#include "support/Printers.h"

#include "core/wheel/TwoClickLine.h"
#include "core/wheel/WheelFigure.h"

namespace {

using namespace wheel;
using namespace Qt::StringLiterals;

// pb2 at its design size, 482 x 420.
const QPoint kCentre(241, 210);

// Up to three wheels share a radius of 156 evenly, so three stand 52 apart. From four on the
// spacing is 20 and wheel j has the radius 20 · (j + 1), which gives 620 for the thirtieth.
TEST(WheelGeometry, SpacingAndRadii) {
    struct Row {
        int wheels;
        std::vector<int> radii;
    };
    const Row rows[] = {
        {1, {156}},
        {2, {78, 156}},
        {3, {52, 104, 156}},
        {4, {40, 60, 80, 100}},
        {5, {40, 60, 80, 100, 120}},
    };
    for (const Row& row : rows) {
        std::vector<int> radii;
        for (int j = 1; j <= row.wheels; ++j) radii.push_back(radiusOf(j, row.wheels));
        EXPECT_EQ(radii, row.radii) << row.wheels << " wheels";
        EXPECT_EQ(outerRadius(row.wheels), row.radii.back());
    }
    EXPECT_EQ(spacingOf(30), 20);
    EXPECT_EQ(outerRadius(30), 620);

    const WheelFigure four = wheelFigure(4, kCentre);
    // Twelve spokes come first, so the rings start at index 12; the innermost has radius 40 and
    // hence a box 80 wide.
    ASSERT_EQ(four.shapes.size(), 12u + 4u);
    EXPECT_EQ(four.shapes[12].kind, FigureShape::Kind::Ellipse);
    EXPECT_EQ(four.shapes[12].bounds, QRect(201, 170, 80, 80));
    EXPECT_EQ(four.shapes[15].bounds, QRect(141, 110, 200, 200));
    EXPECT_EQ(four.shapes[15].colour, kRingGrey);
    EXPECT_EQ(four.shapes[0].colour, colors::clYellow);
}

// Spokes are full diameters 15 degrees apart, starting with the horizontal one. For one wheel they
// reach 161 pixels from the centre, hence x from 80 to 402 around 241.
TEST(WheelGeometry, Spokes) {
    const std::array<QLine, 12> one = spokes(1, kCentre);
    EXPECT_EQ(one[0], QLine(80, 210, 402, 210));
    EXPECT_EQ(one[1], QLine(397, 168, 85, 252));
    EXPECT_EQ(one[2], QLine(380, 129, 102, 291));  // ends at 0.866 (R + 30)
    EXPECT_EQ(one[6], QLine(241, 49, 241, 371));
    EXPECT_EQ(one[11], QLine(85, 168, 397, 252));
}

// The places 1, 6 and 12 of a wheel are red and repeat every 24 numbers, as 25, 30 and 36 on the
// second.
TEST(WheelGeometry, RedNumbers) {
    auto redOf = [](int wheels) {
        std::vector<int> red;
        // Dates can be red as well; their number 0 keeps them out.
        for (const FigureLabel& label : wheelFigure(wheels, kCentre).labels)
            if (label.number != 0 && label.colour == colors::clRed) red.push_back(label.number);
        return red;
    };
    EXPECT_EQ(redOf(1), (std::vector<int>{1, 6, 12}));
    EXPECT_EQ(redOf(4), (std::vector<int>{1, 6, 12, 25, 30, 36, 49, 54, 60, 73, 78, 84}));
    EXPECT_EQ(redOf(2), (std::vector<int>{1, 6, 12, 25, 30, 36}));
}

TEST(WheelGeometry, NumberLabelPositions) {
    struct Row {
        const char* what;
        int wheels;
        int number;
        QPoint topLeft;
    };
    // Number m stands at (m − 0.5) · 15 degrees within its wheel, and each corner is written as
    // base point plus shift. For 1 on radius 156, 241 + 156 · cos 7.5° gives 396 and 210 − 156 ·
    // sin 7.5° gives 190.
    const Row rows[] = {
        // One wheel of 156; base points by the true cosine and sine.
        {"1 at 7.5 degrees", 1, 1, {396 - 6, 190 - 5}},
        {"6 at 82.5 degrees", 1, 6, {261 - 3, 55 + 2}},
        {"10 at 142.5 degrees sits on its base point", 1, 10, {117, 115}},
        {"12 moves one pixel, not by digits", 1, 12, {86 + 1, 190 - 2}},
        {"13", 1, 13, {86 + 1, 230 - 4}},
        {"14 by the two digits of 13", 1, 14, {97 + 2, 270 - 6}},
        {"24", 1, 24, {396 - 12, 230 - 8}},
        {"25 opens wheel 2 at radius 60", 4, 25, {300 - 12, 202 - 5}},
        {"100 moves by the two digits of 99", 5, 100, {314 - 6, 115}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(numberLabelPosition(row.number, row.wheels, kCentre), row.topLeft) << row.what;
        const WheelFigure figure = wheelFigure(row.wheels, kCentre);
        // Labels are stored in number order, so number n is at index n − 1.
        EXPECT_EQ(figure.labels[row.number - 1].position, row.topLeft) << row.what;
        EXPECT_EQ(figure.labels[row.number - 1].text, QString::number(row.number));
    }
}

TEST(WheelGeometry, SolarTerms) {
    const WheelFigure one = wheelFigure(1, kCentre);
    ASSERT_EQ(one.labels.size(), 24u + 24u);
    struct Row {
        int index;
        const char* text;
        QPoint topLeft;
        bool red;
    };
    // Index 0 is on the right, 6 at the top, 12 on the left and 18 at the bottom. A corner of (0,
    // 0) marks a row whose position is not compared.
    const Row rows[] = {
        {0, "21/3", {397 + 4, 210 - 6}, true},   {5, "5/6", {0, 0}, true},
        {6, "21/6", {241 - 10, 54 - 13}, false}, {12, "22/9", {85 - 28, 210 - 5}, true},
        {18, "21/12", {241 - 15, 366}, false},   {23, "5/3", {0, 0}, false},
    };
    for (const Row& row : rows) {
        const FigureLabel& label = one.labels[24 + row.index];
        EXPECT_EQ(label.text, QString::fromUtf8(row.text));
        if (row.topLeft != QPoint(0, 0)) {
            EXPECT_EQ(label.position, row.topLeft) << row.text;
        }
        EXPECT_EQ(label.colour, row.red ? colors::clRed : colors::clBlack) << row.text;
        EXPECT_EQ(label.fontHeight, 12);
        EXPECT_EQ(label.number, 0);
    }
    // Four wheels: the dates stand at radius 100.
    EXPECT_EQ(solarTermPositions(4, kCentre)[0], QPoint(341 + 4, 210 - 6));
    EXPECT_EQ(solarTermPositions(4, kCentre)[12], QPoint(141 - 28, 210 - 5));
}

QString wheelFile(int wheels, int start, bool falling) {
    return tableFileText(wheelTips(wheels, start, falling));
}

// Cell m holds start + m, or start − m when falling. Each line ends in a carriage return and line
// feed, the last included, so four wheels give 96 line ends.
TEST(WheelTable, Examples) {
    QString rising;
    for (int m = 1; m <= 24; ++m) rising += u"%1=%2\r\n"_s.arg(m).arg(2023 + m);
    EXPECT_EQ(wheelFile(1, 2023, false), rising);
    EXPECT_TRUE(rising.startsWith(u"1=2024\r\n"_s));
    EXPECT_TRUE(rising.endsWith(u"24=2047\r\n"_s));

    const QString four = wheelFile(4, 0, true);
    EXPECT_EQ(four.count(u"\r\n"_s), 96);
    EXPECT_TRUE(four.startsWith(u"1=-1\r\n2=-2\r\n"_s));
    EXPECT_TRUE(four.endsWith(u"96=-96\r\n"_s));
}

TEST(WheelTable, TooltipsOnTheNumbersOnly) {
    WheelFigure figure = wheelFigure(1, kCentre);
    // The number count limits the tips to the first 24 labels; index 24 is already the first date
    // and must stay without one.
    applyTips(figure.labels, numberCount(1), wheelTips(1, 2023, false));
    EXPECT_EQ(figure.labels[0].tooltip, u"2024"_s);
    EXPECT_EQ(figure.labels[23].tooltip, u"2047"_s);
    EXPECT_TRUE(figure.labels[23].showTooltip);
    EXPECT_TRUE(figure.labels[24].tooltip.isEmpty());
    EXPECT_FALSE(figure.labels[24].showTooltip);
}

// In line mode a click either records a start or completes a segment and clears the start, so
// segments are not chained together.
TEST(TwoClickLine, ClicksPairUpIntoSegments) {
    TwoClickLine line;
    EXPECT_EQ(line.press({10, 10}), std::nullopt) << "line mode is off at start";
    EXPECT_FALSE(line.startPending());

    line.setLineMode(true);
    EXPECT_EQ(line.press({10, 20}), std::nullopt);
    EXPECT_EQ(line.press({30, 40}), QLine(10, 20, 30, 40));
    EXPECT_EQ(line.press({50, 60}), std::nullopt) << "a third click only records";
    EXPECT_TRUE(line.startPending());

    // A start recorded before the mode goes off is completed after it comes back.
    line.setLineMode(false);
    // With the mode off this click neither completes nor replaces the recorded start, as the
    // segment from (50, 60) below shows.
    EXPECT_EQ(line.press({1, 1}), std::nullopt);
    line.setLineMode(true);
    EXPECT_EQ(line.press({70, 80}), QLine(50, 60, 70, 80));
}

}  // namespace
