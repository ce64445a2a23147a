/*
 * Checks how price bars become chart geometry: slots and moments on the time axis, pixels on the
 * plot, tick labels and overlay lines. Most tests build bars from a seeded random walk, share them
 * as an immutable series and hand them to a view, then compare its answers with a plain recount or
 * with hand-worked numbers. Slots count bars, with bar i centred on slot i, while y grows downward
 * from the highest price. Two stress tests send their views through one common axis check after
 * every zoom, pan or resize. Two tests switch the process-wide C locale and set it back to "C" at
 * their end.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <clocale>
#include <random>

#include "core/prices/BarSeries.h"
#include "core/prices/ChartOverlay.h"
#include "core/prices/PriceView.h"

using namespace Qt::StringLiterals;
using prices::BarSeries;
using prices::PriceBar;
using prices::PriceView;

namespace {

// A random walk of daily (or minute) bars from a start moment.
std::vector<PriceBar> walk(std::size_t count, DateTime start, std::int64_t stepMs,
                           unsigned seed = 7) {
    // The generator is local and seeded by the caller, so repeated calls with the same arguments
    // give the same bars and a failure can be replayed.
    std::mt19937 random(seed);
    std::normal_distribution<double> move(0, 1);
    std::vector<PriceBar> bars;
    bars.reserve(count);
    double close = 100;
    for (std::size_t i = 0; i < count; ++i) {
        // Each bar opens at the previous close, so the walk has no price gaps between bars.
        const double open = close;
        // The floor of 1.0 holds for closes only; a low is drawn beneath the body afterwards and
        // may fall under it.
        close = std::max(1.0, open + move(random));
        const double high = std::max(open, close) + std::abs(move(random)) / 2;
        const double low = std::min(open, close) - std::abs(move(random)) / 2;
        bars.push_back({start.addMs(std::int64_t(i) * stepMs), open, high, low, close, 1000});
    }
    return bars;
}

// Starts on Monday 3 January 2000 and steps evenly, so daily series include weekends and have no
// gaps to squeeze.
std::shared_ptr<const BarSeries> series(std::size_t count,
                                        std::int64_t stepMs = DateTime::kMsPerDay) {
    return std::make_shared<const BarSeries>(walk(count, DateTime::fromParts(2000, 1, 3), stepMs));
}

// Sets the plot size first and the bars second. The fit test expects these two calls alone to
// leave every bar in view.
PriceView viewOf(std::shared_ptr<const BarSeries> bars, QSizeF size = {800, 400}) {
    PriceView view;
    view.setPlotSize(size);
    view.setSeries(std::move(bars));
    return view;
}

// Recounts 500 random runs bar by bar and compares them with span(), which takes a half-open
// range.
TEST(BarSeries, SpanOfAnyRunIsItsLowestLowAndHighestHigh) {
    const auto bars = series(1000);
    std::mt19937 random(3);
    std::uniform_int_distribution<std::size_t> at(0, 999);
    for (int i = 0; i < 500; ++i) {
        std::size_t begin = at(random), end = at(random);
        if (begin > end) std::swap(begin, end);
        // Turns the last index into an exclusive end. Two equal draws then give a run of one bar,
        // never an empty one, and the largest end is 1000, the size of the series.
        ++end;
        double low = 1e300, high = -1e300;
        for (std::size_t k = begin; k < end; ++k) {
            low = std::min(low, (*bars)[k].low);
            high = std::max(high, (*bars)[k].high);
        }
        const prices::PriceSpan span = bars->span(begin, end);
        // Exact equality is right here, as a lowest or highest value is one of the stored doubles
        // and involves no arithmetic.
        ASSERT_EQ(span.low, low) << begin << ".." << end;
        ASSERT_EQ(span.high, high) << begin << ".." << end;
    }
}

TEST(BarSeries, BarsMovedInAreNotCopied) {
    std::vector<PriceBar> bars;
    for (const int day : {3, 4, 7}) bars.push_back({DateTime::fromParts(2000, 1, day), 1, 2, 0, 1});
    // Both the copy and the buffer's address must be taken before the move, because `bars` can't
    // be relied on for its contents afterwards.
    const std::vector<PriceBar> kept = bars;
    const PriceBar* storage = bars.data();
    const BarSeries moved(std::move(bars));
    EXPECT_EQ(moved.bars().data(), storage);
    EXPECT_EQ(moved.bars(), kept);
    const BarSeries copied(kept);
    // `kept` is still alive here, so two separate buffers can't share an address.
    EXPECT_NE(copied.bars().data(), kept.data());
    EXPECT_EQ(copied.bars(), kept);
}

TEST(BarSeries, MomentsFallOnSlotsBetweenAndBeyondTheBars) {
    // Bars on Monday, Tuesday and Friday: the gap is squeezed to one slot.
    std::vector<PriceBar> bars;
    for (const int day : {3, 4, 7}) bars.push_back({DateTime::fromParts(2000, 1, day), 1, 2, 0, 1});
    const BarSeries three(bars);
    struct Case {
        const char* what;
        DateTime moment;
        double slot;
    };
    // Between bars the slot follows elapsed time: 5 January is one of the three days from the 4th
    // to the 7th, so 1 + 1/3. Beyond the ends the mean step counts, here four days over two gaps,
    // or two days. The 11th is four days after the last bar, so slot 2 + 2 = 4, and the 1st is two
    // days before the first, so -1.
    const Case cases[] = {
        {"a bar's own moment", DateTime::fromParts(2000, 1, 4), 1},
        {"noon between the first two bars", DateTime::fromParts(2000, 1, 3, 12), 0.5},
        {"a third of the way to Friday", DateTime::fromParts(2000, 1, 5), 4.0 / 3},
        {"two mean steps after the last bar", DateTime::fromParts(2000, 1, 11), 4},
        {"one mean step before the first bar", DateTime::fromParts(2000, 1, 1), -1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(three.slotOf(c.moment), c.slot, 1e-9) << c.what;
        // The way back must be exact even for 4.0 / 3, which a double can only hold rounded.
        EXPECT_EQ(three.momentOf(c.slot), c.moment) << c.what;
    }
    // A bar owns half a slot on either side of its centre, so 1.4 belongs to bar 1. The last bar
    // ends at 2.5 and the first begins at -0.5; past those there is no bar.
    EXPECT_EQ(three.barAt(1.4), 1u);
    EXPECT_EQ(three.barAt(2.49), 2u);
    EXPECT_EQ(three.barAt(2.51), std::nullopt);
    EXPECT_EQ(three.barAt(-0.51), std::nullopt);
}

TEST(PriceView, FitShowsEveryBarEdgeToEdge) {
    for (const std::size_t count : {1u, 50u, 10'000u, 1'000'000u}) {
        const PriceView view = viewOf(series(count));
        EXPECT_EQ(view.visibleBegin(), 0u) << count;
        EXPECT_EQ(view.visibleEnd(), count) << count;
        // Bars are at most 80 pixels wide, so fewer than ten can't fill 800 pixels and their edges
        // aren't checked.
        if (count >= 10) {
            // The outer edges lie half a slot beyond the centres of the first and last bars.
            EXPECT_DOUBLE_EQ(view.xOfSlot(-0.5), 0) << count;
            EXPECT_NEAR(view.xOfSlot(double(count) - 0.5), 800, 1e-6) << count;
        }
        const prices::PriceSpan span = view.series()->span(0, count);
        // Strict bounds: the extremes must keep some margin from the top and bottom of the plot.
        EXPECT_GT(view.yOfPrice(span.high), 0) << count;
        EXPECT_LT(view.yOfPrice(span.low), 400) << count;
    }
}

TEST(PriceView, ZoomKeepsTheSlotUnderThePointerAndPanMovesByThePixels) {
    PriceView view = viewOf(series(10'000));
    const double x = 300;
    const double under = view.slotOfX(x);
    view.zoomAbout(x, 1.25);
    EXPECT_NEAR(view.slotOfX(x), under, 1e-9);
    // The fitted width is 800 / 10'000 = 0.08 pixels, so the 80 pixel limit is reached at about
    // the 31st of these 41 zooms. The ones after it must not shift the view either. The tolerance
    // is looser than above because rounding adds up over the steps.
    for (int i = 0; i < 40; ++i) view.zoomAbout(x, 1.25);
    EXPECT_NEAR(view.slotOfX(x), under, 1e-6);
    EXPECT_DOUBLE_EQ(view.barWidth(), PriceView::kMaxBarWidth);

    const double before = view.slotOfX(100);
    view.panBy(160);  // two bars of 80 pixels to the right
    // Dragging to the right brings in earlier bars, so a fixed pixel now shows a lower slot.
    EXPECT_NEAR(view.slotOfX(100), before - 2, 1e-9);

    // Dragged far past either end, one bar stays in view.
    view.panBy(1e9);
    EXPECT_EQ(view.visibleBegin(), 0u);
    EXPECT_GE(view.visibleEnd(), 1u);
    view.panBy(-1e9);
    EXPECT_EQ(view.visibleEnd(), 10'000u);
    EXPECT_LT(view.visibleBegin(), 10'000u);

    // Zooming out stops at half the fitted width.
    for (int i = 0; i < 100; ++i) view.zoomAbout(x, 0.5);
    // Half the fitted width is 0.04 pixels a bar, and a hundred halvings would go far below it
    // without the limit.
    EXPECT_NEAR(view.barWidth(), 800.0 / 10'000 / 2, 1e-12);
}

TEST(PriceView, PriceAndPixelMapBothWays) {
    const PriceView view = viewOf(series(300));
    for (const double price : {view.lowPrice(), view.highPrice(), 97.5, 101.25})
        EXPECT_NEAR(view.priceOfY(view.yOfPrice(price)), price, 1e-9);
    // The visible price range fills the plot's height exactly, with the high at y = 0 and the low
    // at y = 400.
    EXPECT_NEAR(view.yOfPrice(view.highPrice()), 0, 1e-9);
    EXPECT_NEAR(view.yOfPrice(view.lowPrice()), 400, 1e-9);
}

TEST(PriceView, ColumnsHoldTheExtremesOfTheirBarsAndEveryBarOnce) {
    const auto bars = series(100'000);
    // A width of 997 pixels gives about 100.3 bars a column, so columns don't all hold the same
    // number of bars and the borders between them are put to the test.
    const PriceView view = viewOf(bars, {997, 400});
    const std::vector<prices::ColumnSpan> columns = view.columns();
    ASSERT_FALSE(columns.empty());
    std::size_t next = 0;  // bars are taken left to right, none skipped
    for (const prices::ColumnSpan& column : columns) {
        // Recounts the column's bars: those from `next` on whose centre, rounded down to a whole
        // pixel, isn't past column.x. A column without bars fails the check after the loop.
        std::size_t end = next;
        while (end < bars->size() && std::floor(view.xOfSlot(double(end))) <= column.x) ++end;
        ASSERT_LT(next, end) << "column " << column.x;
        const prices::PriceSpan span = bars->span(next, end);
        ASSERT_EQ(column.low, span.low) << "column " << column.x;
        ASSERT_EQ(column.high, span.high) << "column " << column.x;
        next = end;
    }
    // Catches bars left over to the right of the last column.
    EXPECT_EQ(next, bars->size());
}

TEST(PriceView, PriceTicksAreRoundAndWrittenWithAPoint) {
    // German writes a decimal comma, which would show up in any text formatted through the C
    // locale. Where this locale isn't installed the call changes nothing.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    struct Case {
        double range;
        int wanted;
        double step;
    };
    // The range divided by the wanted count goes up to the next 1, 2 or 5 times a power of ten: 1
    // / 4 = 0.25 becomes 0.5, 7000 / 8 = 875 becomes 1000, and 10 / 5 = 2 stays.
    for (const Case& c : {Case{10, 5, 2}, Case{1, 4, 0.5}, Case{0.3, 5, 0.1}, Case{7000, 8, 1000},
                          Case{0.0042, 4, 0.002}})
        EXPECT_DOUBLE_EQ(prices::niceStep(c.range, c.wanted), c.step) << c.range;
    // The step decides the number of decimals: one for 0.5, two for 0.05, none for 1000.
    EXPECT_EQ(prices::tickText(2.5, 0.5), u"2.5"_s);
    EXPECT_EQ(prices::tickText(0.15, 0.05), u"0.15"_s);
    EXPECT_EQ(prices::tickText(1000, 1000), u"1000"_s);
    // A tiny negative value rounds to zero and must lose its minus sign as well.
    EXPECT_EQ(prices::tickText(-0.0000001, 0.1), u"0.0"_s);

    const PriceView view = viewOf(series(300));
    const std::vector<prices::AxisTick> ticks = view.priceTicks();
    ASSERT_GE(ticks.size(), 3u);
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_LT(ticks[i].at, ticks[i - 1].at) << "rising prices stand higher";
        EXPECT_FALSE(ticks[i].text.contains(u',')) << ticks[i].text.toStdString();
    }
    std::setlocale(LC_ALL, "C");
}

TEST(PriceView, TimeTicksNameCalendarStepsFarEnoughApart) {
    struct Case {
        const char* what;
        std::size_t count;
        std::int64_t stepMs;
        QString pattern;
    };
    // The spacing rules out finer steps. A thousand days on 800 pixels make a month about 24
    // pixels wide, so ticks must skip months; 1440 minutes need over two hours between ticks; a
    // million days need some 240 years.
    const Case cases[] = {
        {"three years of days: months or years", 1000, DateTime::kMsPerDay,
         u"^\\d{4}(-\\d{2})?$"_s},
        {"two months of days: days", 60, DateTime::kMsPerDay, u"^\\d{4}-\\d{2}-\\d{2}$"_s},
        {"a day of minutes: times", 1440, DateTime::kMsPerMinute,
         u"^\\d{2}-\\d{2} \\d{2}:\\d{2}$"_s},
        {"a million days: centuries", 1'000'000, DateTime::kMsPerDay, u"^\\d{4}$"_s},
    };
    for (const Case& c : cases) {
        // The million days start early enough to end inside the calendar.
        const auto bars = std::make_shared<const BarSeries>(walk(
            c.count,
            c.count > 100'000 ? DateTime::fromParts(100, 1, 1) : DateTime::fromParts(2000, 1, 3),
            c.stepMs));
        const PriceView view = viewOf(bars);
        const std::vector<prices::AxisTick> ticks = view.timeTicks();
        ASSERT_GE(ticks.size(), 2u) << c.what;
        const QRegularExpression form(c.pattern);
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            EXPECT_TRUE(form.match(ticks[i].text).hasMatch())
                << c.what << ": " << ticks[i].text.toStdString();
            if (i > 0) {
                // Labels need room, so neighbouring ticks stand at least 70 pixels apart at every
                // scale.
                EXPECT_GE(ticks[i].at - ticks[i - 1].at, 70) << c.what;
            }
        }
    }
}

// Bars that all trade at `level`, their prices off by the float noise of an
// adjustment on every other bar.
std::shared_ptr<const BarSeries> nearlyFlat(std::size_t count, double level, double noise) {
    std::vector<PriceBar> bars;
    const DateTime start = DateTime::fromParts(2015, 6, 1);
    for (std::size_t i = 0; i < count; ++i) {
        // Open, high, low and close are all equal, so the noise between odd and even bars is the
        // only spread in the series.
        const double price = i % 2 ? level + noise : level;
        bars.push_back({start.addDays(std::int64_t(i)), price, price, price, price, 0});
    }
    return std::make_shared<const BarSeries>(std::move(bars));
}

// What every view must offer whatever its bars and zoom: a few price ticks
// inside the plot, each with its own text, and time ticks inside it too.
void expectSaneAxes(const PriceView& view, const std::string& where) {
    const std::vector<prices::AxisTick> ticks = view.priceTicks();
    // Allows one tick per ten pixels plus three, or 43 on a height of 400. A step far too small
    // for the visible range would exceed this at once.
    EXPECT_LE(ticks.size(), std::size_t(view.plotSize().height() / 10 + 3)) << where;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        ASSERT_GE(ticks[i].at, -1e-6) << where;
        ASSERT_LE(ticks[i].at, view.plotSize().height() + 1e-6) << where;
        if (i > 0) {
            // Equal neighbouring texts would mean that the step is finer than the decimals
            // written.
            ASSERT_NE(ticks[i].text, ticks[i - 1].text) << where;
        }
    }
    for (const prices::AxisTick& tick : view.timeTicks()) {
        ASSERT_GE(tick.at, 0) << where;
        ASSERT_LE(tick.at, view.plotSize().width()) << where;
    }
}

TEST(PriceView, PricesApartOnlyByFloatNoiseShowAsOneLevelAtEveryZoom) {
    struct Case {
        const char* what;
        double level;
        double noise;
    };
    // Each noise is about the distance between neighbouring doubles at its level, or less. Near
    // 3'456'789.5, for example, doubles lie 2^-31 apart, which is about 4.7e-10.
    const Case cases[] = {
        {"an adjusted 12.34", 12.34, 12.340000000000002 - 12.34},
        {"a price in the millions", 3'456'789.5, 4.7e-10},
        {"a price under a cent", 0.00123, 1e-19},
        {"a negative spread", -7.25, 8.9e-16},
    };
    for (const Case& c : cases) {
        PriceView view = viewOf(nearlyFlat(500, c.level, c.noise));
        // From 800 / 500 = 1.6 pixels a bar the width limit is reached after 18 notches, so the
        // later ones check the view while it is held there.
        for (int notch = 0; notch < 40; ++notch) {
            view.zoomAbout(400, 1.25);
            expectSaneAxes(view, c.what);
            // If the price range shrank to the noise, these two prices would land at opposite ends
            // of the plot.
            EXPECT_NEAR(view.yOfPrice(c.level), view.yOfPrice(c.level + c.noise), 1e-6) << c.what;
            EXPECT_NEAR(view.yOfPrice(c.level), 200, 1e-6) << c.what << ": one level, mid-plot";
            EXPECT_GE(view.priceTicks().size(), 2u) << c.what;
        }
        EXPECT_DOUBLE_EQ(view.barWidth(), PriceView::kMaxBarWidth) << c.what;
    }
    // A real spread of a tenth of a cent stays a spread.
    const PriceView apart = viewOf(nearlyFlat(500, 12.34, 0.001));
    // The lower price has the larger y, so the difference is positive. The spread must take up
    // more than 300 of the 400 pixels, so the handling of noise may not flatten it.
    EXPECT_GT(apart.yOfPrice(12.34) - apart.yOfPrice(12.341), 300);
}

TEST(PriceView, RandomBarsAndRandomZoomsNeverRunAwayTheAxes) {
    const double levels[] = {1e-6, 0.0123, 12.34, 4567.0, 8.8e9, -3.5};
    // Spreads are relative to the level. A double resolves about 1e-16 of its value, so the
    // smallest ones vanish when added and give flat or nearly flat series, while 0.05 gives real
    // swings.
    const double spreads[] = {0, 1e-17, 1e-15, 1e-12, 1e-9, 1e-6, 1e-3, 0.05};
    for (unsigned seed = 1; seed <= 48; ++seed) {
        std::mt19937 random(seed);
        const double level = levels[random() % std::size(levels)];
        const double spread = spreads[random() % std::size(spreads)];
        // Gives 1 to 3000 bars, so a series of a single bar is possible.
        const std::size_t count = 1 + random() % 3000;
        std::normal_distribution<double> move(0, std::abs(level) * spread);
        std::vector<PriceBar> bars;
        double close = level;
        const DateTime start = DateTime::fromParts(1990 + int(seed), 1, 2);
        const std::int64_t stepMs =
            random() % 2 ? DateTime::kMsPerDay : DateTime::kMsPerMinute * (1 + random() % 60);
        for (std::size_t i = 0; i < count; ++i) {
            const double open = close;
            close = open + move(random);
            const double high = std::max(open, close) + std::abs(move(random));
            const double low = std::min(open, close) - std::abs(move(random));
            bars.push_back({start.addMs(std::int64_t(i) * stepMs), open, high, low, close, 1});
        }
        PriceView view = viewOf(std::make_shared<const BarSeries>(std::move(bars)));
        std::uniform_real_distribution<double> across(0, 800);
        for (int step = 0; step < 300; ++step) {
            // Zooming in is twice as likely as zooming out, and 1.25 and 0.8 cancel each other, so
            // a run drifts towards wide bars. Pans go up to 400 pixels either way.
            switch (random() % 5) {
                case 0:
                case 1:
                    view.zoomAbout(across(random), 1.25);
                    break;
                case 2:
                    view.zoomAbout(across(random), 0.8);
                    break;
                case 3:
                    view.panBy(across(random) - 400);
                    break;
                default:
                    view.setPlotSize({100 + across(random), 50 + across(random) / 2});
            }
            const std::string where =
                "seed " + std::to_string(seed) + ", step " + std::to_string(step);
            expectSaneAxes(view, where);
            // An ASSERT inside the helper leaves only the helper, so the test has to stop itself
            // here or it would go on through all the remaining steps.
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(ChartOverlay, NearestLevelsAreTheClosestCheckedPricesEitherSide) {
    auto price = [](const QString& name, double value) {
        return prices::OverlayLine{name, QString::number(value), value, std::nullopt};
    };
    // This line marks a moment and no price; its zero only fills the field.
    const prices::OverlayLine moment{u"90°"_s, u"2020-01-01 00:00"_s, 0,
                                     DateTime::fromParts(2020, 1, 1)};
    std::vector<prices::Overlay> overlays = {
        {u"甲"_s, Qt::blue, true, {price(u"a"_s, 90), price(u"b"_s, 104), moment}},
        {u"乙"_s, Qt::red, true, {price(u"c"_s, 97), price(u"d"_s, 120)}},
        {u"丙"_s, Qt::green, false, {price(u"e"_s, 100.5), price(u"f"_s, 99.5)}},
    };
    // With the third overlay unchecked, its 100.5 and 99.5 are passed over though they are
    // nearest. That leaves 104 above and 97 below, with signed distances of 4 and -3 from 100.
    prices::NearestLevels nearest = prices::nearestLevels(overlays, 100);
    ASSERT_TRUE(nearest.above && nearest.below);
    EXPECT_EQ(nearest.above->line.name, u"b"_s);
    EXPECT_DOUBLE_EQ(nearest.above->distance, 4);
    EXPECT_EQ(nearest.below->source, u"乙"_s);
    EXPECT_DOUBLE_EQ(nearest.below->distance, -3);

    // Once checked, the third overlay supplies both neighbours, half a point away on either side.
    overlays[2].checked = true;
    nearest = prices::nearestLevels(overlays, 100);
    EXPECT_EQ(nearest.above->line.name, u"e"_s);
    EXPECT_EQ(nearest.below->line.name, u"f"_s);

    // Rows keep the order of the lines. Prices show their signed distance from 100, while the
    // moment shows days from the given time: noon on 30 December to midnight on 1 January is 1.5
    // days.
    const CsvTable table =
        prices::overlayTable({overlays[0]}, 100, DateTime::fromParts(2019, 12, 30, 12));
    EXPECT_EQ(table.header, (QStringList{u"来源"_s, u"名称"_s, u"价格或时间"_s, u"距最后收盘"_s}));
    EXPECT_EQ(table.rows,
              (QList<QStringList>{{u"甲"_s, u"a"_s, u"90"_s, u"-10"_s},
                                  {u"甲"_s, u"b"_s, u"104"_s, u"+4"_s},
                                  {u"甲"_s, u"90°"_s, u"2020-01-01 00:00"_s, u"+1.5天"_s}}));
}

TEST(ChartOverlay, LinesComeFromTheToolsTablesAsShown) {
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // The middle row has an empty price and must yield no line, so three rows give two lines.
    // Prices use a point and have to be read that way under the German locale too.
    const CsvTable levels{{u"比率"_s, u"价格"_s},
                          {{u"1.25L"_s, u"12.5"_s}, {u"空"_s, u""_s}, {u"2L"_s, u"20"_s}}};
    // The numbers are the columns of the name and the price, and the last argument is put before
    // each name.
    const std::vector<prices::OverlayLine> lines = prices::priceLines(levels, 0, 1, u"低 "_s);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].name, u"低 1.25L"_s);
    EXPECT_DOUBLE_EQ(lines[0].price, 12.5);
    EXPECT_FALSE(lines[0].isMoment());

    // The second row's time text can't be read as a time, so that row is dropped.
    const CsvTable moments{{u"角度"_s, u"时间"_s},
                           {{u"0°"_s, u"2017-03-21 09:30"_s}, {u"15°"_s, u"不是时间"_s}}};
    const std::vector<prices::OverlayLine> times = prices::momentLines(moments, 0, 1);
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times[0].moment, DateTime::fromParts(2017, 3, 21, 9, 30));
    std::setlocale(LC_ALL, "C");
}

}  // namespace
