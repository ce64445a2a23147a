/*
 * Exercises the page titled 九九格 through its real widgets: text is typed, buttons are clicked, and
 * the 81 cells are read back. Two inputs share that one board. The price side takes a start and a
 * step from edt7 and edt8 and is computed by btn14, while the time side takes the picker's date
 * and the interval in edt11 and is computed by btn16. Because both write the same cells, the
 * failure tests first compute a good grid, keep its texts, and then check that bad input leaves
 * them standing. The start cell needs separate care, since typing a price or stepping the date
 * changes it before any computing.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include "core/figures/BoardFill.h"
#include "core/grid9/Grid9Board.h"
#include "support/PageTest.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/Widgets.h"

namespace {

// SetUp opens the page anew for each test, so tests may rely on the first-start state and need not
// undo what they type. The accessors look widgets up by object name, which makes those names part
// of what the page must keep.
class Grid9PageTest : public PageTest {
protected:
    void SetUp() override { showPage("九九格"); }

    QLineEdit* edit(const char* name) { return named(name); }
    QPushButton* button(const char* name) { return named<QPushButton>(name); }
    DateTimePicker* picker() { return named<DateTimePicker>("rzdtmpckr3"); }
    // Cells are reached through grid9::cellName because their object names do not follow the cell
    // number: cell 41, for example, is named rzdt177.
    QLineEdit* cell(int number) { return named(grid9::cellName(number)); }

    // Index 0 holds cell 1, so mid(1) on the result gives cells 2 to 81. Tests use that to compare
    // the board while leaving out the start cell, which follows the inputs at once.
    QStringList boardTexts() {
        QStringList texts;
        for (int n = 1; n <= grid9::kCellCount; ++n) texts << cell(n)->text();
        return texts;
    }

    // Meant for input that computes without a message. Tests that expect a message box type the
    // values and click btn14 themselves inside messageBoxDuring or messageBoxesDuring.
    void computePrices(const QString& start, const QString& step) {
        typeInto(edit("edt7"), start);
        typeInto(edit("edt8"), step);
        click(button("btn14"));
    }
};

TEST_F(Grid9PageTest, PlacesTheInputBoxesAndTheirControls) {
    struct Box {
        const char* name;
        const char* title;
        QRect geometry;
    };
    // Qt counts a widget's geometry from its parent, so the parent's name is checked along with
    // the numbers. The same rectangle inside another parent would put the box elsewhere on screen.
    for (const Box& box : {Box{"rzgrpbx10", "点位九九格", {8, 8, 177, 177}},
                           Box{"rzgrpbx11", "时间九九格", {216, 8, 177, 177}},
                           Box{"rzgrpbx9", "", {0, 184, 393, 225}}}) {
        auto* group = control<QGroupBox>(window, box.name);
        // ASSERT rather than EXPECT, because the next lines dereference the pointer; a missing
        // widget must end the test instead of crashing the run.
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->parentWidget()->objectName(), "rztbshtTabSheet5");
        EXPECT_EQ(group->title(), box.title) << box.name;
        EXPECT_EQ(group->geometry(), box.geometry) << box.name;
    }

    struct Placed {
        const char* name;
        const char* box;
        QRect geometry;
    };
    for (const Placed& placed : {Placed{"cbb6", "rzgrpbx10", {76, 20, 93, 21}},
                                 Placed{"btn15", "rzgrpbx10", {8, 48, 65, 25}},
                                 Placed{"edt9", "rzgrpbx10", {74, 52, 95, 21}},
                                 Placed{"edt7", "rzgrpbx10", {74, 76, 95, 21}},
                                 Placed{"edt8", "rzgrpbx10", {72, 108, 97, 21}},
                                 Placed{"btn14", "rzgrpbx10", {16, 144, 153, 25}},
                                 Placed{"cbb7", "rzgrpbx11", {76, 20, 93, 21}},
                                 Placed{"btn17", "rzgrpbx11", {8, 48, 65, 25}},
                                 Placed{"edt12", "rzgrpbx11", {74, 52, 95, 21}},
                                 Placed{"rzdtmpckr3", "rzgrpbx11", {72, 78, 97, 23}},
                                 Placed{"edt11", "rzgrpbx11", {48, 108, 65, 21}},
                                 Placed{"btn16", "rzgrpbx11", {16, 144, 153, 25}},
                                 Placed{"img8", "rzgrpbx9", {1, 14, 391, 210}}}) {
        auto* widget = control<QWidget>(window, placed.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), placed.box) << placed.name;
        EXPECT_EQ(widget->geometry(), placed.geometry) << placed.name;
    }

    struct Caption {
        const char* name;
        const char* text;
        QPoint at;
    };
    // Positions are relative to the parent here too, which is how lbl83 and lbl86 can both stand
    // at 8, 24 without covering each other.
    for (const Caption& label :
         {Caption{"lbl83", "市场名称：", {8, 24}}, Caption{"lbl84", "起始点位：", {6, 80}},
          Caption{"lbl85", "步长：", {12, 112}}, Caption{"lbl86", "市场名称：", {8, 24}},
          Caption{"lbl87", "起始时间：", {6, 80}}, Caption{"lbl88", "间隔：", {12, 112}},
          Caption{"lbl89", "天", {124, 112}}}) {
        auto* shown = control<QLabel>(window, label.name);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), label.text) << label.name;
        EXPECT_EQ(shown->pos(), label.at) << label.name;
    }
    for (const char* name : {"btn14", "btn16"}) EXPECT_EQ(button(name)->text(), "计算");
    for (const char* name : {"btn15", "btn17"}) EXPECT_EQ(button(name)->text(), "添加市场");
}

TEST_F(Grid9PageTest, InputsCarryTheirHints) {
    const QString marketBox = "在这里可以选择操作的市场及个股,\r\n删除个股（市场）：点右键-删除。";
    const QString addField = "添加新市场或个股：在这里输入新市场名称后单击添加市场。";
    EXPECT_EQ(control<QWidget>(window, "cbb6")->toolTip(), marketBox);
    EXPECT_EQ(control<QWidget>(window, "cbb7")->toolTip(), marketBox);
    EXPECT_EQ(edit("edt9")->toolTip(), addField);
    EXPECT_EQ(edit("edt12")->toolTip(), addField);
    EXPECT_EQ(edit("edt7")->toolTip(), "起始点位（价格）,填\r\n写的是历史高点或低点。");
    EXPECT_EQ(edit("edt8")->toolTip(),
              "这里填写间隔点位（价格），如上证间隔10点填写10即可；\r\n\r\n"
              "若是下降四方螺旋，点位为 -10，填写完成后单击计算按钮。");
    EXPECT_EQ(edit("edt11")->toolTip(),
              "这里填写间隔时间，如上证间隔3天填写3即可；\r\n\r\n填写完成后单击计算按钮。");
    EXPECT_TRUE(picker()->toolTip().contains("3月21日"));
}

TEST_F(Grid9PageTest, StartsWithTheBuiltInMarketsAndEmptyInputs) {
    for (const char* name : {"cbb6", "cbb7"}) {
        auto* box = control<QComboBox>(window, name);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isEditable());
        EXPECT_EQ(box->count(), 3);
        EXPECT_EQ(box->itemText(0), "上证指数");
        EXPECT_EQ(box->itemText(1), "深证指数");
        EXPECT_EQ(box->itemText(2), "伦敦金");
        EXPECT_EQ(box->currentText(), "上证指数");
        // The box shows 上证指数 as text although no entry is selected. Code that reads currentIndex
        // on a fresh page therefore gets -1, not 0.
        EXPECT_EQ(box->currentIndex(), -1) << name;
    }
    for (const char* name : {"edt7", "edt8", "edt11", "edt9", "edt12"}) {
        EXPECT_TRUE(edit(name)->text().isEmpty()) << name;
        EXPECT_EQ(backgroundOf(edit(name)), tColor(colors::clWindow))
            << "white, not the page's green";
    }
    EXPECT_EQ(picker()->moment(), DateTime::fromParts(2017, 3, 21, 18, 46, 27));
    EXPECT_EQ(picker()->text(), "2017/3/21");

    // With empty inputs each button reports its own message, and cell 1 still shows its number
    // afterwards, so neither click has begun a grid.
    EXPECT_EQ(messageBoxDuring([&] { click(button("btn14")); }), "请输入正确的价格");
    EXPECT_EQ(messageBoxDuring([&] { click(button("btn16")); }), "请输入正确的时间间隔");
    EXPECT_EQ(cell(1)->text(), "1");
}

TEST_F(Grid9PageTest, BoardShowsNumberedColouredCellsOverThePicture) {
    const QSet<int> yellow = {5,  9,  11, 14, 17, 21, 23, 25, 31, 32, 33, 37, 38, 39, 40, 41,
                              42, 43, 44, 45, 49, 50, 51, 57, 59, 61, 65, 68, 71, 73, 77, 81};
    auto* board = control<QGroupBox>(window, "rzgrpbx9");
    ASSERT_NE(board, nullptr);
    for (int n = 1; n <= grid9::kCellCount; ++n) {
        QLineEdit* shown = cell(n);
        ASSERT_NE(shown, nullptr) << n;
        EXPECT_EQ(shown->parentWidget(), board);
        EXPECT_EQ(shown->text(), QString::number(n));
        EXPECT_EQ(shown->size(), QSize(44, 21));
        EXPECT_EQ(shown->minimumSize(), shown->maximumSize()) << "fixed size, cell " << n;
        EXPECT_FALSE(shown->isReadOnly());
        EXPECT_EQ(shown->font().pixelSize(), 8);
        // Cell 1 is tested before the yellow set, and a cell in neither case keeps the plain
        // window colour. Cell 9 is thus yellow and cell 2 plain.
        const TColor colour = n == 1               ? colors::clRed
                              : yellow.contains(n) ? colors::clYellow
                                                   : colors::clWindow;
        EXPECT_EQ(backgroundOf(shown), tColor(colour)) << "cell " << n;
        // childAt returns the topmost child at a point. Finding the cell at its own centre shows
        // that neither the picture nor a neighbouring cell covers it.
        EXPECT_EQ(board->childAt(shown->geometry().center()), shown) << "cell " << n;
    }
    EXPECT_EQ(cell(1)->geometry(), QRect(5, 200, 44, 21));
    EXPECT_EQ(cell(81)->geometry(), QRect(347, 8, 44, 21));
    EXPECT_EQ(control<QWidget>(window, "rzdt177"), cell(41));

    // Between the cells the picture shows.
    EXPECT_EQ(board->childAt(QPoint(2, 30))->objectName(), "img8");
    EXPECT_TRUE(control<QWidget>(window, "img8")->isVisible());

    EXPECT_EQ(cell(1)->toolTip(), "这里为市场起始点位或起始时间");
    const QString boardHint = cell(9)->toolTip();
    EXPECT_TRUE(boardHint.contains("黄色")) << boardHint.toStdString();
    EXPECT_TRUE(boardHint.contains("1—9") && boardHint.contains("10—18"))
        << boardHint.toStdString();
    EXPECT_TRUE(boardHint.contains("支撑")) << boardHint.toStdString();
}

TEST_F(Grid9PageTest, PriceGridFillsTheBoardAndKeepsTheColours) {
    // Cell n holds start + (n - 1) * step. With 3000 and 10, cell 10 gives 3000 + 9 * 10 = 3090
    // and cell 81 gives 3000 + 80 * 10 = 3800.
    computePrices("3000", "10");
    EXPECT_EQ(cell(1)->text(), "3000");
    EXPECT_EQ(cell(2)->text(), "3010");
    EXPECT_EQ(cell(10)->text(), "3090");
    EXPECT_EQ(cell(41)->text(), "3400");
    EXPECT_EQ(cell(81)->text(), "3800");
    EXPECT_EQ(backgroundOf(cell(1)), tColor(colors::clRed));
    EXPECT_EQ(backgroundOf(cell(41)), tColor(colors::clYellow));

    // The step is added to the unrounded start and the sum is rounded to two decimals for display:
    // 1234.567 + 80 * 0.1 = 1242.567, shown as 1242.57.
    computePrices("1234.567", "0.1");
    EXPECT_EQ(cell(1)->text(), "1234.57");
    EXPECT_EQ(cell(81)->text(), "1242.57");

    // A negative step counts downwards and may pass zero: 5 - 10 = -5.
    computePrices("5", "-10");
    EXPECT_EQ(cell(2)->text(), "-5");
}

TEST_F(Grid9PageTest, StartPriceShowsInTheStartCellAsTypedAndFailsOnCompute) {
    computePrices("3000", "10");
    typeInto(edit("edt7"), "30ab");
    EXPECT_EQ(cell(1)->text(), "30ab") << "copied at once, unparsed";

    // The failed parse must leave cells 2 to 81 with the grid of 3000 and 10, while cell 1 already
    // shows the typed text. The board is then a mix of both until the next good compute.
    const QString error = messageBoxDuring([&] { click(button("btn14")); });
    EXPECT_EQ(error, "'30ab' is not a valid floating point value");
    EXPECT_EQ(cell(1)->text(), "30ab");
    EXPECT_EQ(cell(2)->text(), "3010");
    EXPECT_EQ(cell(81)->text(), "3800");

    // A text set by the program (a loaded market set) is copied too.
    edit("edt7")->setText("1200.5");
    EXPECT_EQ(cell(1)->text(), "1200.5");
}

TEST_F(Grid9PageTest, StartPriceOutOfRangeLeavesTheBoardSilently) {
    computePrices("3000", "10");
    const QStringList before = boardTexts();
    // Both starts are valid numbers but are refused without a message. Only cells 2 to 81 are
    // compared, because typing the start has already rewritten cell 1.
    for (const char* start : {"999999.99", "0"}) {
        typeInto(edit("edt7"), start);
        const QStringList boxes = messageBoxesDuring([&] { click(button("btn14")); });
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
        EXPECT_EQ(boardTexts().mid(1), before.mid(1)) << start;
    }
    // The largest start tried that is still accepted. The expected text is that of a
    // single-precision value: near a million such values lie 0.0625 apart, so 999999.9 becomes
    // 999999.875 and shows as 999999.88. By the same rounding 999999.99 would become 1000000.
    computePrices("999999.9", "0");
    EXPECT_EQ(cell(1)->text(), "999999.88");
}

TEST_F(Grid9PageTest, TimeGridFillsTheBoardWithDates) {
    picker()->setMoment(DateTime::fromParts(2017, 2, 4, 18, 46, 27));
    EXPECT_EQ(cell(1)->text(), "1") << "a date set by the program leaves the start cell alone";

    typeInto(edit("edt11"), "10");
    click(button("btn16"));
    // Cell n lies (n - 1) * interval days after the picked date. With 10 days, cell 4 is 30 days
    // on, 6 March, and cell 41 is 400 days on, 11 March 2018.
    EXPECT_EQ(cell(1)->text(), "17/2/4");
    EXPECT_EQ(cell(2)->text(), "17/2/14");
    EXPECT_EQ(cell(3)->text(), "17/2/24");
    EXPECT_EQ(cell(4)->text(), "17/3/6");
    EXPECT_EQ(cell(41)->text(), "18/3/11");
    EXPECT_EQ(cell(81)->text(), "19/4/15");
    EXPECT_EQ(backgroundOf(cell(41)), tColor(colors::clYellow));
}

TEST_F(Grid9PageTest, PickingAStartDateRewritesOnlyTheStartCell) {
    picker()->setMoment(DateTime::fromParts(2017, 2, 4));
    typeInto(edit("edt11"), "10");
    click(button("btn16"));
    const QStringList computed = boardTexts();

    picker()->setFocus();
    QTest::keyClick(picker(), Qt::Key_Up);  // the year is the current section
    EXPECT_EQ(picker()->moment(), DateTime::fromParts(2018, 2, 4));
    // A date stepped by key is written with a trailing space, whereas a computed start cell has
    // none. Both forms are part of the expected output, so they must not be unified by accident.
    EXPECT_EQ(cell(1)->text(), "18/2/4 ");
    EXPECT_EQ(boardTexts().mid(1), computed.mid(1));

    // Setting the moment from code does not touch cell 1, which keeps the date from the key press
    // until btn16 computes again.
    picker()->setMoment(DateTime::fromParts(2005, 6, 1));
    EXPECT_EQ(cell(1)->text(), "18/2/4 ");
    click(button("btn16"));
    EXPECT_EQ(cell(1)->text(), "05/6/1");
}

TEST_F(Grid9PageTest, BadIntervalsLeaveTheBoardAsItWas) {
    picker()->setMoment(DateTime::fromParts(2017, 2, 4));
    typeInto(edit("edt11"), "10");
    click(button("btn16"));
    const QStringList computed = boardTexts();

    typeInto(edit("edt11"), "1.5");
    EXPECT_EQ(messageBoxDuring([&] { click(button("btn16")); }),
              "'1.5' is not a valid integer value");
    EXPECT_EQ(boardTexts(), computed);

    // A whole number that is too large is refused silently, unlike 1.5, which is no integer and is
    // reported. Here cell 1 can be compared as well, because typing an interval does not change
    // it.
    typeInto(edit("edt11"), "1000000");
    EXPECT_TRUE(messageBoxesDuring([&] { click(button("btn16")); }).isEmpty());
    EXPECT_EQ(boardTexts(), computed);
}

TEST_F(Grid9PageTest, DatesPastTheYear9999StopWithOneMessageAndNoCellWritten) {
    picker()->setMoment(DateTime::fromParts(2017, 2, 4));
    typeInto(edit("edt11"), "10");
    click(button("btn16"));
    const QStringList computed = boardTexts();

    // Cell 81 would lie 80 days after 1 December 9999.
    picker()->setMoment(DateTime::fromParts(9999, 12, 1));
    // With one day per cell, cell 31 falls on 31 December and cell 32 is the first past the
    // calendar. The unchanged board shows that the dates which still fit are not written either.
    typeInto(edit("edt11"), "1");
    EXPECT_EQ(messageBoxesDuring([&] { click(button("btn16")); }),
              QStringList{calendarEndMessage()});
    EXPECT_EQ(boardTexts(), computed);

    // An interval far past the calendar from an ordinary start.
    picker()->setMoment(DateTime::fromParts(2017, 2, 4));
    // 999999 passes the range limit that silently stops 1000000, so it gets as far as the dates
    // and fails there, with the calendar message.
    typeInto(edit("edt11"), "999999");
    EXPECT_EQ(messageBoxesDuring([&] { click(button("btn16")); }),
              QStringList{calendarEndMessage()});
    EXPECT_EQ(boardTexts(), computed);
}

}  // namespace
