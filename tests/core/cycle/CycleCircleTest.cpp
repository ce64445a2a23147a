/*
 * Checks the degree circle from its dates to its drawing: the moment each angle stands for, the
 * text shown there, where the label sits and the figure underneath. Worked examples name a label;
 * its index in degreeLabels() gives both the angle in tenths of a degree and the slot in a
 * computed pass's texts. Moments come from either a unit, which gives one degree a length of time,
 * or a period, which spreads a span of years over the whole turn. The later tests cover the
 * per-column moves, the labels visible in each polygon, and whether the drawn geometry agrees with
 * the label positions.
 */
#include <gtest/gtest.h>

#include "support/Printers.h"

#include <QSet>
#include <cmath>
#include <numbers>

#include "core/cycle/CycleCircle.h"
#include "support/Moments.h"

namespace {

using namespace cycle;

// Searches by the label's name, not its caption. An unknown name records a failure but still
// returns index 0, so the caller carries on with an index it can use and its later mismatches
// follow from the first message.
int labelIndex(const QString& name) {
    for (int i = 0; i < kDegreeLabelCount; ++i)
        if (degreeLabels()[i].name == name) return i;
    ADD_FAILURE() << "no degree label " << name.toStdString();
    return 0;
}

// One label of a worked example: the moment reached and the text shown.
struct Example {
    const char* label;
    DateTime moment;
    QString text;
};

// Checks each label by two routes, the direct unitMoment call and the text in the computed pass,
// so a fault in the calculation can be told from one in the formatting.
void expectUnitExamples(int unitIndex, const DateTime& start, const std::vector<Example>& rows) {
    const std::vector<CyclePass> passes = computeCycleCircle(unitIndex, 0, start);
    // Stops this helper before passes[0] is read from an empty vector; the calling test still goes
    // on.
    ASSERT_EQ(passes.size(), 1u);
    for (const Example& row : rows) {
        const int i = labelIndex(row.label);
        EXPECT_EQ(unitMoment(unitIndex, degreeLabels()[i].tenths, start), row.moment) << row.label;
        EXPECT_EQ(passes[0].texts[i], row.text) << row.label;
    }
}

void expectPeriodExamples(int periodIndex, const DateTime& start,
                          const std::vector<Example>& rows) {
    // Unit index 0 selects no unit, so the single pass belongs to the period.
    const std::vector<CyclePass> passes = computeCycleCircle(0, periodIndex, start);
    ASSERT_EQ(passes.size(), 1u);
    for (const Example& row : rows) {
        const int i = labelIndex(row.label);
        EXPECT_EQ(periodMoment(periodIndex, degreeLabels()[i].tenths, start), row.moment)
            << row.label;
        EXPECT_EQ(passes[0].texts[i], row.text) << row.label;
    }
}

// 51.4° x 4 minutes is 205.6 minutes, or 3 h 25 min 36 s, which takes 09:30 to 12:55:36. 345° is
// 23 hours and lands on the next day; that last label carries the date as well as the time.
TEST(CycleUnits, FourMinutesADegreeFromHalfPastNine) {
    const DateTime start = at(2017, 3, 21, 9, 30);
    expectUnitExamples(1, start,
                       {
                           {"lbl67", at(2017, 3, 21, 10, 30), "10:30:00"},
                           {"lbl52", at(2017, 3, 21, 12, 55, 36), "12:55:36"},
                           {"lbl48", at(2017, 3, 21, 16, 21, 12), "16:21:12"},
                           {"lbl47", at(2017, 3, 21, 21, 30), "21:30:00"},
                           {"lbl70", at(2017, 3, 22, 8, 30), "2017-3-22 \r\n08:30:00"},
                       });
    EXPECT_EQ(computeCycleCircle(1, 0, start)[0].startText, "2017-3-21 \r\n09:30:00");
}

// 51.4 hours is 2 days 3 h 24 min, so the moment is 21:24 on the 23rd while the text shows the
// hour alone. 345 hours is 14 days 9 hours.
TEST(CycleUnits, AnHourADegreeFromSixInTheEvening) {
    expectUnitExamples(2, at(2017, 3, 21, 18),
                       {
                           {"lbl67", at(2017, 3, 22, 9), "3-22 09"},
                           {"lbl52", at(2017, 3, 23, 21, 24), "3-23 21"},
                           {"lbl70", at(2017, 4, 5, 3), "2017-4-5 \r\n03:00:00"},
                       });
}

// The tenths count as parts of a day: 51.4 days is 51 days and 9.6 hours, hence 09:36. The texts
// show just the date and end in a space, which belongs to the expected string.
TEST(CycleUnits, ADayADegreeWithTheHeptagonCornersAtTenthsOfDays) {
    expectUnitExamples(3, at(2017, 3, 21),
                       {
                           {"lbl67", at(2017, 4, 5), "17-4-5 "},
                           {"lbl52", at(2017, 5, 11, 9, 36), "17-5-11 "},
                           // captioned 154.3° but computed at 154.2 days
                           {"lbl58", at(2017, 8, 22, 4, 48), "17-8-22 "},
                           {"lbl70", at(2018, 3, 1), "18-3-1 "},
                       });
}

// 51.4 weeks is 359.8 days, so the corner falls at 19:12 on the 360th day instead of on a whole
// week.
TEST(CycleUnits, AWeekADegree) {
    expectUnitExamples(4, at(2017, 3, 21),
                       {
                           {"lbl67", at(2017, 7, 4), "17-7-4 "},
                           {"lbl52", at(2018, 3, 15, 19, 12), "18-3-15 "},
                       });
}

// 15 months after 31 January is cut to 30 April, yet 30 months still gives 31 July. Each
// whole-degree label therefore counts from the start; stepping on from the clamped 30 April would
// lose the 31st for good.
TEST(CycleUnits, AMonthADegreeClampsEachDayFromTheStart) {
    expectUnitExamples(5, at(2017, 1, 31, 8),
                       {
                           {"lbl67", at(2018, 4, 30, 8), "18-4-30 "},
                           {"lbl64", at(2019, 7, 31, 8), "19-7-31 "},
                           {"lbl74", at(2023, 4, 30, 8), "23-4-30 "},
                           // 51.4 months of 30 days: 1542 days
                           {"lbl52", at(2021, 4, 22, 8), "21-4-22 "},
                       });
}

// Whole degrees move by calendar years and keep 21 March, while the heptagon corners use years of
// 365 days and drift away from it: 51.4° ends on 1 August.
TEST(CycleUnits, AYearADegree) {
    expectUnitExamples(6, at(2017, 3, 21),
                       {
                           {"lbl67", at(2032, 3, 21), "2032"},
                           // 51.4 years of 365 days: 18761 days
                           {"lbl52", at(2068, 8, 1), "2068"},
                           {"lbl70", at(2362, 3, 21), "2362"},
                       });
}

// The turn is a year of 365 days, so one degree is 1460 minutes or 87600 seconds. 15° is 365
// hours, that is 15 days and 5 hours; 51.4° is 4502640 seconds, that is 52 days 2 h 44 min.
TEST(CyclePeriods, OneYearATurn) {
    expectPeriodExamples(1, at(2017, 3, 21),
                         {
                             {"lbl67", at(2017, 4, 5, 5), "17-4-5 "},
                             {"lbl45", at(2017, 6, 20, 6), "17-6-20 "},
                             {"lbl52", at(2017, 5, 12, 2, 44), "17-5-12 "},
                             {"lbl70", at(2018, 3, 5, 19), "2018-3-5 "},
                         });
}

TEST(CyclePeriods, HalfHoursOfSevenAndAHalfAndTwentyTwoAndAHalfYearsGoByEvenHours) {
    const DateTime start = at(2017, 3, 21);
    struct Row {
        const char* name;
        int periodIndex;
        int degrees;
        std::int64_t hours;
    };
    const Row rows[] = {
        {"7.5 years at 15°: 2737.5 hours, taken as 2737", 6, 15, 2737},
        {"7.5 years at 45°: 8212.5 hours to even", 6, 45, 8212},
        {"7.5 years at 75°: 13687.5 hours to even", 6, 75, 13688},
        {"7.5 years at 345°: 62962.5 hours to even", 6, 345, 62962},
        {"7.5 years at 30°: 5475 whole hours", 6, 30, 5475},
        {"22.5 years at 15°: 8212.5 hours to even", 11, 15, 8212},
        {"22.5 years at 45°: 24637.5 hours to even", 11, 45, 24638},
        {"22.5 years at 90°: 49275 whole hours", 11, 90, 49275},
    };
    for (const Row& r : rows)
        EXPECT_EQ(periodMoment(r.periodIndex, r.degrees * 10, start), start.addHours(r.hours))
            << r.name;
    // The exceptional case again as a calendar date: 2737 hours are 114 days and 1 hour.
    EXPECT_EQ(periodMoment(6, 150, start), at(2017, 7, 13, 1));
}

// The 90-year case is the longest: 131400 minutes a degree times 345. Counted in seconds it would
// be 2719980000, more than a signed 32-bit integer can hold.
TEST(CyclePeriods, OtherPeriodsGoByExactMinutesAndCornersBySeconds) {
    const DateTime start = at(2017, 3, 21);
    // 13 years: a degree is 18980 minutes; 15° is 284700 minutes (197 d 17 h).
    EXPECT_EQ(periodMoment(8, 150, start), at(2017, 10, 4, 17));
    // 3 years at 51.4°: 51.4 x 3 x 87600 seconds = 156 d 8 h 12 min.
    EXPECT_EQ(periodMoment(3, 514, start), at(2017, 8, 24, 8, 12));
    // 90 years at 345°: 45333000 minutes.
    EXPECT_EQ(periodMoment(20, 3450, start), start.addMinutes(45333000));
}

// 45333000 minutes are 31481.25 days, which reach 31 May 2103 because 2100 is not a leap year. The
// label before it, at 330°, falls in 2099 and shows just 99.
TEST(CyclePeriods, OnlyTheLastLabelShowsTheFourDigitYear) {
    const std::vector<CyclePass> passes = computeCycleCircle(0, 20, at(2017, 3, 21));
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].column, 10);
    EXPECT_EQ(passes[0].texts[kLastLabel], "2103-5-31 ");
    EXPECT_EQ(passes[0].texts[kLastLabel - 1], "99-8-30 ");
}

// 0 means nothing is selected; 7 and 21 lie just past the last unit and the last period. Either
// way the result is an empty vector, not an exception.
TEST(CycleCircle, NoUnitAndNoPeriodComputeNothing) {
    EXPECT_TRUE(computeCycleCircle(0, 0, at(2017, 3, 21)).empty());
    EXPECT_TRUE(computeCycleCircle(7, 21, at(2017, 3, 21)).empty());
}

// Noon on the last day is late enough for even the shortest unit: at 4 minutes a degree, 180° is
// 12 hours and already falls in the year 10000.
TEST(CycleCircle, AMomentPastTheYear9999StopsEveryUnitAndPeriod) {
    const DateTime start = at(9999, 12, 31, 12);
    for (int unit = 1; unit <= 6; ++unit) {
        try {
            computeCycleCircle(unit, 0, start);
            // Reached only if the call returned without throwing.
            ADD_FAILURE() << "unit " << unit << " computed past the calendar";
        } catch (const DateRangeError& error) {
            EXPECT_EQ(error.message(), "Invalid argument to date encode") << "unit " << unit;
        }
    }
    for (int period = 1; period <= 20; ++period)
        EXPECT_THROW(computeCycleCircle(0, period, start), DateRangeError) << "period " << period;
}

// The counterpart from midnight: 345° at 4 minutes a degree is 23 hours, so the last label stays
// within the final day and nothing may be thrown.
TEST(CycleCircle, TheLastDayOfTheCalendarIsStillReached) {
    const std::vector<CyclePass> passes = computeCycleCircle(1, 0, at(9999, 12, 31));
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].texts[kLastLabel], "9999-12-31 \r\n23:00:00");
}

TEST(CyclePlacement, ColumnsAndMoves) {
    // The six units take columns 1 to 6, as the rows below show, so the periods start at 7.
    // Periods 3 and 4 share column 9, and those checked from 5 up share column 10.
    EXPECT_EQ(periodColumn(1), 7);
    EXPECT_EQ(periodColumn(2), 8);
    EXPECT_EQ(periodColumn(3), 9);
    EXPECT_EQ(periodColumn(4), 9);
    EXPECT_EQ(periodColumn(5), 10);
    EXPECT_EQ(periodColumn(20), 10);

    struct Row {
        const char* name;
        const char* label;
        int column;
        // An empty left or top means that coordinate is not moved; with both empty the label stays
        // where the form put it.
        std::optional<int> left;
        std::optional<int> top;
    };
    const Row rows[] = {
        {"120° in 4分钟 moves both ways", "lbl51", 1, 98, 37},
        {"120° in 周 moves only left", "lbl51", 4, 98, {}},
        {"120° in 年", "lbl51", 6, 117, 37},
        {"120° in 2 years", "lbl51", 8, 94, 37},
        {"135° in 天 moves only left", "lbl73", 3, 62, {}},
        {"150° in 周 stays", "lbl71", 4, {}, {}},
        {"165° in 4分钟 goes to the edge", "lbl72", 1, 0, 164},
        {"165° in 小时", "lbl72", 2, 5, 155},
        {"180° in 月 stays", "lbl47", 5, {}, {}},
        {"102.8° only in 年", "lbl48", 6, 166, {}},
        {"102.8° elsewhere stays", "lbl48", 1, {}, {}},
        {"15° for 3 and 5 years", "lbl67", 9, 413, {}},
        {"15° for 1 year stays", "lbl67", 7, {}, {}},
        {"345° only for 3 and 5 years", "lbl70", 9, 415, 257},
        {"345° from 7 years on stays", "lbl70", 10, {}, {}},
        {"270° in 年", "lbl55", 6, 229, {}},
        {"45° is never moved", "lbl60", 9, {}, {}},
    };
    for (const Row& r : rows) {
        const Placement p = placementOf(labelIndex(r.label), r.column);
        EXPECT_EQ(p.left, r.left) << r.name;
        EXPECT_EQ(p.top, r.top) << r.name;
    }
    EXPECT_EQ(degreeLabels()[kRightAngleLabel].name, "lbl45");
    // The 90° label is moved in each of these columns but 6, the one for 年.
    for (int column = 1; column <= 10; ++column)
        EXPECT_EQ(movesRightAngleLabel(column), column != 6) << "column " << column;
}

TEST(CycleShapes, VisibleLabelsPerPolygon) {
    auto visibleCaptions = [](int shape) {
        QStringList captions;
        for (const DegreeLabel& label : degreeLabels())
            if (visibleInShape(shape, label.tenths)) captions << label.caption;
        return captions;
    };
    // 23 labels at the multiples of 15° and 6 heptagon corners make 29. The corner at 0° is in
    // none of these lists, so each polygon shows one label fewer than it has sides.
    EXPECT_EQ(visibleCaptions(1).size(), 29);
    EXPECT_EQ(visibleCaptions(2), QStringList({"120°", "240°"}));
    EXPECT_EQ(visibleCaptions(3), QStringList({"90°", "180°", "270°"}));
    EXPECT_EQ(visibleCaptions(4), QStringList({"60°", "120°", "180°", "240°", "300°"}));
    EXPECT_EQ(visibleCaptions(5),
              QStringList({"51.4°", "102.8°", "154.3°", "205.7°", "257.1°", "308.6°"}));
    EXPECT_EQ(visibleCaptions(6),
              QStringList({"45°", "90°", "135°", "180°", "225°", "270°", "315°"}));
    EXPECT_EQ(visibleCaptions(7), QStringList({"30°", "60°", "90°", "120°", "150°", "180°", "210°",
                                               "240°", "270°", "300°", "330°"}));
    EXPECT_FALSE(isShapeIndex(0));
    EXPECT_FALSE(isShapeIndex(8));
}

// Gives the angle counter-clockwise from the right, from 0 up to 360. Screen y grows downwards,
// hence from.y() - to.y(); a point straight below gives -90 and becomes 270. A point a hair below
// the right-hand axis comes out near 360 and not near 0, which matters when comparing with 0°.
double angleOf(QPointF from, QPointF to) {
    const double degrees =
        std::atan2(from.y() - to.y(), to.x() - from.x()) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

TEST(CycleFigure, SpokesAndPolygonsRunCounterClockwiseFromTheRight) {
    const CircleFigure& f = circleFigure();
    ASSERT_EQ(f.spokes.size(), 24u);
    for (int k = 0; k < 24; ++k) {
        EXPECT_EQ(f.spokes[k].p1(), f.centre);
        EXPECT_NEAR(angleOf(f.centre, f.spokes[k].p2()), 15.0 * k, 1e-9) << "spoke " << k;
        EXPECT_NEAR(f.spokes[k].length(), f.radius, 1e-9);
    }
    EXPECT_NEAR(f.spokes[6].p2().y(), f.centre.y() - f.radius, 1e-9) << "90° is at the top";

    ASSERT_EQ(f.polygons.size(), 3u);
    const int sides[] = {3, 4, 7};
    const TColor colours[] = {colors::clRed, colors::clAqua, colors::clFuchsia};
    const Qt::PenStyle styles[] = {Qt::DashDotLine, Qt::SolidLine, Qt::DotLine};
    for (int p = 0; p < 3; ++p) {
        const Stroke& s = f.polygons[p];
        ASSERT_EQ(int(s.corners.size()), sides[p]);
        EXPECT_NEAR(s.corners[0].x(), f.centre.x() + f.radius, 1e-9) << "a corner at 0°";
        // The drawn heptagon has its corner at 360 / 7, about 51.43°, whereas the label there
        // stands for 51.4°.
        EXPECT_NEAR(angleOf(f.centre, s.corners[1]), 360.0 / sides[p], 1e-9);
        EXPECT_EQ(s.colour, colours[p]);
        EXPECT_EQ(s.style, styles[p]);
    }
    EXPECT_EQ(f.picture.size(), f.size);
}

// The labels are placed by hand on the form; the drawn circle must put each
// angle under its label, and the label outside the circle.
TEST(CycleFigure, EveryFormLabelSitsOutsideTheCircleAtItsAngle) {
    const CircleFigure& f = circleFigure();
    // The figure's coordinates start at the picture's corner and the labels' at the group box's,
    // so the centre is shifted before the two are compared.
    const QPointF centre = f.centre + QPointF(f.picture.topLeft());  // in the group box
    for (const DegreeLabel& label : degreeLabels()) {
        // About 6.5 pixels a character and 13 pixels high in the form's font.
        const QPointF middle(label.left + 6.5 * label.caption.size() / 2, label.top + 6.5);
        // 6° is less than half the 15° between spokes, so a spoke label placed nearer to the next
        // spoke fails. The outermost angles, 15° and 345°, stay clear of the jump from 360 to 0.
        EXPECT_NEAR(angleOf(centre, middle), label.tenths / 10.0, 6.0)
            << label.caption.toStdString();
        EXPECT_GT(QLineF(centre, middle).length(), f.radius) << label.caption.toStdString();
    }
    const StartLabel& start = startLabel();
    // The start text has two lines of about 13 pixels, so its middle is 13 below its top.
    EXPECT_NEAR(start.top + 13, centre.y(), 2) << "the start label straddles 0°";
    EXPECT_GT(start.left, centre.x() + f.radius - 5);
}

}  // namespace
