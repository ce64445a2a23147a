#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>

#include "core/figures/DrawingSession.h"
#include "core/files/ProgramFolder.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/LineToolBar.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/SpinEdit.h"
#include "ui/pages/FigurePages.h"
#include "ui/pages/RunChartPage.h"

using namespace Qt::StringLiterals;

namespace {

const QRgb kMoneyGreen = tColorRgb(colors::clMoneyGreen);
const QRgb kSkyBlue = tColorRgb(colors::clSkyBlue);
const QRgb kPink = tColorRgb(kRunChartStarCellColour);
const QRgb kYellow = tColorRgb(colors::clYellow);

class RunChartPageTest : public FigurePageTest<RunChartPage> {
protected:
    void drawPrice() { click(named<QPushButton>(u"btn29"_s)); }
    void drawTime() { click(named<QPushButton>(u"btn28"_s)); }

    // The chart area as the screen shows it, in the chart's coordinates.
    QImage chartArea() const { return runChart->pb3->grab().toImage(); }

    // The colour covering most of cell n: its background, whatever text or star
    // line crosses it.
    QRgb cellColour(const QImage& area, std::int64_t n) const {
        const QRect cell = runChart->chart().cellRect(n);
        QHash<QRgb, int> counts;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                ++counts[area.pixel(x, y) | 0xFF000000u];
        QRgb best = 0;
        for (auto it = counts.begin(); it != counts.end(); ++it)
            if (it.value() > counts.value(best)) best = it.key();
        return best;
    }

    // Pixels of cell n in the text's red: the centre's text, smoothed at its edges.
    int reddish(const QImage& area, std::int64_t n) const {
        const QRect cell = runChart->chart().cellRect(n);
        int count = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QRgb p = area.pixel(x, y);
                count += qRed(p) > 150 && qGreen(p) < 150 && qBlue(p) < 150;
            }
        }
        return count;
    }

    // Pixels of a colour inside cell n.
    int pixelsOf(const QImage& area, std::int64_t n, QRgb colour) const {
        const QRect cell = runChart->chart().cellRect(n);
        int count = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                count += (area.pixel(x, y) | 0xFF000000u) == (colour | 0xFF000000u);
        return count;
    }

    RunChartPage*& runChart = figurePage;
};

TEST_F(RunChartPageTest, ControlsStartAtTheirPlacesWithTheFirstStartValues) {
    struct Place {
        const char* name;
        QRect geometry;
    };
    const Place places[] = {
        {"rzgrpbx20", {0, 0, 161, 435}},   {"rzgrpbx21", {1, -10, 160, 379}},
        {"rzgrpbx23", {0, 19, 161, 105}},  {"se5", {62, 19, 89, 26}},
        {"se8", {62, 47, 89, 26}},         {"se10", {62, 74, 89, 26}},
        {"rzgrpbx24", {0, 126, 161, 134}}, {"rzdtmpckr8", {62, 19, 89, 24}},
        {"rzdtmpckr9", {62, 45, 89, 25}},  {"se9", {62, 73, 89, 26}},
        {"cbb10", {62, 101, 89, 24}},      {"rzgrpbx22", {-1, 263, 162, 82}},
        {"chk3", {8, 24, 57, 17}},         {"chk5", {64, 24, 97, 17}},
        {"se112", {70, 48, 75, 26}},       {"chk2", {2, 351, 73, 17}},
        {"chk4", {74, 351, 79, 17}},       {"btn29", {6, 376, 67, 49}},
        {"btn28", {80, 376, 73, 49}},      {"rzgrpbx19", {161, 0, 460, 435}},
        {"pb3", {1, 14, 458, 420}},        {"img6", {1, 14, 458, 420}},
    };
    for (const Place& place : places) {
        auto* widget = named<QWidget>(QString::fromLatin1(place.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), designedPlace(widget, place.geometry)) << place.name;
    }
    // The tool bar's strip along the right edge stays free.
    EXPECT_GE(page->width() - runChart->rzgrpbx19->geometry().right() - 1, 30);

    struct Spin {
        const char* name;
        int minimum, maximum, value;
    };
    const Spin spins[] = {{"se5", 5, 300000, 5},
                          {"se8", 1, 99999, 1},
                          {"se10", 1, 1000, 1},
                          {"se112", 3, 14, 6},
                          {"se9", 1, 500, 1}};
    for (const Spin& spin : spins) {
        auto* field = named<SpinEdit>(QString::fromLatin1(spin.name));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->minimum(), spin.minimum) << spin.name;
        EXPECT_EQ(field->maximum(), spin.maximum) << spin.name;
        EXPECT_EQ(field->value(), spin.value) << spin.name;
    }
    EXPECT_EQ(named<ComboBox>(u"cbb10"_s)->currentText(), u"天"_s);
    EXPECT_EQ(named<DateTimePicker>(u"rzdtmpckr8"_s)->moment(), DateTime::fromParts(2017, 3, 21));
    for (const char* name : {"chk2", "chk3", "chk4", "chk5"})
        EXPECT_FALSE(named<QCheckBox>(QString::fromLatin1(name))->isChecked()) << name;
    EXPECT_EQ(named<QGroupBox>(u"rzgrpbx23"_s)->title(), u"点位设置"_s);
    EXPECT_EQ(named<QGroupBox>(u"rzgrpbx24"_s)->title(), u"时间设置"_s);
    EXPECT_EQ(named<QGroupBox>(u"rzgrpbx22"_s)->title(), u"辅助设置"_s);
    EXPECT_EQ(named<QLabel>(u"lbl112"_s)->text(), u"循环圈数"_s);
    EXPECT_TRUE(runChart->pb3->isVisible());
    EXPECT_FALSE(runChart->img6->isVisible());
}

TEST_F(RunChartPageTest, PriceChartShowsColouredCellsStarAndTooltips) {
    drawPrice();
    const RunChart& chart = runChart->chart();
    ASSERT_EQ(chart.cellCount(), 81);
    // Font 6: 20 px cells, the centre cell at 219, 216 in the box.
    EXPECT_EQ(chart.cellRect(1), QRect(218, 202, 20, 20));

    const QImage area = chartArea();
    EXPECT_EQ(cellColour(area, 1), kMoneyGreen);
    EXPECT_GT(reddish(area, 1), 0) << "the centre's text is red";
    for (const std::int64_t n : {2, 3, 9, 11, 25})
        EXPECT_EQ(cellColour(area, n), kPink) << "axis or diagonal cell " << n;
    EXPECT_EQ(cellColour(area, 10), kSkyBlue) << "ring 2 off the star";
    EXPECT_EQ(cellColour(area, 27), kMoneyGreen) << "ring 3 off the star";
    // The star runs half a cell beyond ring 4, over the cells, from the area's
    // centre (229, 210).
    EXPECT_EQ(area.pixel(229 + 95, 210) | 0xFF000000u, kYellow);
    EXPECT_EQ(area.pixel(229, 210 - 95) | 0xFF000000u, kYellow);
    EXPECT_EQ(area.pixel(229 + 60, 210 - 60) | 0xFF000000u, kYellow);
    EXPECT_EQ(area.pixel(229 - 60, 210 - 60) | 0xFF000000u, kYellow);
    EXPECT_EQ(area.pixel(229 + 110, 210) | 0xFF000000u, kMoneyGreen) << "beyond the star";

    EXPECT_EQ(hoverNumber(1), u"第1格：1"_s);
    EXPECT_EQ(hoverNumber(57), u"第57格：57"_s);

    EXPECT_TRUE(named<QPushButton>(u"btn28"_s)->isEnabled());
    EXPECT_TRUE(named<QPushButton>(u"btn29"_s)->isEnabled());
    EXPECT_TRUE(runChart->pb3->isVisible());
    EXPECT_FALSE(runChart->img6->isVisible());
}

TEST_F(RunChartPageTest, DescendingSmallFontAndNoStarMarking) {
    setSpin(u"se112"_s, 3);
    click(named<QCheckBox>(u"chk2"_s));
    click(named<QCheckBox>(u"chk4"_s));
    drawPrice();
    EXPECT_EQ(runChart->chart().cellRect(1), QRect(222, 206, 11, 11));
    // Hard to read at 11 px: the tooltip gives the whole text.
    EXPECT_EQ(hoverNumber(81), u"第81格：-79"_s);
    const QImage area = chartArea();
    EXPECT_EQ(cellColour(area, 2), kMoneyGreen) << "ring 1 without the pink star";
    EXPECT_EQ(cellColour(area, 13), kSkyBlue) << "ring 2 corner";
    // The star lines stay.
    EXPECT_EQ(area.pixel(229 + 50, 210) | 0xFF000000u, kYellow);
}

TEST_F(RunChartPageTest, LargestChartShowsItsCentreAndFirstRingAtOnce) {
    setSpin(u"se5"_s, 300000);
    setSpin(u"se8"_s, 99999);
    drawPrice();
    const RunChart& chart = runChart->chart();
    EXPECT_EQ(chart.cellCount(), 359998800001);
    EXPECT_EQ(chart.cellRect(1), QRect(213, 197, 30, 30));

    const QImage area = chartArea();
    EXPECT_GT(reddish(area, 1), 0);
    for (std::int64_t n = 2; n <= 9; ++n) EXPECT_EQ(cellColour(area, n), kPink) << "cell " << n;
    EXPECT_EQ(cellColour(area, 10), kSkyBlue);
    // The star crosses the whole area.
    EXPECT_EQ(area.pixel(1, 210) | 0xFF000000u, kYellow);
    EXPECT_EQ(area.pixel(456, 210) | 0xFF000000u, kYellow);
    EXPECT_EQ(hoverNumber(2), u"第2格：100000"_s);
}

TEST_F(RunChartPageTest, TimeChartCellsTooltipsAndMomentsOutOfTheCalendar) {
    // The start's time of day comes from the time picker.
    named<DateTimePicker>(u"rzdtmpckr9"_s)->setMoment(DateTime::fromParts(2000, 1, 1, 18, 46));
    drawTime();
    EXPECT_EQ(named<DateTimePicker>(u"rzdtmpckr8"_s)->moment(),
              DateTime::fromParts(2017, 3, 21, 18, 46));
    EXPECT_EQ(runChart->chart().cellSize(), 37);
    EXPECT_EQ(hoverNumber(1), u"第1格：17-3-21"_s);
    EXPECT_EQ(hoverNumber(81), u"第81格：17-6-9"_s);
    EXPECT_EQ(cellColour(chartArea(), 10), kSkyBlue);

    // 500 years a cell: cell 81 would lie 40000 years on.
    named<ComboBox>(u"cbb10"_s)->setTextWithoutSelection(u"年"_s);
    setSpin(u"se9"_s, 500);
    drawTime();
    EXPECT_EQ(hoverNumber(2), u"第2格：2517"_s);
    EXPECT_EQ(hoverNumber(81), u"第81格：超出日历范围"_s);
    const QImage area = chartArea();
    EXPECT_EQ(pixelsOf(area, 81, kPink) + pixelsOf(area, 81, kYellow), 37 * 37)
        << "its place and colour stay, without text";
    EXPECT_GT(pixelsOf(area, 2, kPink) + pixelsOf(area, 2, kYellow), 0);
    EXPECT_LT(pixelsOf(area, 2, kPink) + pixelsOf(area, 2, kYellow), 37 * 37) << "cell 2 has text";

    // A unit typed by hand that is none of the words draws minutes.
    named<ComboBox>(u"cbb10"_s)->setTextWithoutSelection(u"秒"_s);
    setSpin(u"se9"_s, 1);
    drawTime();
    EXPECT_EQ(hoverNumber(2), u"第2格：21-18:47"_s);
}

TEST_F(RunChartPageTest, PriceChartAfterTimeChartReplacesIt) {
    drawTime();
    // A ring-4 cell of the time chart (sky blue) where the price chart has none.
    const QPoint outside(69, 86);
    EXPECT_EQ(chartArea().pixel(outside) | 0xFF000000u, kSkyBlue);
    drawPrice();
    EXPECT_EQ(runChart->chart().kind(), RunChartKind::Price);
    EXPECT_EQ(chartArea().pixel(outside) | 0xFF000000u, kMoneyGreen);
    EXPECT_EQ(hoverNumber(2), u"第2格：2"_s);
    EXPECT_EQ(runChart->chartToolTipAt(outside), QString());
}

TEST_F(RunChartPageTest, StarStaysThroughRepaintsAndIsCapturedAsShown) {
    drawPrice();
    const QPoint onStar(229 + 95, 210);
    // Repaint the chart area as a window passing over it would.
    runChart->pb3->repaint();
    runChart->hide();
    runChart->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(chartArea().pixel(onStar) | 0xFF000000u, kYellow);
    // What a capture copies: the area's pixels with cells and star.
    const QImage shown = runChart->pb3->render();
    EXPECT_EQ(shown.pixel(onStar) | 0xFF000000u, kYellow);
    EXPECT_EQ(shown.pixel(runChart->chart().cellRect(10).topLeft() + QPoint(1, 1)) | 0xFF000000u,
              kSkyBlue);

    // Removing the chart (the capture's last step) takes the star with it.
    runChart->clearChart();
    EXPECT_EQ(chartArea().pixel(onStar) | 0xFF000000u, kMoneyGreen);
}

TEST_F(RunChartPageTest, GoldenSeriesFollowsClicksOfItsBoxOnly) {
    auto* chk5 = named<QCheckBox>(u"chk5"_s);
    click(chk5);  // no chart yet: nothing to colour
    click(chk5);
    drawPrice();
    click(chk5);
    QImage area = chartArea();
    for (const std::int64_t n : {3, 5, 8, 13, 21, 34, 55})
        EXPECT_EQ(cellColour(area, n), kYellow) << "cell " << n;
    EXPECT_EQ(cellColour(area, 2), kPink);

    click(chk5);
    area = chartArea();
    for (const std::int64_t n : {3, 5, 8, 34})
        EXPECT_EQ(cellColour(area, n), kMoneyGreen) << "cell " << n;
    for (const std::int64_t n : {13, 21, 55})
        EXPECT_EQ(cellColour(area, n), kSkyBlue) << "cell " << n;

    // A new chart comes without the highlight, even with the box checked.
    click(chk5);
    ASSERT_TRUE(chk5->isChecked());
    drawPrice();
    EXPECT_EQ(cellColour(chartArea(), 3), kPink);
}

TEST_F(RunChartPageTest, TheChartBoxGrowsWithTheMaximisedWindowAndCentresNewCharts) {
    drawPrice();
    ASSERT_EQ(runChart->chart().cellRect(1), QRect(218, 202, 20, 20));
    const QSize fixedPage = page->size();
    const QRect fixedBox = runChart->rzgrpbx19->geometry();
    const int fixedGap = runChart->rztlbr3->x() - fixedBox.right();

    window.N4Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMaximized(); }));
    QTest::qWait(50);
    ASSERT_GT(page->width(), fixedPage.width());
    ASSERT_GT(page->height(), fixedPage.height());
    const QSize grown = page->size() - fixedPage;
    // The box takes what the page gained; the panel keeps its width, the bar
    // its strip on the right edge.
    EXPECT_EQ(runChart->rzgrpbx19->geometry(),
              fixedBox.adjusted(0, 0, grown.width(), grown.height()));
    EXPECT_EQ(runChart->rzgrpbx20->geometry(), QRect(0, 0, 161, 435 + grown.height()));
    EXPECT_EQ(runChart->rztlbr3->geometry().right(), page->width() - 1);
    EXPECT_EQ(runChart->rztlbr3->x() - runChart->rzgrpbx19->geometry().right(), fixedGap);
    const QRect area(1, 14, 458 + grown.width(), 420 + grown.height());
    EXPECT_EQ(runChart->pb3->geometry(), area);
    EXPECT_EQ(runChart->img6->geometry(), area);

    // A new chart stands in the middle of the grown area, and shows there: the
    // centre cell's edges lie half a cell (10 pixels at font 6) from the
    // area's middle, rounded half to even, the top one 16 pixels lower, in
    // the box, whose coordinates are the area's plus 1, 14.
    drawPrice();
    auto half = [](int length) {
        const int down = length / 2;
        return length % 2 != 0 && down % 2 != 0 ? down + 1 : down;
    };
    EXPECT_EQ(runChart->chart().cellRect(1),
              QRect(half(area.width()) - 10 - 1, half(area.height()) + 6 - 14, 20, 20));
    EXPECT_GT(reddish(chartArea(), 1), 0);

    window.N2Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isMaximized(); }));
    QTest::qWait(50);
    EXPECT_EQ(runChart->rzgrpbx19->geometry(), fixedBox);
    EXPECT_EQ(runChart->pb3->geometry(), QRect(1, 14, 458, 420));
}

// The chart buttons' shared steps, on a page of its own so the test can set the
// state a capture and three strokes would have left.
TEST(RunChartPageSteps, ChartButtonsCleanUpSnapshotsAndClearTheCapture) {
    for (const char* button : {"btn29", "btn28"}) {
        drawing::DrawingSession session;
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::white);
        session.freezeFigure(picture, u"img6"_s);
        for (int stroke = 1; stroke <= 3; ++stroke) session.snapshotStroke(picture, u"img6"_s);
        session.waitForWrites();
        const QFile snapshot(QDir(programFolder()).filePath(u"2.bmp"_s));
        ASSERT_TRUE(snapshot.exists());

        RunChartPage page(session);
        page.resize(655, 435);
        page.show();
        page.pb3->hide();
        page.img6->show();
        click(page.findChild<QPushButton*>(QString::fromLatin1(button)));

        EXPECT_FALSE(session.figureFrozen()) << button;
        EXPECT_EQ(session.snapshotCounter(), 0) << button;
        EXPECT_FALSE(snapshot.exists()) << button;
        EXPECT_TRUE(page.pb3->isVisible()) << button;
        EXPECT_FALSE(page.img6->isVisible()) << button;
        EXPECT_TRUE(page.btn28->isEnabled()) << button;
        EXPECT_TRUE(page.btn29->isEnabled()) << button;
        EXPECT_FALSE(page.chart().isEmpty()) << button;
    }
}

}  // namespace
