/*
 * Checks which numbers of a ring figure light up when one is selected, and the turn each is
 * labelled with. The same RingSelection runs on two figures, the square spiral with 8 cells per
 * ring step and the hexagon with 6. A selection is built from a figure and a number; highlights,
 * relatives, rayNumber and turnTextOf then read from it. Tables with hand-computed numbers come
 * first, followed by sweeps over whole figures that test the rounding against plain geometry. A
 * direction that falls halfway between two numbers goes to the clockwise one throughout.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "core/base/AppError.h"
#include "core/figures/RingSelection.h"
#include "core/figures/SquareSpiral.h"
#include "core/hexagon/HexagonFigure.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

// Highlights print as number, role and turn when a case fails.
inline void PrintTo(const RingSelection::Highlight& mark, std::ostream* out) {
    // Indexed by the value of mark.role, so the names must stay in the order of the enumerators.
    const char* roles[] = {"selected", "ray", "relative"};
    *out << mark.n << ' ' << roles[int(mark.role)] << ' ' << mark.turn.toStdString();
}

namespace {

using Role = RingSelection::Role;
using Marks = std::vector<RingSelection::Highlight>;

constexpr Role kSelected = Role::Selected;
constexpr Role kRay = Role::Ray;
constexpr Role kRelative = Role::Relative;

// A run chart of `rings` rings (0 .. rings - 1) and a hexagon of `rings` rings (1 .. rings).
RingFigure chart(int rings) {
    return spiralRingFigure(rings);
}
RingFigure hexagonOf(int rings) {
    return hexagon::ringFigure(rings);
}

// The marks are compared in order: the selected number, the ray from the inner rings outward, the
// turns of 90, 180 and 270 degrees on the same ring, then one ring in and one ring out.
// Neighbouring rings appear only as relatives, so ray marks start two rings away. Their turn is
// 360 degrees per ring: from 11 on ring 2 to 53 on ring 4 is +720.
TEST(RingSelection, HighlightsTheRayAndTheTurnRelativesWithTheirTurns) {
    struct Case {
        const char* what;
        RingFigure figure;
        std::int64_t selected;
        // The selected number carries an empty turn. A relative whose ring does not exist is left
        // out rather than marked empty.
        Marks marks;
    };
    // A spiral ring r is cut into 8r steps and a hexagon ring i into 6i, both counted
    // counter-clockwise from 0 degrees. Number 131 is step 5 of 42 on ring 7, about 42.9 degrees.
    // On ring 6, with steps of 10 degrees, that is 4.29, so step 4 and number 94; on ring 8, with
    // steps of 7.5 degrees, it is 5.71, so step 6 and number 174.
    const Case cases[] = {
        {"the spiral's centre has no direction", chart(5), 1, {{1, kSelected, {}}}},
        // Cell 11 lies right of the centre: its ray is the horizontal axis.
        {"a cross cell of the spiral",
         chart(5),
         11,
         {{11, kSelected, {}},
          {53, kRay, u"+720°"_s},
          {15, kRelative, u"+90°"_s},
          {19, kRelative, u"+180°"_s},
          {23, kRelative, u"+270°"_s},
          {2, kRelative, u"−360°"_s},
          {28, kRelative, u"+360°"_s}}},
        {"ring 1 has no ring within",
         chart(5),
         2,
         {{2, kSelected, {}},
          {28, kRay, u"+720°"_s},
          {53, kRay, u"+1080°"_s},
          {4, kRelative, u"+90°"_s},
          {6, kRelative, u"+180°"_s},
          {8, kRelative, u"+270°"_s},
          {11, kRelative, u"+360°"_s}}},
        {"a corner turns to the corners",
         chart(5),
         13,
         {{13, kSelected, {}},
          {57, kRay, u"+720°"_s},
          {17, kRelative, u"+90°"_s},
          {21, kRelative, u"+180°"_s},
          {25, kRelative, u"+270°"_s},
          {3, kRelative, u"−360°"_s},
          {31, kRelative, u"+360°"_s}}},
        // Cell 12 at 22.5 degrees: halfway between 2 and 3 on ring 1, between
        // (3, 1) and (3, 2) on ring 3; on ring 4 it meets (4, 2).
        {"off the spiral's cross, halfway cells go clockwise",
         chart(5),
         12,
         {{12, kSelected, {}},
          {55, kRay, u"+720°"_s},
          {16, kRelative, u"+90°"_s},
          {20, kRelative, u"+180°"_s},
          {24, kRelative, u"+270°"_s},
          {2, kRelative, u"−360°"_s},
          {29, kRelative, u"+360°"_s}}},
        {"the chart's outermost ring has no ring without",
         chart(3),
         12,
         {{12, kSelected, {}},
          {16, kRelative, u"+90°"_s},
          {20, kRelative, u"+180°"_s},
          {24, kRelative, u"+270°"_s},
          {2, kRelative, u"−360°"_s}}},
        // Number 8 lies at 60 degrees on ring 2: the corners of every ring.
        {"a corner of the hexagon",
         hexagonOf(8),
         8,
         {{8, kSelected, {}},
          {40, kRay, u"+720°"_s},
          {65, kRay, u"+1080°"_s},
          {96, kRay, u"+1440°"_s},
          {133, kRay, u"+1800°"_s},
          {176, kRay, u"+2160°"_s},
          {11, kRelative, u"+90°"_s},
          {14, kRelative, u"+180°"_s},
          {17, kRelative, u"+270°"_s},
          {1, kRelative, u"−360°"_s},
          {21, kRelative, u"+360°"_s}}},
        // 150 and 330 degrees lie halfway between two numbers of ring 1.
        {"the hexagon's ring 1 has no ring within",
         hexagonOf(8),
         1,
         {{1, kSelected, {}},
          {21, kRay, u"+720°"_s},
          {40, kRay, u"+1080°"_s},
          {65, kRay, u"+1440°"_s},
          {96, kRay, u"+1800°"_s},
          {133, kRay, u"+2160°"_s},
          {176, kRay, u"+2520°"_s},
          {2, kRelative, u"+90°"_s},
          {4, kRelative, u"+180°"_s},
          {5, kRelative, u"+270°"_s},
          {8, kRelative, u"+360°"_s}}},
        {"the hexagon's outermost ring has no ring without",
         hexagonOf(2),
         8,
         {{8, kSelected, {}},
          {11, kRelative, u"+90°"_s},
          {14, kRelative, u"+180°"_s},
          {17, kRelative, u"+270°"_s},
          {1, kRelative, u"−360°"_s}}},
        {"a 30-degree node",
         hexagonOf(3),
         7,
         {{7, kSelected, {}},
          {10, kRelative, u"+90°"_s},
          {13, kRelative, u"+180°"_s},
          {16, kRelative, u"+270°"_s},
          {6, kRelative, u"−360°"_s},
          {19, kRelative, u"+360°"_s}}},
        // Ring 7 has 42 numbers: a quarter turn is 10.5 steps, so 131 (position
        // 5) turns to halfway between positions 15 and 16, 132 to between 16
        // and 17; the clockwise ones are 141 and 142. Three quarters are 31.5.
        {"an odd ring's quarter turns halfway take the clockwise number, from 131",
         hexagonOf(8),
         131,
         {{131, kSelected, {}},
          {1, kRay, u"−2160°"_s},
          {7, kRay, u"−1800°"_s},
          {20, kRay, u"−1440°"_s},
          {39, kRay, u"−1080°"_s},
          {64, kRay, u"−720°"_s},
          {141, kRelative, u"+90°"_s},
          {152, kRelative, u"+180°"_s},
          {162, kRelative, u"+270°"_s},
          {94, kRelative, u"−360°"_s},
          {174, kRelative, u"+360°"_s}}},
        {"an odd ring's quarter turns halfway take the clockwise number, from 132",
         hexagonOf(8),
         132,
         {{132, kSelected, {}},
          {1, kRay, u"−2160°"_s},
          {8, kRay, u"−1800°"_s},
          {21, kRay, u"−1440°"_s},
          {39, kRay, u"−1080°"_s},
          {64, kRay, u"−720°"_s},
          {142, kRelative, u"+90°"_s},
          {153, kRelative, u"+180°"_s},
          {163, kRelative, u"+270°"_s},
          {95, kRelative, u"−360°"_s},
          {175, kRelative, u"+360°"_s}}},
        // 5 at 300 degrees: +90 is halfway between 6 (0) and 1 (60), +270
        // halfway between 3 (180) and 4 (240).
        {"a halfway across the ring's end takes its last number",
         hexagonOf(2),
         5,
         {{5, kSelected, {}},
          {6, kRelative, u"+90°"_s},
          {2, kRelative, u"+180°"_s},
          {3, kRelative, u"+270°"_s},
          {16, kRelative, u"+360°"_s}}},
    };
    // Without arguments highlights covers all rings of the figure.
    for (const Case& c : cases)
        EXPECT_EQ(RingSelection(c.figure, c.selected).highlights(), c.marks) << c.what;
}

// Directions whose angle in degrees has no exact binary value (45 · 45/14 and
// 60/14) meet ring 7 exactly halfway between two numbers: the clockwise one.
TEST(RingSelection, ARayHalfwayOnAnInnerRingGoesClockwise) {
    struct Row {
        const char* what;
        RingFigure figure;
        std::int64_t selected;
        std::int64_t ring;
        std::int64_t rayNumber;
    };
    // Cell 788 is step 45 of ring 14, which is step 22.5 on ring 7: the clockwise choice is step
    // 22, number 198. Number 547 is step 1 of ring 14, so 0.5 on ring 7: the clockwise choice is
    // step 0, which holds the ring's last number, 168. An angle rounded in binary could tip either
    // one to the wrong side. On its own ring the ray must give back the selected number itself.
    const Row rows[] = {
        {"the spiral's (-14, 11) meets (-7, 6), not (-7, 5)", chart(15), 788, 7, 198},
        {"the spiral's (-14, 11) on its own ring", chart(15), 788, 14, 788},
        {"the hexagon's first of ring 14 meets the last of ring 7", hexagonOf(14), 547, 7, 168},
        {"the hexagon's first of ring 14 on its own ring", hexagonOf(14), 547, 14, 547},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RingSelection(row.figure, row.selected).rayNumber(row.ring), row.rayNumber)
            << row.what;
}

TEST(RingSelection, TooltipsNameTheTurnOfEveryHighlightedNumberOnly) {
    struct Row {
        const char* what;
        RingFigure figure;
        std::int64_t selected;
        std::int64_t n;
        QString turn;
    };
    // An empty turn means no tooltip text. That holds for the selected number too, although it is
    // highlighted.
    const Row rows[] = {
        {"a ray cell two rings out", chart(5), 11, 53, u"+720°"_s},
        {"a quarter turn", chart(5), 11, 15, u"+90°"_s},
        {"one ring in", chart(5), 11, 2, u"−360°"_s},
        {"one ring out", chart(5), 11, 28, u"+360°"_s},
        {"the selected cell itself", chart(5), 11, 11, {}},
        {"a cell off the ray", chart(5), 11, 12, {}},
        {"the centre, on no ray", chart(5), 11, 1, {}},
        {"nothing turns from the centre", chart(5), 1, 2, {}},
        {"the clockwise halfway number", hexagonOf(8), 131, 141, u"+90°"_s},
        {"the other halfway number", hexagonOf(8), 131, 142, {}},
        {"its neighbour's quarter turn", hexagonOf(8), 132, 142, u"+90°"_s},
        {"a ray number rings within", hexagonOf(8), 131, 1, u"−2160°"_s},
        {"a number of ring 1 off the ray", hexagonOf(8), 131, 2, {}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(RingSelection(row.figure, row.selected).turnTextOf(row.n), row.turn) << row.what;
    EXPECT_EQ(turnText(90), u"+90°"_s);
    // The minus is the character U+2212, not the ASCII hyphen, here and in the tables above.
    EXPECT_EQ(turnText(-360), u"−360°"_s);
}

TEST(RingSelection, ARangeOfRingsKeepsTheRayCellsOnItAndEveryRelative) {
    // Cell 11 is on ring 2 and the chart has rings 0 to 4, so 53 on ring 4 is its only ray cell.
    const RingSelection selection(chart(5), 11);
    const Marks relatives = {{15, kRelative, u"+90°"_s},
                             {19, kRelative, u"+180°"_s},
                             {23, kRelative, u"+270°"_s},
                             {2, kRelative, u"−360°"_s},
                             {28, kRelative, u"+360°"_s}};
    Marks outer = {{11, kSelected, {}}, {53, kRay, u"+720°"_s}};
    outer.insert(outer.end(), relatives.begin(), relatives.end());
    Marks inner = {{11, kSelected, {}}};
    inner.insert(inner.end(), relatives.begin(), relatives.end());
    // The range filters ray cells alone: ring 2 lies outside 4 to 100, yet the selected cell and
    // its relatives stay. An upper bound past the last ring is accepted.
    EXPECT_EQ(selection.highlights(4, 100), outer);
    EXPECT_EQ(selection.highlights(1, 3), inner);
    // A range that starts below ring 0 and ends at the centre is accepted as well and just holds
    // no ray cell.
    EXPECT_EQ(selection.highlights(-5, 0), inner);
}

// Neighbours on a ring turn to neighbours: a halfway between two numbers never
// sends two numbers to the same one.
TEST(RingSelection, NeighboursOnARingTurnToNeighbours) {
    // Compares each number with the next one on its ring: after the same turn the two must again
    // be one step apart. Rounding halves to even would break this. On the hexagon's ring 7, steps
    // 5 and 6 turn by 10.5 to 15.5 and 16.5, and both would land on 16.
    const auto check = [](const RingFigure& figure, const char* what) {
        // Starts at ring 1, since the spiral's ring 0 is the centre alone, which has no turns.
        for (std::int64_t ring = 1; ring <= figure.lastRing; ++ring) {
            const std::int64_t count = figure.stepsPerRing * ring;
            for (std::int64_t step = 0; step < count; ++step) {
                const RingSelection here(figure, figure.numberAt({ring, step}));
                // The remainder makes the step after the last one step 0 of the same ring.
                const RingSelection next(figure, figure.numberAt({ring, (step + 1) % count}));
                // The first three relatives are the turns that stay on the ring. Those after them
                // change ring and may be absent.
                for (std::size_t t = 0; t < 3; ++t) {
                    const TurnPlace turned = figure.placeOf(here.relatives()[t].n);
                    EXPECT_EQ(figure.placeOf(next.relatives()[t].n),
                              (TurnPlace{ring, (turned.step + 1) % count}))
                        << what << ", ring " << ring << ", step " << step << ", turn " << t;
                }
            }
        }
    };
    check(hexagonOf(hexagon::kMaxRings), "hexagon");
    check(chart(21), "spiral");
}

// Half a turn is the mirror through the centre: position k + 3i on the ring.
TEST(RingSelection, HalfATurnOnTheHexagonIsTheMirrorThroughTheCentre) {
    for (int m = 1; m <= hexagon::numberCount(hexagon::kMaxRings); ++m) {
        const hexagon::RingPlace place = hexagon::placeOf(m);
        const std::int64_t i = place.ring;
        // Numbers up to 3i(i - 1) belong to the rings within, and positions run from 1 to 6i,
        // hence the - 1 before the remainder and the + 1 after it. For 131, i = 7 and the position
        // is 5: 126 + (5 + 21 - 1) % 42 + 1 = 152.
        const std::int64_t mirror = 3 * i * (i - 1) + (place.position + 3 * i - 1) % (6 * i) + 1;
        const std::vector<TurnRelative> relatives =
            RingSelection(hexagonOf(hexagon::kMaxRings), m).relatives();
        // Guards the index below: a shorter list ends the test instead of being read past its end.
        ASSERT_GE(relatives.size(), 2u) << m;
        EXPECT_EQ(relatives[1].n, mirror) << m;
        EXPECT_EQ(relatives[1].degrees, 180) << m;
    }
}

// A quarter turn on its ring is the cell's offset turned by 90 degrees about the
// centre, half a turn its mirror through the centre.
TEST(RingSelection, TurnsOnTheSpiralsRingAreRotationsOfTheOffset) {
    // Starts at 2 because number 1 is the centre, which has no relatives.
    for (std::int64_t n = 2; n <= spiralCellCount(21); ++n) {
        const SpiralOffset at = spiralOffset(n);
        const std::vector<TurnRelative> relatives = RingSelection(chart(21), n).relatives();
        ASSERT_GE(relatives.size(), 3u) << n;
        // With y growing upward, (dx, dy) turned counter-clockwise by 90 degrees is (-dy, dx):
        // cell 12 at (2, 1) goes to (-1, 2), cell 16. A quarter of the 8r cells is 2r whole steps,
        // so nothing is rounded here.
        EXPECT_EQ(spiralOffset(relatives[0].n), (SpiralOffset{-at.dy, at.dx})) << n;
        EXPECT_EQ(spiralOffset(relatives[1].n), (SpiralOffset{-at.dx, -at.dy})) << n;
        EXPECT_EQ(spiralOffset(relatives[2].n), (SpiralOffset{at.dy, -at.dx})) << n;
    }
}

TEST(RingSelection, RefusesWhatIsNoNumberOrNoRayCell) {
    EXPECT_THROW(RingSelection(chart(5), 0), AppError);
    EXPECT_THROW(RingSelection(hexagonOf(8), 0), AppError);
    // The centre itself can be selected, as the first table shows; only asking for its ray is
    // refused.
    EXPECT_THROW(RingSelection(chart(5), 1).rayNumber(1), AppError) << "the centre has no ray";
    const RingSelection selection(chart(5), 11);
    // Ring 0 is refused although the chart has it, because the centre lies on no ray.
    EXPECT_THROW(selection.rayNumber(0), AppError);
    EXPECT_THROW(selection.rayNumber(5), AppError) << "rings 0 .. 4 only";
    // The outermost ring is still allowed, so the limit sits between 4 and 5.
    EXPECT_EQ(selection.rayNumber(4), 53);
}

}  // namespace
