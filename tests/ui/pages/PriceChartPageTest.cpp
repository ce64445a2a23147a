/*
 * Drives the price chart page as a user would, with clicks, typed text, context menus, pointer
 * moves and wheel turns, and checks the pixels, labels, tooltips and message boxes that follow.
 * Bars come either from generators handed straight to showBars or from CSV files written to the
 * current directory and read through the page. The fixture finds the page and its chart before
 * each test and keeps the last random walk, so expected prices can be worked out from the same
 * bars. Loads run beside the event loop: finishLoad waits for the end of one, and Shown snapshots
 * taken before and after tell whether a cancelled or failed load left the page alone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <random>

#include "core/prices/ImportChoices.h"
#include "core/prices/PriceBars.h"
#include "core/prices/RandomWalk.h"
#include "support/Files.h"
#include "support/PageTest.h"
#include "support/UiDriver.h"
#include "ui/canvas/PriceChart.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/pages/BarImportDialog.h"
#include "ui/pages/PriceChartPage.h"

using namespace Qt::StringLiterals;

namespace {

// A random walk of daily bars kept between 11 and 39, weekends left out as a
// market leaves them out.
prices::BarFile randomWalk(int count, unsigned seed = 11) {
    // The fixed seed repeats the same walk from run to run, but the standard leaves the algorithm
    // of normal_distribution to each library, so the prices may differ between platforms. Tests
    // therefore take their expected prices from the returned bars and not from written-down
    // numbers.
    std::mt19937 random(seed);
    std::normal_distribution<double> move(0, 0.6);
    prices::BarFile file;
    file.hasVolume = true;
    DateTime day = DateTime::fromParts(2019, 1, 2);
    double close = 20;
    while (int(file.bars.size()) < count) {
        // The remainder of a negative number is negative in C++, so 7 is added and the remainder
        // taken again to land in 0 to 6 for days before the epoch too. 2 January 2019, a
        // Wednesday, gives 4.
        const int weekday = int(((day.ms() / DateTime::kMsPerDay) % 7 + 7) % 7);  // 0: Saturday
        // Saturday is 0 and Sunday 1, so both are passed over without a bar. They also draw no
        // random number, and the loop counts bars, not days: five bars take a week of dates.
        if (weekday > 1) {
            // Each bar opens at the unrounded close of the one before, so after rounding its open
            // equals the previous bar's close and the walk has no gaps.
            const double open = close;
            close = std::clamp(open + move(random), 12.0, 38.0);
            // The wick is added to the larger of open and close, and rounding keeps order, so the
            // rounded high can't fall below the rounded open or close. The low below mirrors this.
            // Separate statements also fix the order of the random draws: close, high, low.
            const double high =
                std::round((std::max(open, close) + std::abs(move(random)) / 2) * 100) / 100;
            const double low =
                std::round((std::min(open, close) - std::abs(move(random)) / 2) * 100) / 100;
            // The volume is taken from the size before this bar goes in, so bar i trades 1000 + i.
            file.bars.push_back({day, std::round(open * 100) / 100, high, low,
                                 std::round(close * 100) / 100, double(1000 + file.bars.size())});
        }
        day = day.addDays(1);
    }
    return file;
}

// Forty daily bars from 1 January 2020, every day a bar; bar i has its low at
// 10 + i/4 (quarters, exact in binary), opens half above it, closes one and a
// half above it, reaches two above it, and trades 1000 + i.
prices::BarFile fortyDays() {
    prices::BarFile file;
    file.hasVolume = true;
    for (int i = 0; i < 40; ++i) {
        // Dividing by 4.0 keeps the quarters, where an integer division would drop them. Bar 7 has
        // its low at 11.75, open at 12.25, high at 13.75 and close at 13.25, numbers the tests
        // below rely on.
        const double low = 10 + i / 4.0;
        file.bars.push_back({DateTime::fromParts(2020, 1, 1).addDays(i), low + 0.5, low + 2, low,
                             low + 1.5, 1000.0 + i});
    }
    return file;
}

// A file of a million minute bars, as big as a year of a busy market: its
// reading takes long enough for the progress bar. Made once for the run.
constexpr int kLargeBars = 1'000'000;
// Only the bytes are kept for the whole run. The file itself is written again at each call, into
// whatever directory is current then, so a caller gets a path that is valid for its own test.
QString writeLargeFile() {
    static const QByteArray bytes =
        prices::barsCsv(prices::randomWalkBars(kLargeBars, DateTime::fromParts(2020, 1, 1),
                                               prices::BarStep::Minute, 100, 7),
                        true);
    const QString path = QDir::current().filePath(u"一百万根.csv"_s);
    writeFileBytes(path, bytes);
    return path;
}

// Gives each test the chart page in front, shorthand for pointer and overlay actions, and a
// snapshot to compare. The helpers that touch the chart need SetUp to have filled the pointers.
class PriceChartPageTest : public PageTest {
protected:
    void SetUp() override {
        showPage(u"行情图"_s);
        chartPage = qobject_cast<PriceChartPage*>(page);
        // The cast gives null when the page is of another type. A fatal failure in SetUp makes the
        // test framework skip the test body, so no test goes on to use a null page.
        ASSERT_NE(chartPage, nullptr);
        chart = named<PriceChart>(u"candleChart"_s);
    }

    // Keeps the walk in the fixture as well as showing it, because tests need the last close to
    // tell which levels lie above and below. showFortyDays leaves that copy unfilled, so don't
    // read it after that call.
    void showWalk(int count = 300) {
        bars = randomWalk(count);
        chartPage->showBars(bars, u"随机游走.csv"_s);
    }

    // The event is sent, not posted, so the chart has handled it when this returns and its tooltip
    // can be read on the next line. No button is held, which makes it a plain hover and not a
    // drag.
    void moveTo(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
    }

    // The overlay list's rows checked by name, the others unchecked, as a user
    // clicks their boxes.
    void showOnly(const QStringList& sources) {
        auto* list = named<QListWidget>(u"overlayList"_s);
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            // Matching by the start of the text lets a row carry more after its source name. A
            // name that begins several rows checks all of them, so pass enough of it to single one
            // out.
            const bool wanted = std::ranges::any_of(
                sources, [&](const QString& name) { return item->text().startsWith(name); });
            // Every row is set, not just the wanted ones, so the outcome doesn't depend on what
            // was checked before.
            item->setCheckState(wanted ? Qt::Checked : Qt::Unchecked);
        }
    }

    // The forty days shown whole: their bars stand edge to edge across the
    // plot, so bar i fills the (i + 1)th fortieth of its width.
    void showFortyDays() { chartPage->showBars(fortyDays(), u"四十天.csv"_s); }
    // Gives the middle of bar i: the bar covers i/40 to (i + 1)/40 of the width, so its centre
    // lies at (2i + 1)/80. On a plot 800 wide, bar 7 spans 140 to 160 and this gives 150.
    // Multiplying before dividing keeps the integer loss under a pixel. It holds only while the
    // forty days are shown unzoomed.
    QPoint onBar(int i) const {
        return {(2 * i + 1) * chart->plotRect().width() / 80, chart->plotRect().center().y()};
    }

    // A control of another page by objectName.
    template <typename T = QLineEdit>
    T* anywhere(const QString& name) const {
        return control<T>(window, name);
    }

    // Waits for the running load to end, as a user watches the progress bar.
    void finishLoad() {
        // isLoading() is evaluated before the wait begins, so this passes on the state at the
        // moment of the call. Call it after loadFile or after the click that starts a load.
        waitForSignal(chartPage, &PriceChartPage::loadFinished, chartPage->isLoading());
    }

    // What the page shows of the loaded file, to compare before and after.
    struct Shown {
        // Compared by address, not by its bars: two snapshots are equal only if the chart still
        // shows the very same series object. Reading equal bars into another object would count as
        // a change.
        const prices::BarSeries* series;
        QString file;
        QString summary;
        QString status;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    Shown shown() const {
        return {chart->view().series(), named(u"pricesFile"_s)->text(),
                named<QLabel>(u"loadSummaryLabel"_s)->text(),
                named<QLabel>(u"statusLabel"_s)->text()};
    }

    PriceChartPage* chartPage = nullptr;
    PriceChart* chart = nullptr;
    prices::BarFile bars;
};

TEST_F(PriceChartPageTest, IsTheLastToolPageWithItsActions) {
    EXPECT_EQ(page->objectName(), u"rztbsht行情图"_s);
    // The position is fixed here as a number, so a tool page added or removed in front of this one
    // needs a new value.
    EXPECT_EQ(window.activeToolPage(), 19);
    for (const QString& name :
         {u"loadPricesAction"_s, u"fitAction"_s, u"exportFigureAction"_s, u"printAction"_s,
          u"copyFigureAction"_s, u"copyResultsAction"_s, u"exportCsvAction"_s})
        EXPECT_NE(page->findChild<QAction*>(name), nullptr) << name.toStdString();
    EXPECT_EQ(page->findChild<QAction*>(u"fitAction"_s)->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_0));
}

TEST_F(PriceChartPageTest, TheCrosshairTooltipNamesTheBarUnderThePointer) {
    showFortyDays();
    struct Row {
        int bar;
        QString day;
        QStringList values;  // open, high, low, close, volume
    };
    // The numbers follow from fortyDays. Bar 39 has its low at 10 + 39/4 = 19.75, which puts the
    // open at 20.25, the high at 21.75 and the close at 21.25, and the 39th day after 1 January
    // 2020 is 9 February. First, last and one inner bar catch an index that is off by one at
    // either end.
    const Row rows[] = {
        {0, u"2020-01-01"_s, {u"10.5"_s, u"12"_s, u"10"_s, u"11.5"_s, u"1000"_s}},
        {7, u"2020-01-08"_s, {u"12.25"_s, u"13.75"_s, u"11.75"_s, u"13.25"_s, u"1007"_s}},
        {39, u"2020-02-09"_s, {u"20.25"_s, u"21.75"_s, u"19.75"_s, u"21.25"_s, u"1039"_s}},
    };
    for (const Row& row : rows) {
        moveTo(onBar(row.bar));
        const QString tip = chart->toolTip();
        EXPECT_TRUE(tip.startsWith(row.day)) << tip.toStdString();
        for (const QString& value : row.values)
            EXPECT_TRUE(tip.contains(value)) << value.toStdString() << " in " << tip.toStdString();
    }
    // The tooltip still holds bar 39 from the loop, so an empty one here shows that leaving the
    // bars clears it.
    moveTo(QPoint(chart->width() - 5, 5));  // over the price axis: no bar
    EXPECT_TRUE(chart->toolTip().isEmpty());
}

TEST_F(PriceChartPageTest, RatioLevelsAreDrawnAtTheirPricesAfterComputing) {
    showToolPage(window, u"波动法则"_s);
    // With a low of 12 the chart's levels include 12 times 1, 1.25, 1.5 and so on up to 3, which
    // are the multiples of three from 12 to 36 looked for below. They have to be computed on the
    // ratio page before the overlay can draw them.
    typeInto(anywhere(u"rzdt1"_s), u"12"_s);
    click(anywhere<QPushButton>(u"btn4"_s));
    showToolPage(window, u"行情图"_s);
    showWalk();
    showOnly({u"波动法则·低位"_s});

    const QColor colour(0, 90, 210);
    const QImage picture = chart->grab().toImage();
    const prices::PriceView& view = chart->view();
    const double close = bars.bars.back().close;
    int checked = 0;
    // The walk shows only part of this range, so levels outside the plot or within two pixels of
    // its edge are passed over. The count kept alongside stops the test from passing when every
    // level was skipped.
    for (const double level : {12.0, 15.0, 18.0, 21.0, 24.0, 27.0, 30.0, 33.0, 36.0}) {
        const double y = view.yOfPrice(level);
        if (y < 2 || y > chart->plotRect().bottom() - 2) continue;
        if (std::abs(y - view.yOfPrice(close)) < 3) continue;  // under the close's dotted line
        // The pixel is taken three from the left edge, and flooring y gives the row of pixels that
        // contains the line's position.
        EXPECT_EQ(picture.pixelColor(3, int(std::floor(y))), colour) << "level " << level;
        ++checked;
    }
    EXPECT_GE(checked, 3);
    // Between two levels the line's colour is not there.
    EXPECT_NE(picture.pixelColor(3, int(view.yOfPrice(16.5))), colour);
}

TEST_F(PriceChartPageTest, ThePivotsFillTheNamedFieldsAndComputeNothing) {
    showFortyDays();
    auto* statusLabel = named<QLabel>(u"statusLabel"_s);
    // Taken before anything is filled in. It is the ratio chart's own label for the low, so if
    // filling the low field also computed the chart, it would change to 11.75.
    const QString ratioLabel = anywhere<QLabel>(u"lbl1"_s)->text();

    // Bar 7: 8 January 2020, low 11.75, high 13.75.
    chooseFromContextMenu(chart, chart->setLowAction, onBar(7));
    EXPECT_EQ(anywhere(u"rzdt1"_s)->text(), u"11.75"_s);
    EXPECT_EQ(anywhere(u"rzdt4"_s)->text(), u"11.75"_s);
    EXPECT_EQ(anywhere(u"sqPrice"_s)->text(), u"11.75"_s);
    EXPECT_TRUE(statusLabel->text().contains(u"波动法则：低位开始的低点价格"_s));
    EXPECT_TRUE(statusLabel->text().contains(u"九方图：基点价格"_s));

    chooseFromContextMenu(chart, chart->setHighAction, onBar(7));
    EXPECT_EQ(anywhere(u"rzdt2"_s)->text(), u"13.75"_s);
    EXPECT_EQ(anywhere(u"rzdt3"_s)->text(), u"13.75"_s);

    chooseFromContextMenu(chart, chart->setStartAction, onBar(7));
    EXPECT_EQ(anywhere<DateTimePicker>(u"rzdtmpckr1"_s)->moment(), DateTime::fromParts(2020, 1, 8));
    EXPECT_EQ(anywhere<DateTimePicker>(u"sqPivotDate"_s)->moment(),
              DateTime::fromParts(2020, 1, 8));
    EXPECT_TRUE(statusLabel->text().contains(u"周期理论：起始时间"_s));
    // Filled, not computed: the ratio chart shows what it showed.
    EXPECT_EQ(anywhere<QLabel>(u"lbl1"_s)->text(), ratioLabel);
}

TEST_F(PriceChartPageTest, TheBoardsAndTheSquareOfNineDrawWhatTheyShowNow) {
    showWalk();
    // Returns a copy of a source's current lines, so a result stays usable after the overlays
    // change. An unknown source is recorded as a failure and gives an empty list, which is why the
    // sizes are asserted before any element is read.
    auto linesOf = [this](const QString& source) {
        for (const prices::Overlay& overlay : chart->overlays())
            if (overlay.source == source) return overlay.lines;
        ADD_FAILURE() << "no source " << source.toStdString();
        return std::vector<prices::OverlayLine>{};
    };
    // Taken before the board is filled. Without it, lines left over from defaults could pass for
    // the result of the clicks that follow.
    EXPECT_TRUE(linesOf(u"江恩四方形"_s).empty()) << "nothing before a filling";

    showToolPage(window, u"江恩四方形"_s);
    typeInto(anywhere(u"edt1"_s), u"20"_s);
    typeInto(anywhere(u"edt2"_s), u"0.5"_s);
    click(anywhere<QPushButton>(u"btn10"_s));
    showToolPage(window, u"九九格"_s);
    typeInto(anywhere(u"edt11"_s), u"7"_s);
    click(anywhere<QPushButton>(u"btn16"_s));
    showToolPage(window, u"九方图"_s);
    click(anywhere<QPushButton>(u"sqCompute"_s));
    showToolPage(window, u"行情图"_s);

    const std::vector<prices::OverlayLine> square = linesOf(u"江恩四方形"_s);
    // The board has 13 by 13 cells, counted up from 20 in steps of 0.5, so the last cell is 20 +
    // 168 × 0.5 = 104. These values are exact in binary and can be compared with plain equality.
    ASSERT_EQ(square.size(), 169u);
    EXPECT_EQ(square[0].name, u"格1"_s);
    EXPECT_EQ(square[0].price, 20);
    EXPECT_EQ(square[168].price, 104);
    const std::vector<prices::OverlayLine> grid = linesOf(u"九九格"_s);
    ASSERT_EQ(grid.size(), 81u);
    // The test sets only the step of 7 and reads the start from the page, so it doesn't depend on
    // the picker's default date. The 81 cells are 9 by 9, and the last lies 80 steps, or 560 days,
    // after the first.
    const DateTime start = anywhere<DateTimePicker>(u"rzdtmpckr3"_s)->moment();
    EXPECT_EQ(grid[0].moment, start);
    EXPECT_EQ(grid[80].moment, start.addDays(80 * 7));
    // The square of nine's default pivot 100 by 45 degrees: 105.06 is the first resistance.
    const std::vector<prices::OverlayLine> nine = linesOf(u"九方图"_s);
    ASSERT_FALSE(nine.empty());
    // The root of 100 is 10, 45 degrees add 45/180 = 0.25, and 10.25 squared is 105.0625, shown
    // with two decimals.
    EXPECT_EQ(nine[0].text, u"105.06"_s);
}

TEST_F(PriceChartPageTest, TheNearestLevelsEitherSideOfTheLastCloseAreNamed) {
    showWalk();
    showOnly({u"波动法则·低位"_s, u"波动法则·回吐"_s});
    const double close = bars.bars.back().close;
    // Every checked price level, by hand.
    std::optional<double> above, below;
    for (const prices::Overlay& overlay : chart->overlays()) {
        if (!overlay.checked) continue;
        for (const prices::OverlayLine& line : overlay.lines) {
            if (line.isMoment()) continue;
            // A level exactly at the close counts as above, never as below. With a close of 20 and
            // levels 18, 20 and 24, above is 20 and below is 18.
            if (line.price >= close && (!above || line.price < *above)) above = line.price;
            if (line.price < close && (!below || line.price > *below)) below = line.price;
        }
    }
    ASSERT_TRUE(above && below) << "the default inputs give levels on both sides";
    const prices::NearestLevels& nearest = chart->nearest();
    ASSERT_TRUE(nearest.above && nearest.below);
    // Plain equality is right for these doubles: both sides pick one of the same stored prices and
    // neither computes a new one.
    EXPECT_EQ(nearest.above->line.price, *above);
    EXPECT_EQ(nearest.below->line.price, *below);
    const QString shown = named<QLabel>(u"nearestLabel"_s)->text();
    EXPECT_TRUE(shown.contains(nearest.above->line.text)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(prices::distanceText(nearest.below->distance)))
        << shown.toStdString();
}

TEST_F(PriceChartPageTest, WheelZoomsAboutThePointerAndFitShowsAll) {
    showWalk(1000);
    // A reference, so the checks after the wheel and after the fit read the view as it is by then.
    const prices::PriceView& view = chart->view();
    const QPoint at(200, 100);
    // The place among the bars that lies under the pointer before zooming. It has to stay under
    // the pointer afterwards, which is what zooming about the pointer means.
    const double under = view.slotOfX(at.x());
    // One wheel notch is an angle of 120, so 360 is three notches, each widening the bars by 1.25:
    // together 1.953125. The 1000 bars filled the plot at first, so their total width becomes that
    // many plot widths.
    QWheelEvent wheel(at, chart->mapToGlobal(at), {}, QPoint(0, 360), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart, &wheel);
    EXPECT_NEAR(view.barWidth() * 1000, chart->plotRect().width() * std::pow(1.25, 3), 1e-6);
    EXPECT_NEAR(view.slotOfX(at.x()), under, 1e-9);
    page->findChild<QAction*>(u"fitAction"_s)->trigger();
    // The visible range is half-open: it begins at bar 0 and ends one past the last, so 1000
    // stands for all the bars.
    EXPECT_EQ(view.visibleBegin(), 0u);
    EXPECT_EQ(view.visibleEnd(), 1000u);
}

TEST_F(PriceChartPageTest, LoadingAFileThroughThePageDrawsItsBarsAndSaysWhatWasRead) {
    const QString path = QDir::current().filePath(u"行情.csv"_s);
    writeFileBytes(path,
                   "date,open,high,low,close,volume\r\n"
                   "2020-01-02,10,11,9,10.5,100\r\n"
                   "2020-01-03,10.5,12,10,11.5,200\r\n"
                   "not a bar\r\n"
                   "2020-01-06,11.5,12.5,11,12,300\r\n");
    QStringList messages;
    // The calls are nested in the order the windows appear: the click opens the file dialog, and
    // the report box comes when the load ends. finishLoad runs inside both, so the box is answered
    // and recorded while its collector is still active.
    const QStringList dialog = fileDialogDuring(path, [&] {
        messages = messageBoxesDuring([&] {
            click(named<QPushButton>(u"loadPricesButton"_s));
            finishLoad();
        });
    });
    ASSERT_FALSE(dialog.isEmpty()) << "no open dialog";
    EXPECT_EQ(dialog.value(0), u"pricesOpenDialog"_s);
    EXPECT_TRUE(dialog.join(u' ').contains(u"*.csv"_s));
    EXPECT_EQ(messages, QStringList{u"已读入 3 根K线，跳过 1 行（第 4 行）。"_s});
    ASSERT_TRUE(chart->hasBars());
    EXPECT_EQ(chart->view().series()->size(), 3u);
    EXPECT_EQ(named(u"pricesFile"_s)->text(), path);
    // The summary stays on the page after the box is gone and the status line moved on.
    EXPECT_EQ(named<QLabel>(u"loadSummaryLabel"_s)->text(),
              u"已读入 3 根K线，跳过 1 行（第 4 行）。"_s);
    // Setting a pivot writes its own message to the status line. The check after it shows that the
    // load summary is kept apart from that line.
    chooseFromContextMenu(chart, chart->setLowAction);
    EXPECT_EQ(named<QLabel>(u"loadSummaryLabel"_s)->text(),
              u"已读入 3 根K线，跳过 1 行（第 4 行）。"_s);
}

// Runs `action` and answers the import preview it opens with `answer`;
// whether one opened.
bool importPreviewDuring(const std::function<void(BarImportDialog*)>& answer,
                         const std::function<void()>& action) {
    bool opened = false;
    // The flag is set before the answer runs and stays false if the action ends without a preview.
    // Callers can thus tell a load that asked from one that didn't.
    answerDialogsDuring<BarImportDialog>(action, [&](BarImportDialog* dialog) {
        opened = true;
        answer(dialog);
    });
    return opened;
}

TEST_F(PriceChartPageTest, AFileThatNeedsAChoiceOpensThePreviewAndCancellingChangesNothing) {
    showWalk(120);
    const QString shownFile = named(u"pricesFile"_s)->text();
    const QString summary = named<QLabel>(u"loadSummaryLabel"_s)->text();
    const auto* shownSeries = chart->view().series();
    // No day above 12: the order of day and month cannot be told from the file.
    const QString path = QDir::current().filePath(u"欧洲行情.csv"_s);
    writeFileBytes(path,
                   "Date,Open,High,Low,Close\r\n"
                   "01/03/2023,10,11,9.5,10.5\r\n"
                   "01/04/2023,10.5,12.25,10,11.75\r\n");
    // One whole load through the button, returning the message boxes it raised. The import preview
    // isn't answered here, so a load that may open one must run inside importPreviewDuring.
    auto load = [&] {
        QStringList messages;
        fileDialogDuring(path, [&] {
            messages = messageBoxesDuring([&] {
                click(named<QPushButton>(u"loadPricesButton"_s));
                finishLoad();
            });
        });
        return messages;
    };

    QStringList messages;
    QString doubt;
    QStringList readings;
    // Starts as true so that the check fails if the preview never opens, instead of passing on an
    // untouched value.
    bool mayReadUndecided = true;
    EXPECT_TRUE(importPreviewDuring(
        [&](BarImportDialog* dialog) {
            doubt = dialog->findChild<QLabel*>(u"importDoubt"_s)->text();
            mayReadUndecided = dialog->findChild<QPushButton*>(u"importOk"_s)->isEnabled();
            auto* order = dialog->findChild<QComboBox*>(u"importDateOrder"_s);
            readings = {order->itemText(1), order->itemText(2)};
            click(dialog->findChild<QPushButton*>(u"importCancel"_s));
        },
        [&] { messages = load(); }));
    EXPECT_TRUE(doubt.contains(u"月在前还是日在前"_s)) << doubt.toStdString();
    EXPECT_FALSE(mayReadUndecided) << "读入 before the order is chosen";
    EXPECT_EQ(readings, (QStringList{u"月在前（01/03/2023 为 2023-01-03）"_s,
                                     u"日在前（01/03/2023 为 2023-03-01）"_s}));
    // After a cancel nothing may have moved: no message, the same series object, the same file
    // name and summary, and no choice written to disk. A choice saved at this point would keep the
    // next load from asking.
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(chart->view().series(), shownSeries);
    EXPECT_EQ(chart->view().series()->size(), 120u);
    EXPECT_EQ(named(u"pricesFile"_s)->text(), shownFile);
    EXPECT_EQ(named<QLabel>(u"loadSummaryLabel"_s)->text(), summary);
    EXPECT_FALSE(QFileInfo::exists(prices::importChoicesPath()));

    // Day first chosen: read so, and remembered for the file.
    EXPECT_TRUE(importPreviewDuring(
        [&](BarImportDialog* dialog) {
            // Entry 2 is the day-first reading, as its text above shows. 01/03/2023 then means 1
            // March and 01/04/2023 means 1 April; read month first they would be 3 and 4 January.
            chooseEntry(dialog->findChild<QComboBox*>(u"importDateOrder"_s), 2);
            EXPECT_TRUE(dialog->findChild<QPushButton*>(u"importOk"_s)->isEnabled());
            click(dialog->findChild<QPushButton*>(u"importOk"_s));
        },
        [&] { messages = load(); }));
    EXPECT_EQ(messages, QStringList{u"已读入 2 根K线。"_s});
    ASSERT_EQ(chart->view().series()->size(), 2u);
    EXPECT_EQ(chart->view().series()->bars().front().moment, DateTime::fromParts(2023, 3, 1));
    EXPECT_EQ(chart->view().series()->bars().back().moment, DateTime::fromParts(2023, 4, 1));
    EXPECT_EQ(named(u"pricesFile"_s)->text(), path);
    EXPECT_EQ(named<QLabel>(u"loadSummaryLabel"_s)->text(), u"已读入 2 根K线。"_s);

    // The third load has to take the remembered order without asking. The reject is there only in
    // case a preview does open: it closes the dialog so that the test fails on the result instead
    // of waiting for an answer.
    EXPECT_FALSE(importPreviewDuring([](BarImportDialog* dialog) { dialog->reject(); },
                                     [&] { messages = load(); }));
    EXPECT_EQ(messages, QStringList{u"已读入 2 根K线。"_s});
}

// Prices that differ by float noise only, as an adjustment leaves them: the
// chart loads them and wheels in to its widest bars, painting every step, and
// shows them as one level with a few price ticks.
TEST_F(PriceChartPageTest, NearlyFlatPricesLoadAndZoomToTheWidestBars) {
    const QString path = QDir::current().filePath(u"停牌.csv"_s);
    QByteArray bytes = "date,open,high,low,close,volume\r\n";
    DateTime day = DateTime::fromParts(2021, 3, 1);
    for (int i = 0; i < 400; ++i, day = day.addDays(1)) {
        // The two texts are neighbouring doubles, about 2e-15 apart. Open, high, low and close are
        // equal within a bar, so the whole file's price range is that one step, far too small to
        // scale an axis by as it stands.
        const QByteArray price = i % 2 ? "12.340000000000002" : "12.34";
        bytes += formatDateTime(u"yyyy-mm-dd", day).toUtf8() + ',' + price + ',' + price + ',' +
                 price + ',' + price + ",0\r\n";
    }
    writeFileBytes(path, bytes);
    fileDialogDuring(path, [&] {
        messageBoxesDuring([&] {
            click(named<QPushButton>(u"loadPricesButton"_s));
            finishLoad();
        });
    });
    ASSERT_TRUE(chart->hasBars());
    ASSERT_EQ(chart->view().series()->size(), 400u);
    const QPoint at = chart->plotRect().center();
    // Forty notches of 1.25 widen the bars some 7500 times, enough to reach the limit from 400
    // bars fitted to the plot. Grabbing the chart after each notch forces it to paint at that
    // width.
    for (int notch = 0; notch < 40; ++notch) {
        QWheelEvent wheel(at, chart->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(chart, &wheel);
        chart->grab();
    }
    const prices::PriceView& view = chart->view();
    EXPECT_EQ(view.barWidth(), prices::PriceView::kMaxBarWidth);
    const std::vector<prices::AxisTick> ticks = view.priceTicks();
    // Bounds on both sides: a range this small could leave the axis without ticks, or produce a
    // flood of them.
    EXPECT_GE(ticks.size(), 2u);
    EXPECT_LE(ticks.size(), 20u);
    EXPECT_NEAR(view.yOfPrice(12.34), view.yOfPrice(12.340000000000002), 1e-6);
}

TEST_F(PriceChartPageTest, ALargeFileLoadsWhileTheWindowGoesOnWorking) {
    showFortyDays();
    const Shown before = shown();
    const QString path = writeLargeFile();
    auto* progress = named<QProgressBar>(u"pricesProgress"_s);
    auto* cancel = named<QPushButton>(u"cancelLoadButton"_s);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(cancel->isVisible());

    // A timer of the window ticks while the worker reads; at its first tick
    // the old chart still answers the pointer.
    int ticks = 0;
    bool keptMeanwhile = true;
    bool barShown = false;
    QString tipMeanwhile;
    // Declared after the variables that its slot captures by reference, so it is destroyed before
    // them.
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // The timer isn't stopped when the load ends, so later ticks must neither count nor
        // compare the new chart with the old snapshot.
        if (!chartPage->isLoading()) return;
        if (ticks++ == 0) {
            moveTo(onBar(7));
            tipMeanwhile = chart->toolTip();
        }
        keptMeanwhile = keptMeanwhile && shown() == before;
        barShown = barShown || (progress->isVisible() && cancel->isVisible());
    });
    QElapsedTimer clock;
    clock.start();
    ticker.start();
    // The load runs outside messageBoxesDuring and passes false as its second argument, while the
    // loads that expect a message use the default. Nothing has run the event loop by the next two
    // checks, so they see the page just as loadFile left it.
    chartPage->loadFile(path, false);
    EXPECT_TRUE(chartPage->isLoading()) << "returned before the file was read";
    EXPECT_EQ(shown(), before);
    finishLoad();
    const qint64 took = clock.elapsed();

    EXPECT_GE(ticks, 2) << "the window's thread was blocked for the whole load";
    EXPECT_TRUE(keptMeanwhile);
    EXPECT_TRUE(tipMeanwhile.startsWith(u"2020-01-08"_s)) << tipMeanwhile.toStdString();
    // The bar is due only for a load over half a second; a slower one must have shown it.
    if (took > 1000) {
        // Loads between half a second and one second aren't judged, because the bar may barely
        // have appeared by then. On a fast machine this check is simply not reached.
        EXPECT_TRUE(barShown) << took << " ms without a progress bar";
    }
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(cancel->isVisible());
    ASSERT_TRUE(chart->hasBars());
    EXPECT_EQ(chart->view().series()->size(), std::size_t(kLargeBars));
    EXPECT_EQ(chart->view().series()->bars().front().moment, DateTime::fromParts(2020, 1, 1));
    EXPECT_EQ(named(u"pricesFile"_s)->text(), path);
    EXPECT_EQ(named<QLabel>(u"loadSummaryLabel"_s)->text(), u"已读入 1000000 根K线。"_s);
}

TEST_F(PriceChartPageTest, CancellingALoadKeepsThePreviousChart) {
    showFortyDays();
    const Shown before = shown();
    const QString path = writeLargeFile();
    auto* progress = named<QProgressBar>(u"pricesProgress"_s);
    auto* cancel = named<QPushButton>(u"cancelLoadButton"_s);
    // Midway through the read the user waits for the bar (its half second let
    // pass at once) and clicks 取消.
    bool clicked = false;
    QObject::connect(progress, &QProgressBar::valueChanged, [&](int percent) {
        // valueChanged comes again and again during a read, so the flag makes the click happen
        // once. It also stays set for the small load at the end, which this connection would
        // otherwise cancel as well.
        if (clicked || percent < 2) return;
        clicked = true;
        if (!cancel->isVisible()) runWorker(named<QTimer>(u"loadProgressDelay"_s), 500);
        EXPECT_TRUE(progress->isVisible());
        EXPECT_TRUE(cancel->isVisible());
        click(cancel);
    });
    QStringList messages = messageBoxesDuring([&] {
        chartPage->loadFile(path);
        finishLoad();
    });
    // Without this the checks below could pass on a load that was never interrupted.
    ASSERT_TRUE(clicked) << "the load ended before it could be cancelled";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u" | ").toStdString();
    EXPECT_FALSE(chartPage->isLoading());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(chart->view().series()->size(), 40u);
    // What the stopped worker had read never arrives later.
    QTest::qWait(50);
    // The wait runs the event loop, so anything the worker had already posted would have been
    // delivered by now.
    EXPECT_EQ(shown(), before);

    // The page loads again after a cancel.
    const QString small = QDir::current().filePath(u"小.csv"_s);
    writeFileBytes(small, "date,open,high,low,close\r\n2020-01-02,10,11,9,10.5\r\n");
    messages = messageBoxesDuring([&] {
        chartPage->loadFile(small);
        finishLoad();
    });
    EXPECT_EQ(messages, QStringList{u"已读入 1 根K线。"_s});
    EXPECT_EQ(chart->view().series()->size(), 1u);
}

TEST_F(PriceChartPageTest, ANewLoadReplacesTheRunningOne) {
    showFortyDays();
    const QString large = writeLargeFile();
    const QString small = QDir::current().filePath(u"小.csv"_s);
    writeFileBytes(small, "date,open,high,low,close\r\n2020-01-02,10,11,9,10.5\r\n");
    int finished = 0;
    QObject::connect(chartPage, &PriceChartPage::loadFinished, [&] { ++finished; });
    const QStringList messages = messageBoxesDuring([&] {
        // The second call comes with no turn of the event loop in between, so it meets the first
        // load still under way. One message and one loadFinished for the two calls show that the
        // replaced load ends without reporting.
        chartPage->loadFile(large);
        chartPage->loadFile(small);
        finishLoad();
    });
    EXPECT_EQ(messages, QStringList{u"已读入 1 根K线。"_s});
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(chart->view().series()->size(), 1u);
    EXPECT_EQ(named(u"pricesFile"_s)->text(), small);
    EXPECT_EQ(named<QLabel>(u"loadSummaryLabel"_s)->text(), u"已读入 1 根K线。"_s);
}

TEST_F(PriceChartPageTest, AFailedLoadSaysWhyAndKeepsTheChart) {
    showFortyDays();
    const Shown before = shown();
    // Two ways for opening to fail: a path that doesn't exist, and a folder whose name looks like
    // a data file's.
    QDir().mkdir(u"一个文件夹.csv"_s);
    for (const QString& path : {QDir::current().filePath(u"没有这个文件.csv"_s),
                                QDir::current().filePath(u"一个文件夹.csv"_s)}) {
        const QStringList messages = messageBoxesDuring([&] {
            chartPage->loadFile(path);
            finishLoad();
        });
        // The system's reason follows, in the window's language.
        const QString opening = u"Cannot open file \""_s + path + u"\". "_s;
        ASSERT_EQ(messages.size(), 1) << messages.join(u" | ").toStdString();
        EXPECT_TRUE(messages[0].startsWith(opening)) << messages[0].toStdString();
        // Only the opening words are fixed. The system's own reason varies by platform and
        // language, so the test asks just that something follows.
        EXPECT_GT(messages[0].size(), opening.size()) << "no reason given";
        EXPECT_EQ(shown(), before) << path.toStdString();
        EXPECT_FALSE(named<QProgressBar>(u"pricesProgress"_s)->isVisible());
    }
}

TEST_F(PriceChartPageTest, APageGoneDuringALoadStopsItsWorker) {
    const QString path = writeLargeFile();
    auto alone = std::make_unique<PriceChartPage>();
    QEventLoop loop;
    bool midway = false;
    QObject::connect(alone->pricesProgress, &QProgressBar::valueChanged, &loop, [&](int percent) {
        if (midway || percent < 1) return;
        midway = true;
        // Not inside the signal of one of its own children.
        QTimer::singleShot(0, &loop, [&] {
            alone.reset();
            loop.quit();
        });
    });
    // If the load ends before it is caught midway, this ends the loop too, so the test fails on
    // midway instead of hanging.
    QObject::connect(alone.get(), &PriceChartPage::loadFinished, &loop, &QEventLoop::quit);
    alone->loadFile(path, false);
    loop.exec();
    EXPECT_TRUE(midway);
    EXPECT_EQ(alone, nullptr);
    // Nothing the worker posted reaches the page that is gone.
    QTest::qWait(50);
}

}  // namespace
