/*
 * Pins the geometry and the defaults of the drawing tools with expectations worked out by hand.
 * The main path is a drag: its two defining points, packed in a QLine, go through toolOutline, and
 * the Outline that comes back is compared as separate lists of lines, rectangles and ellipses.
 * Arrow heads, the picture centre and the star's slanted lines have tests of their own, as each
 * rounds differently: toward zero, halves to even, and to the nearest pixel. The rest covers which
 * points define a drag, the name a picture is saved under, the pen values and a fresh session.
 */
#include <gtest/gtest.h>

#include "core/base/Rounding.h"
#include "core/figures/DrawingSession.h"
#include "core/figures/LineTools.h"
#include "support/Printers.h"

// Shapes print as their points when a case fails.
inline void PrintTo(const QLine& line, std::ostream* out) {
    *out << "(" << line.x1() << "," << line.y1() << ")-(" << line.x2() << "," << line.y2() << ")";
}
// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads must stand in the
// namespace of the Qt shapes, the global one. Inside the anonymous namespace below they would not
// be found.
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << "[" << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height()
         << "]";
}
inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << "(" << point.x() << "," << point.y() << ")";
}

using namespace drawing;
using namespace Qt::StringLiterals;

namespace {

// Leaves the rectangles and ellipses empty, so a case built with it also demands that the tool
// adds neither.
Outline lines(std::vector<QLine> lines) {
    Outline outline;
    outline.lines = std::move(lines);
    return outline;
}

TEST(LineToolShapes, EachToolDrawsItsOutlineForAFixedDrag) {
    const QPoint c(100, 100);
    Outline rectangle;
    // The width is the plain difference 50 - 20 = 30. A QRect built from two corner points counts
    // both ends and would be 31 wide.
    rectangle.rectangles = {QRect(20, 10, 30, 30)};
    Outline ellipse;
    ellipse.ellipses = {QRect(20, 10, 30, 30)};
    struct Case {
        const char* name;
        std::uint8_t mode;
        // First point the centre or the press point, second point the pointer; the order decides
        // where the strokes start.
        QLine defining;
        bool ray;
        Outline expected;
    };
    // With D = pointer - centre, the line runs from C + D to C - D and its perpendicular from C +
    // (D.y, -D.x) to the point opposite. For the cross D is (30, -20), which gives (80, 70) to
    // (120, 130).
    const Case cases[] = {
        {"line: 50 right of the centre runs to 50 left",
         tool::Line,
         {c, {150, 100}},
         false,
         lines({{{150, 100}, {50, 100}}})},
        {"line with chk3: a ray from the pointer to the centre",
         tool::Line,
         {c, {150, 100}},
         true,
         lines({{{150, 100}, c}})},
        {"line on the centre draws nothing", tool::Line, {c, c}, false, {}},
        {"cross: the line and its perpendicular, chk3 ignored",
         tool::Cross,
         {c, {130, 80}},
         true,
         lines({{{130, 80}, {70, 120}}, {{80, 70}, {120, 130}}})},
        {"star: the cross and the two lines at 45 degrees",
         tool::Star,
         {c, {150, 100}},
         false,
         lines({{{150, 100}, {50, 100}},
                {{100, 50}, {100, 150}},
                {{135, 65}, {65, 135}},
                {{135, 135}, {65, 65}}})},
        {"arrow: shaft and two head strokes cut toward zero",
         tool::Arrow,
         {{10, 10}, {40, 50}},
         false,
         lines({{{10, 10}, {40, 50}}, {{40, 50}, {29, 44}}, {{40, 50}, {37, 37}}})},
        {"arrow back to its start draws nothing", tool::Arrow, {{10, 10}, {10, 10}}, false, {}},
        {"rectangle dragged left and up", tool::Rectangle, {{50, 40}, {20, 10}}, false, rectangle},
        {"ellipse dragged left and up", tool::Ellipse, {{50, 40}, {20, 10}}, false, ellipse},
        {"ellipse dragged right and down", tool::Ellipse, {{20, 10}, {50, 40}}, false, ellipse},
        {"no tool draws nothing", tool::None, {c, {150, 100}}, false, {}},
    };
    for (const Case& k : cases) {
        const Outline got = toolOutline(k.mode, k.defining, k.ray);
        // QLine compares its first and second point in order, so the direction and the sequence of
        // the strokes count too.
        EXPECT_EQ(got.lines, k.expected.lines) << k.name;
        EXPECT_EQ(got.rectangles, k.expected.rectangles) << k.name;
        EXPECT_EQ(got.ellipses, k.expected.ellipses) << k.name;
    }
}

// The expected ends lie 11 back from the tip along the shaft and 5.5 to either side. For the shaft
// of length 50 from (10, 10) to (40, 50), 11 back is (33.4, 41.2).
TEST(LineToolShapes, ArrowHeadPointsAreCutTowardZeroNotRounded) {
    // (29, 44.5) and (37.8, 37.9): rounding would give (29, 44) and (38, 38).
    const auto head = arrowHead({10, 10}, {40, 50});
    // Ends the test if there is no head, before the result is dereferenced.
    ASSERT_TRUE(head);
    EXPECT_EQ((*head)[0], QPoint(29, 44));
    EXPECT_EQ((*head)[1], QPoint(37, 37));
    // At the picture's top edge the head reaches y = -5.5 and 5.5: toward
    // zero gives -5 (not the floor -6).
    const auto edge = arrowHead({20, 0}, {0, 0});
    ASSERT_TRUE(edge);
    EXPECT_EQ((*edge)[0], QPoint(11, -5));
    EXPECT_EQ((*edge)[1], QPoint(11, 5));
    EXPECT_FALSE(arrowHead({7, 7}, {7, 7}));
}

TEST(LineToolShapes, StarLinesAreRoundedToTheNearestPixel) {
    // Pointer at about 30 degrees, |P - C| = 40.31.
    const QPoint c(200, 200);
    const Outline star = toolOutline(tool::Star, {c, {235, 180}});
    // The indexes below need all four lines; the slanted ones come last.
    ASSERT_EQ(star.lines.size(), 4u);
    // +45 degrees: C + (10.61, -38.89) -> (211, 161); -45: C + (38.89, 10.61) -> (239, 211).
    EXPECT_EQ(star.lines[2], QLine(QPoint(211, 161), QPoint(189, 239)));
    EXPECT_EQ(star.lines[3], QLine(QPoint(239, 211), QPoint(161, 189)));
}

TEST(LineToolShapes, PictureCentreRoundsHalvesToEven) {
    struct Case {
        QSize size;
        QPoint centre;
    };
    const Case cases[] = {
        {{458, 420}, {229, 210}},  // img6
        {{391, 210}, {196, 105}},  // img8: 195.5 goes to 196
        {{393, 211}, {196, 106}},  // 196.5 to 196, 105.5 to 106
    };
    for (const Case& k : cases) EXPECT_EQ(figureCentre(k.size), k.centre) << k.size.width();
}

TEST(LineToolShapes, DefiningPointsStartAtTheCentreOrThePressPoint) {
    const QPoint c(5, 5), press(1, 2), pointer(9, 9);
    // The message casts the mode to int because a std::uint8_t streams as a character.
    for (std::uint8_t mode : {tool::Line, tool::Cross, tool::Star})
        EXPECT_EQ(definingPoints(mode, c, press, pointer), QLine(c, pointer)) << int(mode);
    for (std::uint8_t mode : {tool::Arrow, tool::Rectangle, tool::Ellipse})
        EXPECT_EQ(definingPoints(mode, c, press, pointer), QLine(press, pointer)) << int(mode);
}

TEST(LineToolSave, NamesGetExactlyTheBmpExtension) {
    // Only the part after the last dot of the file name is replaced: dots in a directory name or
    // earlier in the name stay, and a trailing dot is not doubled.
    const std::pair<QString, QString> cases[] = {
        {u"chart.BMP"_s, u"chart.bmp"_s},
        {u"chart"_s, u"chart.bmp"_s},
        {u"chart.bmp"_s, u"chart.bmp"_s},
        {u"chart.txt"_s, u"chart.bmp"_s},
        {u"a.b.Bmp"_s, u"a.b.bmp"_s},
        {u"chart."_s, u"chart.bmp"_s},
        {u"/tmp/v1.2/chart"_s, u"/tmp/v1.2/chart.bmp"_s},
        {u"/tmp/图.片/走势"_s, u"/tmp/图.片/走势.bmp"_s},
    };
    for (const auto& [chosen, written] : cases)
        EXPECT_EQ(bmpSaveName(chosen), written) << chosen.toStdString();
}

TEST(LineToolPens, PenValuesAreThoseOfTheCommands) {
    EXPECT_EQ(LineCR, 12639295u);
    EXPECT_EQ(LineCO, 12606527u);
    EXPECT_EQ(LineCY, 12591935u);
    EXPECT_EQ(LineCg, 12606656u);
    EXPECT_EQ(LineCB, 4185280u);
    const DrawingSession start;
    EXPECT_EQ(start.toolMode, tool::None);
    EXPECT_EQ(start.penWidth, 0);
    EXPECT_FALSE(start.dragActive);
    EXPECT_FALSE(start.lastOutline);
    EXPECT_FALSE(start.rays);
    EXPECT_FALSE(start.figureFrozen());
    EXPECT_EQ(start.snapshotCounter(), 0);
}

}  // namespace
