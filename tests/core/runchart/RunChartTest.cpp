/*
 * Checks the spiral chart of price levels or moments: cell sizes, places, colours, texts, the
 * golden-series highlight, the star lines and the search for visible cells. A chart is built from
 * a specification and an area size; afterwards cells are addressed by number, counted from 1 at
 * the centre outwards ring by ring, or by their offset from the centre. Places and colours are
 * worked out per cell on request, so the largest chart, with about 360 thousand million cells, is
 * tested through the same calls as a small one. Only the highlight changes a chart once it is
 * built.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "core/base/AppError.h"
#include "core/base/Rounding.h"
#include "core/runchart/RunChart.h"
#include "support/Printers.h"

namespace {

// The chart area at the page's first size, whose coordinates the chart's places
// are in; it lies at kRunChartAreaOrigin = (1, 14) in the chart box.
constexpr QSize kArea{458, 420};
const QRect kWholeArea{QPoint(0, 0), kArea};

constexpr TColor kPink = kRunChartStarCellColour;

// The defaults give the small chart used throughout: font 3 makes 11-pixel cells, and 5 rings, the
// centre counting as one, make 9 x 9 = 81 cells.
RunChart priceChart(int rings, int start = 1, int step = 1, int font = 3, bool descending = false,
                    bool noStar = false) {
    return RunChart::price({rings, start, step, font, descending, noStar}, kArea);
}

// rings comes last here, unlike in priceChart, because most time tests vary the unit and interval
// and keep 5 rings.
RunChart timeChart(const DateTime& start, const QString& unit, int interval = 1,
                   bool descending = false, int rings = 5) {
    return RunChart::time({rings, start, interval, unit, 3, descending, false}, kArea);
}

// A cell of ring r off the axes and diagonals (r >= 2): one above the middle of
// the right-hand side.
std::int64_t offAxisCell(std::int64_t r) {
    return spiralNumberAtOffset({r, 1});
}

TEST(RunChartSize, PriceCellsGrowWithHowFarTheLevelsReach) {
    struct Row {
        const char* what;
        int rings, start, font, expected;
    };
    // The width follows start plus cell count: 919 + 81 = 1000 still gives 3f + 2 = 11, while 950
    // + 81 = 1031 gives 4f = 12. Fifty rings have 99 x 99 = 9801 cells, so 199 reaches 10000 and
    // 200 is the first start to pass it.
    const Row rows[] = {
        {"5 rings from 1: 82 <= 1000 gives 3f + 2", 5, 1, 3, 11},
        {"first-start font 6", 5, 1, 6, 20},
        {"start 919 reaches exactly 1000", 5, 919, 3, 11},
        {"start 950 passes 1000: 4f", 5, 950, 3, 12},
        {"50 rings from 199 reach exactly 10000", 50, 199, 3, 12},
        {"50 rings from 200 pass 10000: 5f", 50, 200, 3, 15},
        {"300000 rings at font 14", 300000, 1, 14, 70},
    };
    for (const Row& row : rows)
        EXPECT_EQ(priceChart(row.rings, row.start, 1, row.font).cellSize(), row.expected)
            << row.what;
    // The step does not count.
    EXPECT_EQ(priceChart(5, 1, 1000, 3).cellSize(), 11);
}

TEST(RunChartSize, TimeCellsAreSixFontSizesPlusOne) {
    const DateTime start = DateTime::fromParts(2017, 3, 21);
    // 6 x 3 + 1 = 19 and 6 x 6 + 1 = 37. The ring count plays no part, as the 300000-ring case
    // shows.
    EXPECT_EQ(RunChart::time({5, start, 1, QStringLiteral("天"), 3}, kArea).cellSize(), 19);
    EXPECT_EQ(RunChart::time({5, start, 1, QStringLiteral("天"), 6}, kArea).cellSize(), 37);
    EXPECT_EQ(RunChart::time({300000, start, 1, QStringLiteral("天"), 6}, kArea).cellSize(), 37);
}

TEST(RunChartPlacement, CentreCellAndStarOnTheFirstStartArea) {
    const RunChart chart = priceChart(5);
    EXPECT_EQ(chart.cellCount(), 81);
    // The centre is half the area, 458 / 2 and 420 / 2. The rectangles below are in area
    // coordinates, so the area's origin (1, 14) is taken off the box position: 223 - 1 = 222 and
    // 220 - 14 = 206.
    EXPECT_EQ(chart.centre(), QPoint(229, 210));
    // The centre cell at 229 - 6, 210 - 6 + 16 = 223, 220 in the box.
    EXPECT_EQ(chart.cellRect(1), QRect(222, 206, 11, 11));
    // 2 right of the centre, 3 above it, 9 lower right, 81 the far lower-right corner.
    EXPECT_EQ(chart.cellRect(2), QRect(233, 206, 11, 11));
    EXPECT_EQ(chart.cellRect(3), QRect(233, 195, 11, 11));
    EXPECT_EQ(chart.cellRect(9), QRect(233, 217, 11, 11));
    // Cell 81 lies four cells right and four down, and 4 x 11 = 44.
    EXPECT_EQ(chart.cellRect(81), QRect(222 + 44, 206 + 44, 11, 11));

    // Half-length is rings times cell size, 5 x 11 = 55, so the lines run from 174 to 284 across
    // and 155 to 265 down. The order is horizontal, vertical, then the two diagonals, and the
    // direction of each line counts in the comparison.
    const std::array<QLine, 4> star = chart.starLines();
    EXPECT_EQ(star[0], QLine(174, 210, 284, 210));
    EXPECT_EQ(star[1], QLine(229, 265, 229, 155));
    EXPECT_EQ(star[2], QLine(284, 155, 174, 265));
    EXPECT_EQ(star[3], QLine(174, 155, 284, 265));

    // Font 6: 20 px cells, half-length 100; the centre cell at 219, 216 in the box.
    const RunChart wide = priceChart(5, 1, 1, 6);
    EXPECT_EQ(wide.cellRect(1), QRect(218, 202, 20, 20));
    EXPECT_EQ(wide.starLines()[0], QLine(129, 210, 329, 210));
}

TEST(RunChartPlacement, HalvesRoundToEven) {
    EXPECT_EQ(halfRoundedToEven(11), 6);  // 5.5
    EXPECT_EQ(halfRoundedToEven(13), 6);  // 6.5
    EXPECT_EQ(halfRoundedToEven(19), 10);
    EXPECT_EQ(halfRoundedToEven(37), 18);
    // A time cell of 37 px: half is 18, not 19.
    const RunChart chart =
        RunChart::time({5, DateTime(), 1, QStringLiteral("天"), 6}, QSize(459, 421));
    // An odd area puts the centre on a half as well: 229.5 goes up to 230 and 210.5 down to 210,
    // the even neighbour in both cases.
    EXPECT_EQ(chart.centre(), QPoint(230, 210));
    EXPECT_EQ(chart.cellRect(1), QRect(211, 194, 37, 37));  // 212, 208 in the box
}

TEST(RunChartColours, ByRingAxesAndChartKind) {
    const RunChart price = priceChart(30);
    EXPECT_EQ(price.cellBackground(1), std::nullopt) << "the centre shows the box";
    EXPECT_EQ(price.cellTextColour(1), colors::clRed);
    EXPECT_EQ(price.cellTextColour(2), colors::clWindowText);
    // In ring 1 all eight cells lie on an axis or a diagonal, so the ring colour does not show
    // while the star is marked.
    for (std::int64_t n = 2; n <= 9; ++n) EXPECT_EQ(price.cellBackground(n), kPink) << "ring 1";
    EXPECT_EQ(price.cellBackground(10), colors::clSkyBlue) << "ring 2";
    EXPECT_EQ(price.cellBackground(11), kPink) << "ring 2 on the horizontal axis";
    EXPECT_EQ(price.cellBackground(13), kPink) << "ring 2 corner on a diagonal";
    // Ring 2 ends at 5 x 5 = 25, so 26 is the first cell of ring 3; it lies off the axes and
    // diagonals and shows the plain ring colour.
    EXPECT_EQ(price.cellBackground(26), colors::clMoneyGreen) << "ring 3";

    const RunChart time = timeChart(DateTime(), QStringLiteral("天"), 1, false, 30);
    struct Row {
        std::int64_t ring;
        TColor price, time;
    };
    // Even rings are blue and odd ones green only near the centre. Ring 26 is green on both kinds
    // of chart, and ring 24 is where they part: blue for prices, green for times.
    const Row rows[] = {
        {4, colors::clSkyBlue, colors::clSkyBlue},
        {21, colors::clMoneyGreen, colors::clMoneyGreen},
        {22, colors::clSkyBlue, colors::clSkyBlue},
        {24, colors::clSkyBlue, colors::clMoneyGreen},
        {26, colors::clMoneyGreen, colors::clMoneyGreen},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(price.cellBackground(offAxisCell(row.ring)), row.price) << "ring " << row.ring;
        EXPECT_EQ(time.cellBackground(offAxisCell(row.ring)), row.time) << "ring " << row.ring;
    }
    // The far arms are pink whatever their ring.
    EXPECT_EQ(price.cellBackground(spiralNumberAtOffset({-29, 29})), kPink);
}

TEST(RunChartColours, WithoutStarMarkingNoCellIsPink) {
    const RunChart chart = priceChart(5, 1, 1, 3, false, true);
    // Ring r ends at cell (2r + 1) squared, which gives the limits 9, 25, 49 and 81 used in these
    // loops.
    for (std::int64_t n = 2; n <= 9; ++n) EXPECT_EQ(chart.cellBackground(n), colors::clMoneyGreen);
    for (std::int64_t n = 10; n <= 25; ++n) EXPECT_EQ(chart.cellBackground(n), colors::clSkyBlue);
    for (std::int64_t n = 26; n <= 81; ++n)
        EXPECT_EQ(chart.cellBackground(n),
                  (spiralRing(n) == 4 ? colors::clSkyBlue : colors::clMoneyGreen))
            << "cell " << n;
}

TEST(RunChartTexts, PriceLevelsRiseOrFallByTheStep) {
    // Cell n shows start plus or minus (n - 1) steps: 950 + 80 x 3 = 1190 rising, 1 - 80 = -79
    // falling. Falling levels may go below zero.
    EXPECT_EQ(priceChart(5).cellText(1).text, "1");
    EXPECT_EQ(priceChart(5).cellText(81).text, "81");
    EXPECT_EQ(priceChart(5, 1, 1, 3, true).cellText(81).text, "-79");
    EXPECT_EQ(priceChart(5, 950, 3).cellText(81).text, "1190");
    EXPECT_EQ(priceChart(5, 950, 3, 3, true).cellText(2).text, "947");
    EXPECT_EQ(priceChart(5, 1, 1, 3, true).cellToolTip(81), QStringLiteral("第81格：-79"));
}

TEST(RunChartTexts, MomentsInTheUnitsPattern) {
    const DateTime evening = DateTime::fromParts(2017, 3, 21, 18, 46);
    const DateTime march21 = DateTime::fromParts(2017, 3, 21);
    const DateTime jan31 = DateTime::fromParts(2017, 1, 31);
    const DateTime may = DateTime::fromParts(2017, 5, 4);
    struct Row {
        const char* what;
        DateTime start;
        const char16_t* unit;
        int interval;
        bool descending;
        std::int64_t n;
        const char16_t* expected;
    };
    // Cell n lies n - 1 intervals from the start, so cell 3 with weeks of 2 is 28 days on, 18
    // April. One month after 31 January stays in February instead of running over into March. An
    // unknown or empty unit is not an error but counts as minutes: 18:46 plus 500 minutes is 03:06
    // the next day.
    const Row rows[] = {
        {"minutes", evening, u"分钟", 1, false, 1, u"21-18:46"},
        {"hours", evening, u"小时", 1, false, 1, u"3-21-18"},
        {"days", evening, u"天", 1, false, 1, u"17-3-21"},
        {"months", evening, u"月", 1, false, 1, u"2017-3"},
        {"years", evening, u"年", 1, false, 1, u"2017"},
        {"day: the centre", march21, u"天", 1, false, 1, u"17-3-21"},
        {"day: cell 2", march21, u"天", 1, false, 2, u"17-3-22"},
        {"day: cell 9", march21, u"天", 1, false, 9, u"17-3-29"},
        {"day: cell 81", march21, u"天", 1, false, 81, u"17-6-9"},
        {"weeks of 2", march21, u"周", 2, false, 3, u"17-4-18"},
        {"31 January plus one month", jan31, u"月", 1, false, 2, u"2017-2"},
        {"31 January plus two months", jan31, u"月", 1, false, 3, u"2017-3"},
        {"hours past midnight", evening, u"小时", 3, false, 3, u"3-22-00"},
        {"descending years", march21, u"年", 1, true, 81, u"1937"},
        {"descending years of 5", march21, u"年", 5, true, 10, u"1972"},
        {"descending days", may, u"天", 1, true, 5, u"17-4-30"},
        {"a word not in the list draws minutes", evening, u"分", 1, false, 2, u"21-18:47"},
        {"an empty unit draws minutes", evening, u"", 1, false, 3, u"21-18:48"},
        {"minutes of 500 cross days", evening, u"unknown", 500, false, 2, u"22-03:06"},
    };
    for (const Row& row : rows) {
        const RunChart chart =
            timeChart(row.start, QString::fromUtf16(row.unit), row.interval, row.descending);
        const RunChartCellText text = chart.cellText(row.n);
        EXPECT_EQ(text.text, QString::fromUtf16(row.expected)) << row.what;
        // An empty text alone would not tell a moment outside the calendar from a formatting slip,
        // so the flag is checked too.
        EXPECT_FALSE(text.outOfCalendar) << row.what;
    }
}

TEST(RunChartTexts, MomentsOutsideTheCalendarKeepTheirCellWithoutText) {
    const DateTime march21 = DateTime::fromParts(2017, 3, 21);
    // 500-year steps leave year 9999 at cell 17; earlier cells still show.
    const RunChart years = timeChart(march21, QStringLiteral("年"), 500);
    EXPECT_EQ(years.cellText(16).text, "9517");
    const RunChartCellText late = years.cellText(17);
    EXPECT_TRUE(late.outOfCalendar);
    EXPECT_TRUE(late.text.isEmpty());
    EXPECT_EQ(years.cellToolTip(17), QStringLiteral("第17格：超出日历范围"));
    EXPECT_EQ(years.cellBackground(17), kPink) << "the cell keeps its colour";

    const RunChart before = timeChart(march21, QStringLiteral("年"), 100, true);
    // Cell 21 is 2017 - 20 x 100 = 17, shown with four digits; one more step would fall before
    // year 1.
    EXPECT_EQ(before.cellText(21).text, "0017");
    EXPECT_TRUE(before.cellText(22).outOfCalendar);

    // The far end of the largest chart lies beyond any 64-bit millisecond count.
    const RunChart huge =
        RunChart::time({300000, march21, 500, QStringLiteral("分钟"), 3, false, false}, kArea);
    // The last cell is about 3.6e11 steps of 500 minutes away, roughly 1.08e19 milliseconds
    // against a signed 64-bit limit of about 9.2e18. The offset has to be range-checked before it
    // is multiplied out, or it could wrap round to a date that looks valid.
    EXPECT_TRUE(huge.cellText(huge.cellCount()).outOfCalendar);
    EXPECT_EQ(huge.cellText(2).text, "21-08:20");
}

TEST(RunChartGoldenSeries, HighlightsTheGoldenCellsThatExist) {
    RunChart chart = priceChart(5);
    // The series starts at 3, so cell 2 keeps its colour. The next number, 89, is beyond the 81
    // cells and must simply be passed over.
    const QSet<std::int64_t> golden = {3, 5, 8, 13, 21, 34, 55};
    EXPECT_EQ(chart.cellBackground(3), kPink) << "a new chart does not apply the highlight";

    chart.applyGoldenSeries(true);
    for (std::int64_t n = 1; n <= 81; ++n)
        EXPECT_EQ(chart.cellBackground(n), golden.contains(n)
                                               ? colors::clYellow
                                               : runChartCellColour(chart.kind(), n, false))
            << "cell " << n;

    chart.applyGoldenSeries(false);
    // Clearing is not an undo: cells 3, 5, 8, 13, 21 and 34 were pink from the star, but now take
    // their ring's colour, green for rings 1 and 3 and blue for 2 and 4.
    for (std::int64_t n : {3, 5, 8, 34}) EXPECT_EQ(chart.cellBackground(n), colors::clMoneyGreen);
    for (std::int64_t n : {13, 21, 55}) EXPECT_EQ(chart.cellBackground(n), colors::clSkyBlue);
    EXPECT_EQ(chart.cellBackground(2), kPink) << "no other cell is touched";

    chart.applyGoldenSeries(true);
    EXPECT_EQ(chart.cellBackground(13), colors::clYellow);

    // An empty chart must accept the call and stay empty.
    RunChart none;
    none.applyGoldenSeries(true);
    EXPECT_TRUE(none.isEmpty());

    RunChart big = priceChart(20);
    big.applyGoldenSeries(false);
    // Cell 987 lies between 31 x 31 = 961 and 33 x 33 = 1089, so in ring 16, blue; 89 lies just
    // past 81, in ring 5, green.
    EXPECT_EQ(big.cellBackground(987), colors::clSkyBlue);
    EXPECT_EQ(big.cellBackground(89), colors::clMoneyGreen);
}

// The block a rectangle meets must hold exactly the cells whose squares meet it.
TEST(RunChartVisibleCells, BlockHoldsExactlyTheCellsMeetingTheRectangle) {
    const RunChart chart = priceChart(8);
    // QRect(221, 205, 2, 2) covers the last pixel column and row before the centre cell and its
    // first ones, so it meets cells 1, 4, 5 and 6.
    const QRect rects[] = {
        kWholeArea,
        QRect(222, 206, 11, 11),   // the centre cell alone
        QRect(233, 206, 1, 1),     // the first pixel of cell 2
        QRect(221, 205, 2, 2),     // a corner where four cells meet
        QRect(149, 156, 37, 100),  // across ring boundaries
        QRect(-501, -514, 560, 560),
        QRect(-1, -14, 100, 30),  // outside every cell
    };
    for (const QRect& rect : rects) {
        const RunChartCellRange range = chart.cellsMeeting(rect);
        std::int64_t meeting = 0;
        // The starting values lie outside the rings of this chart, 0 to 7, so the first cell that
        // meets the rectangle replaces both.
        std::int64_t minRing = 100;
        std::int64_t maxRing = -1;
        for (std::int64_t n = 1; n <= chart.cellCount(); ++n) {
            const SpiralOffset o = spiralOffset(n);
            // The bounds of an empty range are not looked at; isEmpty decides alone that no cell
            // is inside.
            const bool inBlock = !range.isEmpty() && o.dx >= range.minDx && o.dx <= range.maxDx &&
                                 o.dy >= range.minDy && o.dy <= range.maxDy;
            const bool meets = chart.cellRect(n).intersects(rect);
            EXPECT_EQ(inBlock, meets) << "cell " << n;
            if (meets) {
                ++meeting;
                minRing = std::min(minRing, spiralRing(n));
                maxRing = std::max(maxRing, spiralRing(n));
            }
        }
        EXPECT_EQ(range.cellCount(), meeting);
        // When nothing meets the rectangle there is no ring to compare, so the ring limits are
        // checked only for a block with cells.
        if (meeting > 0) {
            EXPECT_EQ(range.minRing, minRing);
            EXPECT_EQ(range.maxRing, maxRing);
        }
    }
}

TEST(RunChartVisibleCells, FindsTheCellUnderAPoint) {
    const RunChart chart = priceChart(5);
    EXPECT_EQ(chart.cellAt({222, 206}), 1);
    // (222, 206) and (232, 216) are the first and last pixels of the centre cell, and x = 233
    // already belongs to cell 2, so neighbouring cells share no pixel.
    EXPECT_EQ(chart.cellAt({232, 216}), 1);
    EXPECT_EQ(chart.cellAt({233, 216}), 2);
    EXPECT_EQ(chart.cellAt(chart.cellRect(57).center()), 57);
    EXPECT_EQ(chart.cellAt({9, 6}), std::nullopt);
    EXPECT_EQ(RunChart().cellAt({222, 206}), std::nullopt);
}

TEST(RunChartLargest, ThreeHundredThousandRingsShowTheirCentreAndFirstRing) {
    const RunChart chart = priceChart(300000, 99999, 1000, 6);
    // 599999 squared. Cell numbers and levels need 64 bits here: the last level is 99999 +
    // 359998800000 x 1000.
    EXPECT_EQ(chart.cellCount(), 359998800001);
    EXPECT_EQ(chart.cellSize(), 30);
    EXPECT_EQ(chart.cellRect(1), QRect(213, 197, 30, 30));
    EXPECT_EQ(chart.cellText(1).text, "99999");
    EXPECT_EQ(chart.cellText(9).text, "107999");
    EXPECT_EQ(chart.cellText(chart.cellCount()).text, "359998800099999");
    EXPECT_EQ(chart.cellToolTip(2), QStringLiteral("第2格：100999"));
    // Half-length 300000 x 30 = 9000000 still fits the int coordinates of QLine.
    EXPECT_EQ(chart.starLines()[0], QLine(229 - 9000000, 210, 229 + 9000000, 210));

    // The visible area holds a few hundred cells around the centre, ring 0 on.
    const RunChartCellRange visible = chart.cellsMeeting(kWholeArea);
    EXPECT_EQ(visible.minRing, 0);
    // Cell -8 spans x from -27 to 2 and still shows; -9 would end at -28. Upwards and downwards 7
    // cells fit, so the block is 17 by 15, 255 cells in place of the whole chart.
    EXPECT_EQ(visible.minDx, -8);
    EXPECT_EQ(visible.maxDx, 8);
    EXPECT_EQ(visible.minDy, -7);
    EXPECT_EQ(visible.maxDy, 7);
    EXPECT_EQ(visible.maxRing, 8);
    for (std::int64_t n = 2; n <= 9; ++n) {
        EXPECT_TRUE(chart.cellRect(n).intersects(kWholeArea)) << "cell " << n;
        EXPECT_EQ(chart.cellBackground(n), kPink) << "cell " << n;
    }
    // The last cell lies far outside, in the lower-right corner.
    EXPECT_EQ(chart.cellRect(chart.cellCount()).topLeft(),
              QPoint(213 + 299999 * 30, 197 + 299999 * 30));
}

TEST(RunChartStar, SegmentsHoldTheStarPixelsInsideARectangle) {
    // 5 rings at font 3: half-length 55 about (229, 210); each line stops one
    // pixel short of its end, as move-to / line-to draws it.
    const RunChart chart = priceChart(5);
    const std::vector<QLine> whole = chart.starSegmentsWithin(QRect(QPoint(0, 0), kArea));
    ASSERT_EQ(whole.size(), 4u);
    EXPECT_EQ(whole[0], QLine(174, 210, 283, 210));
    EXPECT_EQ(whole[1], QLine(229, 265, 229, 156));
    EXPECT_EQ(whole[2], QLine(284, 155, 175, 264));
    EXPECT_EQ(whole[3], QLine(174, 155, 283, 264));

    // A corner rectangle cuts the diagonal and misses the axes.
    const std::vector<QLine> corner = chart.starSegmentsWithin(QRect(260, 160, 20, 20));
    ASSERT_EQ(corner.size(), 1u);
    // On this diagonal x + y = 439, so it enters the 260 to 279 by 160 to 179 square at (279, 160)
    // and leaves at (260, 179). The direction of the full line is kept.
    EXPECT_EQ(corner[0], QLine(279, 160, 260, 179));
    EXPECT_TRUE(chart.starSegmentsWithin(QRect(0, 0, 100, 100)).empty());

    // The largest chart: the lines, 18 million pixels long, come back cut to the area.
    const RunChart largest = priceChart(300000, 1, 1, 6);
    const std::vector<QLine> cut = largest.starSegmentsWithin(QRect(QPoint(0, 0), kArea));
    ASSERT_EQ(cut.size(), 4u);
    EXPECT_EQ(cut[0], QLine(0, 210, 457, 210));
    EXPECT_EQ(cut[1], QLine(229, 419, 229, 0));
    // The cut must stay on the same pixels: here x - y = 19 at both ends, as at the star's centre,
    // 229 - 210.
    EXPECT_EQ(cut[3], QLine(19, 0, 438, 419));
}

TEST(RunChartColours, AtAnOffsetAsByNumberForEveryCellOfEachKind) {
    // The zoomed-out chart paints by offset; every cell must keep its colour,
    // golden-section highlight included.
    RunChart golden = priceChart(30);
    golden.applyGoldenSeries(true);
    // Highlighted and then cleared differs from new, since the series cells lose their pink. It is
    // a third state that colouring by offset has to reproduce.
    RunChart cleared = priceChart(30);
    cleared.applyGoldenSeries(true);
    cleared.applyGoldenSeries(false);
    const RunChart charts[] = {
        priceChart(30), priceChart(30, 1, 1, 3, false, true),
        timeChart(DateTime::fromParts(2017, 3, 21), QStringLiteral("天"), 1, false, 30), golden,
        cleared};
    for (const RunChart& chart : charts) {
        // ASSERT stops at the first mismatch, which avoids a flood of failures from the 3481 cells
        // of a 30-ring chart.
        for (std::int64_t n = 1; n <= chart.cellCount(); ++n)
            ASSERT_EQ(chart.cellBackgroundAt(spiralOffset(n)), chart.cellBackground(n)) << n;
    }
}

TEST(RunChartPlacement, ExtentHoldsEveryCell) {
    const RunChart chart = priceChart(5);
    const QRect extent = chart.cellsExtent();
    EXPECT_EQ(extent.size(), QSize(9 * 11, 9 * 11));
    // Two opposite corners are enough: the cells form a square grid, so a rectangle holding both
    // holds the rest.
    for (const std::int64_t corner : {spiralNumberAtOffset({4, 4}), spiralNumberAtOffset({-4, -4})})
        EXPECT_TRUE(extent.contains(chart.cellRect(corner)));
    EXPECT_EQ(priceChart(300000, 1, 1, 6).cellsExtent().width(), 599999 * 30);
    EXPECT_TRUE(RunChart().cellsExtent().isEmpty());
    // A fitted view shows the cells and the star, which reaches beyond them.
    EXPECT_EQ(extent.topLeft(), QPoint(178, 162));
    // The cells start at (178, 162), the star at (174, 155), and the star also reaches further
    // right and down, so here the star alone sets the extent.
    EXPECT_EQ(chart.extent(), QRect(QPoint(174, 155), QPoint(284, 265)));
    EXPECT_TRUE(RunChart().extent().isEmpty());
}

TEST(RunChartInputs, RejectsShapesThatCannotBeDrawn) {
    // For a ring count or font size out of range the error comes while the chart is being built,
    // so no unusable chart reaches the caller. A cell number is checked when it is asked for: 82
    // is one past the 81 cells.
    EXPECT_THROW(priceChart(0), AppError);
    EXPECT_THROW(priceChart(kRunChartMaxRings + 1), AppError);
    EXPECT_THROW(priceChart(5, 1, 1, 0), AppError);
    EXPECT_THROW(priceChart(5).cellText(82), AppError);
}

}  // namespace
