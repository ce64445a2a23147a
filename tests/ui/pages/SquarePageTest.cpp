/*
 * Tests a page that fills a spiral of 169 cells from either a price and a step or a moment and an
 * interval. The fixture finds a cell by its spiral number and runs each calculation as a user
 * would, by typing and clicking, and hands back the messages raised. Both calculations write the
 * same cells, and typing a start price changes the centre cell at once, so the expected texts
 * depend on what was done last. Cell colours depend on the cell number and one checkbox, not on
 * the calculations.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/base/Colors.h"
#include "core/base/TimeUnits.h"
#include "core/figures/BoardFill.h"
#include "core/square/Spiral.h"
#include "support/PageTest.h"
#include "support/UiDriver.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/Widgets.h"
#include "ui/shell/TForm5.h"

namespace {

using namespace square;

// The window with the Gann square page in front.
class SquarePageTest : public PageTest {
protected:
    void SetUp() override { showPage("江恩四方形"); }

    // Goes from the spiral number, 1 at the centre to 169, through the board position to the
    // field's name, so tests can speak of cells by number.
    QLineEdit* cell(int n) { return named(boardCellName(SpiralPosition(n))); }

    // Entry n - 1 holds cell n: index 0 is the centre and index 168 the last cell. colours() uses
    // the same order.
    QStringList board() {
        QStringList texts;
        for (int n = 1; n <= 169; ++n) texts << cell(n)->text();
        return texts;
    }

    QList<QColor> colours() {
        QList<QColor> result;
        for (int n = 1; n <= 169; ++n) result << backgroundOf(cell(n));
        return result;
    }

    // Typing the start changes the centre cell even if the click is then refused. An empty result
    // only says that no message appeared, not that the board was filled, since some values are
    // refused silently.
    QStringList calculatePrice(const QString& start, const QString& step) {
        typeInto(named("edt1"), start);
        typeInto(named("edt2"), step);
        return messageBoxesDuring([&] { click(named<QPushButton>("btn10")); });
    }

    // Both pickers are needed: a calculation takes the date from rzdtmpckr6 and the time of day
    // from rzdtmpckr7, and a value set by code does not pass from one to the other.
    void setStart(const DateTime& moment) {
        named<DateTimePicker>("rzdtmpckr6")->setMoment(moment);
        named<DateTimePicker>("rzdtmpckr7")->setMoment(moment);
    }

    // The unit is left to the caller. Until a test changes cbb5, its start text means minutes.
    QStringList calculateTime(const QString& interval) {
        typeInto(named("edt5"), interval);
        return messageBoxesDuring([&] { click(named<QPushButton>("btn25")); });
    }
};

TEST_F(SquarePageTest, ShowsTheNumberedBoardInItsBaseColours) {
    for (int n = 1; n <= 169; ++n) {
        QLineEdit* c = cell(n);
        // ASSERT, because the checks below dereference the field.
        ASSERT_NE(c, nullptr) << "cell " << n;
        const BoardPosition p = SpiralPosition(n);
        EXPECT_EQ(c->text(), QString::number(n));
        EXPECT_EQ(c->geometry(), QRect(boardCellLeft(p.column), boardCellTop(p.row), 44, 21))
            << "cell " << n;
        EXPECT_EQ(backgroundOf(c), tColor(boardBaseColour(n))) << "cell " << n;
        EXPECT_EQ(c->font().pixelSize(), 8);
        EXPECT_EQ(c->font().family(), "Verdana");
        EXPECT_TRUE(c->alignment() & Qt::AlignLeft);
        EXPECT_FALSE(c->isReadOnly());
        EXPECT_TRUE(c->isVisible() && c->isEnabled());
    }
    // Literal colours check the shades themselves; the loop above only compares the page with
    // boardBaseColour.
    EXPECT_EQ(backgroundOf(cell(1)), QColor(255, 0, 0));
    EXPECT_EQ(backgroundOf(cell(169)), QColor(255, 255, 0));
    EXPECT_EQ(backgroundOf(cell(144)), QColor(255, 255, 255));
    EXPECT_TRUE(
        named("rzdt5")->toolTip().startsWith("黄色部分为重要支撑及阻力位。\r\n\r\n江恩四方形："));
    EXPECT_TRUE(named("rzdt5")->toolTip().endsWith("红色部分为基准起始点位。"));
    EXPECT_TRUE(named("rdt1")->toolTip().startsWith("这个位置为基准点位，历史高点或低点。\r\n"));
    EXPECT_TRUE(named("rdt1")->toolTip().endsWith("黄色部分为重要支撑\r\n及阻力位。"));
}

TEST_F(SquarePageTest, LaysOutTheInputsAroundTheBoard) {
    struct Placed {
        const char* name;
        QRect geometry;
    };
    const Placed placed[] = {
        {"cbb4", {84, 12, 77, 21}},       {"btn9", {8, 35, 65, 27}},
        {"edt3", {82, 37, 79, 21}},       {"chk1", {48, 72, 97, 17}},
        {"rzgrpbx16", {166, 0, 163, 93}}, {"rzgrpbx18", {334, 0, 227, 93}},
        {"edt1", {72, 14, 81, 21}},       {"edt2", {72, 38, 81, 21}},
        {"btn10", {16, 65, 137, 25}},     {"rzdtmpckr6", {43, 12, 84, 25}},
        {"edt5", {43, 41, 84, 21}},       {"cbb5", {132, 41, 76, 21}},
        {"btn25", {56, 65, 129, 25}},
    };
    for (const Placed& p : placed) {
        QWidget* w = named<QWidget>(p.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), designedPlace(w, p.geometry)) << p.name;
        EXPECT_TRUE(w->isVisible() && w->isEnabled()) << p.name;
    }
    // The time box keeps its gap to the date box, however wide that is.
    EXPECT_EQ(
        named<QWidget>("rzdtmpckr7")->geometry(),
        QRect(std::max(131, named<QWidget>("rzdtmpckr6")->geometry().right() + 5), 12, 76, 25));
    EXPECT_EQ(named<QLabel>("lbl77")->text(), "市场名称：");
    EXPECT_EQ(named<QLabel>("lbl78")->text(), "起始点位：");
    EXPECT_EQ(named<QLabel>("lbl79")->text(), "步长：");
    EXPECT_EQ(named<QLabel>("lbl110")->text(), "起点:");
    EXPECT_EQ(named<QLabel>("lbl111")->text(), "间隔：");
    EXPECT_EQ(named<QPushButton>("btn9")->text(), "添加市场");
    EXPECT_EQ(named<QPushButton>("btn10")->text(), "点位四方计算");
    EXPECT_EQ(named<QPushButton>("btn25")->text(), " 时间四方计算");
    EXPECT_EQ(named<QCheckBox>("chk1")->text(), "斐波那契数列");
    EXPECT_FALSE(named<QCheckBox>("chk1")->isChecked());
    EXPECT_EQ(named<QGroupBox>("rzgrpbx16")->title(), "");
    EXPECT_EQ(named<QGroupBox>("rzgrpbx18")->title(), "");
    EXPECT_EQ(named("edt1")->text(), "");
    EXPECT_EQ(named("edt2")->text(), "");
    EXPECT_EQ(named("edt5")->text(), "");
    EXPECT_EQ(named("edt3")->toolTip(), "添加新市场或个股：在这里输入新市场名称后单击添加市场。");
    EXPECT_EQ(named("edt1")->toolTip(), "起始点位（价格）,填\r\n写的是历史高点或低点。");
    EXPECT_EQ(named<QPushButton>("btn10")->toolTip(), "重要的支撑位及阻力位是黄色显示部分");
    EXPECT_TRUE(named<DateTimePicker>("rzdtmpckr6")->toolTip().startsWith("使用方法："));
    EXPECT_TRUE(named<DateTimePicker>("rzdtmpckr7")
                    ->toolTip()
                    .startsWith("使用方法：\r\n1：循环单位选择4分钟的时候使用该项；"));

    auto* cbb4 = named<QComboBox>("cbb4");
    EXPECT_TRUE(cbb4->isEditable());
    EXPECT_EQ(cbb4->count(), 3);
    EXPECT_EQ(cbb4->itemText(2), "伦敦金");
    // An editable combo box can show a text while no entry is selected, which is what index -1
    // beside a market name means.
    EXPECT_EQ(cbb4->currentIndex(), -1);
    EXPECT_EQ(cbb4->currentText(), "上证指数");
    EXPECT_EQ(cbb4->toolTip(),
              "在这里可以选择操作的市场及个股,\r\n删除个股（市场）：点右键-删除。");

    auto* cbb5 = named<QComboBox>("cbb5");
    EXPECT_TRUE(cbb5->isEditable());
    EXPECT_EQ(cbb5->count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(cbb5->itemText(i), timeUnitWords()[i]);
    // No entry is selected here either, so a calculation has to read the unit from the text.
    EXPECT_EQ(cbb5->currentIndex(), -1);
    EXPECT_EQ(cbb5->currentText(), "分钟");

    // Compares just the halves that a time calculation uses, the date of one picker and the time
    // of the other.
    const DateTime start = DateTime::fromParts(2017, 3, 21);
    EXPECT_EQ(named<DateTimePicker>("rzdtmpckr6")->moment().date(), start.date());
    EXPECT_EQ(named<DateTimePicker>("rzdtmpckr7")->moment().time(), start.time());
}

TEST_F(SquarePageTest, TabWalksTheSpiralThenTheInputs) {
    // Key presses below go to the focus widget, which exists only while a window is active.
    QApplication::setActiveWindow(&window);
    cell(1)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), cell(1));
    // n is the cell holding the focus before the key press, so 168 presses end on cell 169. ASSERT
    // stops at the first wrong hop, because the later ones would start from the wrong cell.
    for (int n = 1; n < 169; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), cell(n + 1)) << "Tab from cell " << n;
    }
    // The first Tab of this loop leaves cell 169, which also checks the step from the board to the
    // inputs.
    for (const char* name :
         {"cbb4", "btn9", "edt3", "chk1", "edt1", "edt2", "btn10", "rzdtmpckr6"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(named<QWidget>(name)->hasFocus()) << name;
    }
}

TEST_F(SquarePageTest, FibonacciOptionRecolorsOnlyTheTenCells) {
    const QList<QColor> base = colours();
    auto* chk1 = named<QCheckBox>("chk1");
    click(chk1);
    ASSERT_TRUE(chk1->isChecked());
    const QList<QColor> on = colours();
    // The count over the whole board and the list of ten numbers complement each other: those ten
    // cells are fuchsia, and no other cell is.
    int fuchsia = 0;
    for (int n = 1; n <= 169; ++n) {
        if (on[n - 1] == tColor(colors::clFuchsia)) ++fuchsia;
        if (!isFibonacciCell(n)) {
            EXPECT_EQ(on[n - 1], base[n - 1]) << "cell " << n;
        }
    }
    EXPECT_EQ(fuchsia, 10);
    for (int n : {2, 3, 5, 8, 13, 21, 34, 55, 89, 144})
        EXPECT_EQ(on[n - 1], tColor(colors::clFuchsia)) << "cell " << n;
    // 1 is a Fibonacci number as well, but the centre stays red. That is why the count is 10
    // although 11 different Fibonacci numbers lie between 1 and 169.
    EXPECT_EQ(on[0], tColor(colors::clRed));
    for (int n : {4, 6, 9, 11}) EXPECT_EQ(on[n - 1], tColor(colors::clYellow)) << "cell " << n;

    click(chk1);
    EXPECT_EQ(colours(), base);
    EXPECT_EQ(backgroundOf(cell(55)), QColor(Qt::white));
    EXPECT_EQ(backgroundOf(cell(89)), QColor(Qt::white));
    EXPECT_EQ(backgroundOf(cell(144)), QColor(Qt::white));

    // Set by the program, as the settings do at start-up, it follows all the same.
    chk1->setChecked(true);
    EXPECT_EQ(colours(), on);
}

TEST_F(SquarePageTest, CalculationsKeepTheColoursOfTheOption) {
    const QList<QColor> base = colours();
    setStart(DateTime::fromParts(2017, 3, 21, 9, 30));
    EXPECT_TRUE(calculatePrice("3000", "10").isEmpty());
    EXPECT_EQ(colours(), base);

    // The second round is needed because a calculation that repainted the base colours would pass
    // with the option off.
    click(named<QCheckBox>("chk1"));
    const QList<QColor> highlighted = colours();
    EXPECT_TRUE(calculatePrice("3000", "10").isEmpty());
    EXPECT_EQ(colours(), highlighted);
    EXPECT_TRUE(calculateTime("4").isEmpty());
    EXPECT_EQ(colours(), highlighted);
}

TEST_F(SquarePageTest, CentreCellFollowsTheStartAsTyped) {
    QLineEdit* edt1 = named("edt1");
    edt1->setFocus();
    // The trailing point shows that the text is mirrored as it stands; a parsed number would
    // appear as 3000.
    QTest::keyClicks(edt1, "3000.");
    EXPECT_EQ(cell(1)->text(), "3000.");
    QTest::keyClick(edt1, Qt::Key_0);
    EXPECT_EQ(cell(1)->text(), "3000.0");
    // setText emits textChanged but not textEdited, so the mirror has to follow the former.
    edt1->setText("2638.88");  // as a market's stored start is loaded
    EXPECT_EQ(cell(1)->text(), "2638.88");
    EXPECT_EQ(cell(2)->text(), "2") << "the rest of the board is not recalculated";
}

TEST_F(SquarePageTest, PriceCalculationFillsTheBoard) {
    EXPECT_TRUE(calculatePrice("3000.0", "10").isEmpty());
    const QStringList texts = board();
    // Cell n holds start + (n - 1)·step, so cell 9 is 3000 + 8·10 = 3080, cell 145 is 4440 and
    // cell 169 is 4680. The centre is rewritten too, from the typed 3000.0 to 3000.
    EXPECT_EQ(texts[0], "3000");
    EXPECT_EQ(texts[1], "3010");
    EXPECT_EQ(texts[8], "3080");
    EXPECT_EQ(texts[168], "4680");
    EXPECT_EQ(named("rzdt5")->text(), "4440") << "cell 145 in the top-left corner";

    // The start behaves like a single-precision number. Just below one million these lie 0.0625
    // apart, so 999999.9 becomes 999999.875 and shows as 999999.88. A negative step counts down:
    // 168 steps of -1 end at 999831.88.
    EXPECT_TRUE(calculatePrice("999999.9", "-1").isEmpty());
    EXPECT_EQ(cell(1)->text(), "999999.88");
    EXPECT_EQ(cell(169)->text(), "999831.88");
}

TEST_F(SquarePageTest, RefusedPricesLeaveTheBoardAsItWas) {
    const QString ask = QStringLiteral("请输入正确的价格");
    struct Row {
        const char* what;
        const char* start;
        const char* step;
        QStringList messages;
    };
    // Empty fields and text that is no number raise a message, while a start out of range is
    // refused without one. 999999.99 lies nearer to 1000000 than to 999999.9375, the
    // single-precision value below it, so it meets the limit although it was typed below it.
    const Row rows[] = {
        {"empty start", "", "10", {ask}},
        {"empty step", "3000", "", {ask}},
        {"start not a number", "abc", "10", {"'abc' is not a valid floating point value"}},
        {"step not a number", "3000", "1O", {"'1O' is not a valid floating point value"}},
        {"start zero", "0", "10", {}},
        {"negative start", "-5", "10", {}},
        {"start one million", "1000000", "10", {}},
        {"start rounding to one million", "999999.99", "10", {}},
    };
    ASSERT_TRUE(calculatePrice("3000", "10").isEmpty());
    for (const Row& row : rows) {
        // Read again for each row, because typing the previous row's start has changed the centre.
        const QStringList before = board();
        EXPECT_EQ(calculatePrice(row.start, row.step), row.messages) << row.what;
        QStringList expected = before;
        expected[0] = row.start;  // the centre mirrors the typed start
        EXPECT_EQ(board(), expected) << row.what;
    }
}

TEST_F(SquarePageTest, EmptyStartAfterATimeCalculationIsAConversionError) {
    setStart(DateTime::fromParts(2017, 3, 21, 9, 30));
    named<QComboBox>("cbb5")->setEditText("天");
    ASSERT_TRUE(calculateTime("1").isEmpty());
    ASSERT_EQ(cell(1)->text(), "17-3-21");
    const QStringList before = board();

    // The start field was never typed into, so the centre keeps the date.
    typeInto(named("edt2"), "10");
    EXPECT_EQ(messageBoxesDuring([&] { click(named<QPushButton>("btn10")); }),
              QStringList{"'' is not a valid floating point value"});
    EXPECT_EQ(board(), before);

    // Emptying the start field by typing empties the centre too.
    typeInto(named("edt1"), "5");
    typeInto(named("edt1"), "");
    EXPECT_EQ(cell(1)->text(), "");
    EXPECT_EQ(messageBoxesDuring([&] { click(named<QPushButton>("btn10")); }),
              QStringList{"请输入正确的价格"});
}

TEST_F(SquarePageTest, TimeCalculationFillsTheBoard) {
    setStart(DateTime::fromParts(2017, 3, 21, 9, 30));
    // The box's start text "分钟" with no entry selected means minutes.
    EXPECT_TRUE(calculateTime("4").isEmpty());
    // Cell n is the start plus (n - 1) intervals. 168·4 minutes are 11 hours 12 minutes, which
    // takes 09:30 to 20:42.
    EXPECT_EQ(cell(1)->text(), "21-09:30");
    EXPECT_EQ(cell(2)->text(), "21-09:34");
    EXPECT_EQ(cell(169)->text(), "21-20:42");

    auto* cbb5 = named<QComboBox>("cbb5");
    cbb5->setCurrentIndex(5);  // the user picks "年"
    EXPECT_TRUE(calculateTime("1").isEmpty());
    // With years the cell shows the year alone: 2017 + 168 = 2185.
    EXPECT_EQ(cell(169)->text(), "2185");

    // A typed unit name counts as typed.
    typeInto(cbb5->lineEdit(), "月");
    EXPECT_TRUE(calculateTime("5").isEmpty());
    EXPECT_EQ(cell(2)->text(), "2017-8");
    // 168·5 = 840 months are exactly 70 years, so the last cell is in March again.
    EXPECT_EQ(cell(169)->text(), "2087-3");
}

TEST_F(SquarePageTest, TimeCalculationTakesTheTimeOfDayFromTheTimePicker) {
    auto* date = named<DateTimePicker>("rzdtmpckr6");
    auto* time = named<DateTimePicker>("rzdtmpckr7");
    // The pickers differ in date and time, so the cells show which half comes from where. One
    // minute after 23:59:30 is 00:00:30 on the 22nd.
    date->setMoment(DateTime::fromParts(2017, 3, 21));
    time->setMoment(DateTime::fromParts(2000, 1, 1, 23, 59, 30));
    EXPECT_TRUE(calculateTime("1").isEmpty());
    EXPECT_EQ(cell(1)->text(), "21-23:59");
    EXPECT_EQ(cell(2)->text(), "22-00:00");
    // The calculation has written the time picker's time into the date picker, seconds included,
    // and left its date alone.
    EXPECT_EQ(date->moment(), DateTime::fromParts(2017, 3, 21, 23, 59, 30));

    // The time is copied even when the calculation then stops.
    time->setMoment(DateTime::fromParts(2000, 1, 1, 8, 15));
    EXPECT_EQ(calculateTime(""), QStringList{"请输入正确的时间间隔"});
    EXPECT_EQ(date->moment(), DateTime::fromParts(2017, 3, 21, 8, 15));
}

TEST_F(SquarePageTest, RefusedIntervalsLeaveTheBoardAsItWas) {
    setStart(DateTime::fromParts(2017, 3, 21, 9, 30));
    ASSERT_TRUE(calculateTime("4").isEmpty());
    struct Row {
        const char* what;
        const char* unit;
        const char* interval;
        QStringList messages;
    };
    // A unit that is not known, zero, a negative interval and one million are refused silently.
    // 999999 days is below that limit and fails at the calendar instead: three such steps are
    // about 8200 years, so cell 4 would pass the year 9999. With 100 years a step, cell 81 would
    // be the year 10017. The cells before it would fit, but the board must not be left partly
    // written.
    const Row rows[] = {
        {"empty interval", "天", "", {"请输入正确的时间间隔"}},
        {"unknown unit", "秒", "10", {}},
        {"fraction", "天", "1.5", {"'1.5' is not a valid integer value"}},
        {"descending", "天", "-10", {}},
        {"zero", "天", "0", {}},
        {"one million", "天", "1000000", {}},
        {"past the calendar end", "年", "100", {calendarEndMessage()}},
        {"days past the calendar end", "天", "999999", {calendarEndMessage()}},
    };
    for (const Row& row : rows) {
        const QStringList before = board();
        named<QComboBox>("cbb5")->setEditText(row.unit);
        EXPECT_EQ(calculateTime(row.interval), row.messages) << row.what;
        EXPECT_EQ(board(), before) << row.what;
    }
}

TEST_F(SquarePageTest, PickersHoldOneMomentWhenTheUserEditsOne) {
    auto* date = named<DateTimePicker>("rzdtmpckr6");
    auto* time = named<DateTimePicker>("rzdtmpckr7");
    // Same date, different times, so it can be seen which part an edit passes on.
    date->setMoment(DateTime::fromParts(2017, 3, 21, 0, 0));
    time->setMoment(DateTime::fromParts(2017, 3, 21, 9, 30));
    // Values set by the program move nothing.
    EXPECT_EQ(date->moment(), DateTime::fromParts(2017, 3, 21));

    date->setFocus();
    QTest::keyClick(date, Qt::Key_Up);  // the year section is current
    EXPECT_EQ(date->moment(), DateTime::fromParts(2018, 3, 21));
    // An edit in the date picker passes on the date alone, and the time picker keeps its 09:30.
    EXPECT_EQ(time->moment(), DateTime::fromParts(2018, 3, 21, 9, 30));

    time->setFocus();
    QTest::keyClick(time, Qt::Key_Up);  // the hour section is current
    EXPECT_EQ(time->moment(), DateTime::fromParts(2018, 3, 21, 10, 30));
    // An edit in the time picker passes on its time, which replaces the midnight held so far.
    EXPECT_EQ(date->moment(), DateTime::fromParts(2018, 3, 21, 10, 30));
}

TEST_F(SquarePageTest, TypedCellsKeepTheirTextUntilTheNextCalculation) {
    ASSERT_TRUE(calculatePrice("3000", "10").isEmpty());
    typeInto(cell(50), "记号");
    // None of the next three actions calculates, so neither recolouring nor typing a step or an
    // interval may touch the cell.
    click(named<QCheckBox>("chk1"));
    typeInto(named("edt2"), "20");
    typeInto(named("edt5"), "3");
    EXPECT_EQ(cell(50)->text(), "记号");
    // The single message is for the step. Both inputs have to be checked before the first cell is
    // written, or the typed text would be lost.
    EXPECT_EQ(calculatePrice("3000", "abc").size(), 1);
    EXPECT_EQ(cell(50)->text(), "记号") << "a refused calculation writes no cell";

    EXPECT_TRUE(calculatePrice("3000", "20").isEmpty());
    // 3000 + 49·20 = 3980: an accepted calculation overwrites typed text like any other cell.
    EXPECT_EQ(cell(50)->text(), "3980");
}

}  // namespace
