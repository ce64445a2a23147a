/*
 * Drives a calculator page through its widgets and checks what it shows. The tests type a price or
 * a day count, set an angle, press one of two buttons and read back the price table, the time
 * table, the wheel's dots or the message boxes. The angle and the step count serve both
 * calculations, so they are set before either button. Refused input must leave the earlier result
 * in place, so those tests calculate a good result first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "core/base/DateTime.h"
#include "core/figures/BoardFill.h"
#include "core/squareofnine/SquareOfNine.h"
#include "support/Files.h"
#include "support/PageTest.h"
#include "support/UiDriver.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/controls/DateTimePicker.h"

using namespace Qt::StringLiterals;

namespace {

// The page "九方图" of a shown window, driven like a user.
class SquareOfNinePageTest : public PageTest {
protected:
    // GoogleTest runs this before each test on a new fixture. A test that leaves angle, steps and
    // decimals alone relies on the page's start values: 45°, 8 and 2.
    void SetUp() override { showPage(u"九方图"_s); }

    void type(const QString& field, const QString& text) { typeInto(named(field), text); }
    // The angle box is an editable combo box, so the text goes into its inner line edit. That lets
    // a test enter angles outside the list, such as 400.
    void typeAngle(const QString& text) {
        typeInto(named<QComboBox>(u"sqAngle"_s)->lineEdit(), text);
    }
    // Returns the texts of the message boxes raised by the click; an empty list means that none
    // appeared.
    QStringList press(const QString& button) {
        return messageBoxesDuring([&] { click(named<QPushButton>(button)); });
    }

    // The table's header and rows as shown, one tab-joined line each.
    QStringList shown(const QString& name) const {
        const auto* table = named<QTableWidget>(name);
        QStringList header;
        for (int column = 0; column < table->columnCount(); ++column)
            header << table->horizontalHeaderItem(column)->text();
        QStringList lines = {header.join(u'\t')};
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < table->columnCount(); ++column) {
                const QTableWidgetItem* item = table->item(row, column);
                // A cell without an item gives a null pointer. The empty string stands in for it,
                // so the row keeps its number of tabs.
                cells << (item ? item->text() : QString());
            }
            lines << cells.join(u'\t');
        }
        return lines;
    }

    // The date picker keeps a time of its own: the pivot takes the time picker's.
    void setPivot(const DateTime& moment) {
        // The time picker gets the date 2000-01-01, not the pivot's. A table showing 2017-03-21
        // 09:30 must therefore have joined the date of one picker with the time of the other.
        named<DateTimePicker>(u"sqPivotDate"_s)->setMoment(moment.withTimeOf(DateTime()));
        named<DateTimePicker>(u"sqPivotTime"_s)
            ->setMoment(DateTime::fromParts(2000, 1, 1).withTimeOf(moment));
    }
};

// Expected rows for price 100, 45°, 8 steps and two decimals. A level is (√price ± k·angle/180)².
// At k = 1 that is 10.25² = 105.0625, shown as 105.06, and 9.75² = 95.0625, shown as 95.06; at k =
// 8 the roots 12 and 8 give 144 and 64. Distances are level minus price, so those of the supports
// are negative. The percentages equal the distances only because the price is 100.
const QStringList kHundredBy45 = {
    u"k\t角度\t阻力位\t阻力距离\t阻力幅度(%)\t支撑位\t支撑距离\t支撑幅度(%)"_s,
    u"1\t45\t105.06\t5.06\t5.06\t95.06\t-4.94\t-4.94"_s,
    u"2\t90\t110.25\t10.25\t10.25\t90.25\t-9.75\t-9.75"_s,
    u"3\t135\t115.56\t15.56\t15.56\t85.56\t-14.44\t-14.44"_s,
    u"4\t180\t121.00\t21.00\t21.00\t81.00\t-19.00\t-19.00"_s,
    u"5\t225\t126.56\t26.56\t26.56\t76.56\t-23.44\t-23.44"_s,
    u"6\t270\t132.25\t32.25\t32.25\t72.25\t-27.75\t-27.75"_s,
    u"7\t315\t138.06\t38.06\t38.06\t68.06\t-31.94\t-31.94"_s,
    u"8\t360\t144.00\t44.00\t44.00\t64.00\t-36.00\t-36.00"_s,
};

TEST_F(SquareOfNinePageTest, StartsWithTheListedAnglesAndTheDefaults) {
    auto* angle = named<QComboBox>(u"sqAngle"_s);
    // Comparing the whole list also catches an added or reordered entry.
    QStringList entries;
    for (int i = 0; i < angle->count(); ++i) entries << angle->itemText(i);
    EXPECT_EQ(entries, (QStringList{u"11.25°"_s, u"22.5°"_s, u"30°"_s, u"45°"_s, u"60°"_s, u"90°"_s,
                                    u"120°"_s, u"180°"_s, u"360°"_s}));
    EXPECT_TRUE(angle->isEditable());
    EXPECT_EQ(angle->currentText(), u"45°"_s);
    EXPECT_EQ(named<QSpinBox>(u"sqSteps"_s)->value(), 8);
    EXPECT_EQ(named<QSpinBox>(u"sqSteps"_s)->maximum(), 64);
    EXPECT_EQ(named<QSpinBox>(u"sqDecimals"_s)->value(), 2);
    EXPECT_EQ(named<QSpinBox>(u"sqDecimals"_s)->maximum(), 6);
    EXPECT_EQ(window.activeToolPage(), 18);
}

TEST_F(SquareOfNinePageTest, TheWorkedExampleFillsThePriceTable) {
    type(u"sqPrice"_s, u"100"_s);
    typeAngle(u"45°"_s);
    EXPECT_TRUE(press(u"sqCompute"_s).isEmpty());
    EXPECT_EQ(shown(u"sqPriceTable"_s), kHundredBy45);

    // A typed step and more decimals, the support ending where its root does:
    // √1.085 − k·180/180 is 0.0416… at k = 1 and below 0 from k = 2 on.
    type(u"sqPrice"_s, u"1.0850"_s);
    // The degree sign is optional on input, and the table's angle column shows the plain number
    // k·angle.
    typeAngle(u"180"_s);
    named<QSpinBox>(u"sqSteps"_s)->setValue(2);
    named<QSpinBox>(u"sqDecimals"_s)->setValue(4);
    EXPECT_TRUE(press(u"sqCompute"_s).isEmpty());
    const QStringList lines = shown(u"sqPriceTable"_s);
    // ASSERT ends the test here, because the lines below index into the list.
    ASSERT_EQ(lines.size(), 3);
    // √1.085 is about 1.0416. The upper root 2.0416 squares to 4.1683; the lower root 0.0416
    // squares to 0.0017, which is 1.0833 or 99.84 % below the price.
    EXPECT_EQ(lines[1], u"1\t180\t4.1683\t3.0833\t284.1720\t0.0017\t-1.0833\t-99.8402"_s);
    // The three trailing tabs are three empty cells: support, distance and percentage. The
    // resistance half of the row is still filled.
    EXPECT_TRUE(lines[2].startsWith(u"2\t360\t"_s)) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(u"\t\t\t"_s)) << "no support once the root is below 0";
}

TEST_F(SquareOfNinePageTest, BadInputShowsItsMessageAndLeavesTheTable) {
    struct Case {
        const char* price;
        const char* angle;
        QString message;
    };
    // An empty or blank field gets a request for input, text that is no number gets the conversion
    // message, and a number outside the rules gets the rule's own message. 1.0000001 and
    // 1000000000 are positive and still refused, so the price rule covers more than the sign.
    const Case cases[] = {
        {"abc", "45°", u"'abc' is not a valid floating point value"_s},
        {"", "45°", u"请输入基点价格"_s},
        {"  ", "45°", u"请输入基点价格"_s},
        {"100", "", u"请输入角度"_s},
        {"0", "45°", kSquareOfNinePriceMessage},
        {"-5", "45°", kSquareOfNinePriceMessage},
        {"1.0000001", "45°", kSquareOfNinePriceMessage},
        {"1000000000", "45°", kSquareOfNinePriceMessage},
        {"100", "400", kSquareOfNineAngleMessage},
        {"100", "0°", kSquareOfNineAngleMessage},
        {"100", "度", u"'度' is not a valid floating point value"_s},
    };
    // Creates the table that the refusals must preserve. It equals kHundredBy45 because angle,
    // steps and decimals are still at their defaults.
    type(u"sqPrice"_s, u"100"_s);
    press(u"sqCompute"_s);
    for (const Case& c : cases) {
        // The std::string in the middle turns both additions into concatenation; two char pointers
        // cannot be added.
        SCOPED_TRACE(c.price + std::string(" ") + c.angle);
        type(u"sqPrice"_s, QString::fromUtf8(c.price));
        typeAngle(QString::fromUtf8(c.angle));
        EXPECT_EQ(press(u"sqCompute"_s), QStringList{c.message});
        EXPECT_EQ(shown(u"sqPriceTable"_s), kHundredBy45) << "nothing changed";
        EXPECT_EQ(named(u"sqPrice"_s)->text(), QString::fromUtf8(c.price)) << "as typed";
    }
}

TEST_F(SquareOfNinePageTest, TheTimeTableFromTheSpringEquinox) {
    setPivot(DateTime::fromParts(2017, 3, 21, 9, 30));
    type(u"sqDays"_s, u"90"_s);
    typeAngle(u"45°"_s);
    EXPECT_TRUE(press(u"sqTimeCompute"_s).isEmpty());
    QStringList lines = shown(u"sqTimeTable"_s);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], u"k\t角度\t增天数\t增·基点之后\t减天数\t减·基点之后"_s);
    // Day counts follow the price formula and are rounded to whole days. √90 is about 9.4868, so k
    // = 1 gives 9.7368² = 94.8, shown as 95, and 9.2368² = 85.3, shown as 85.
    EXPECT_EQ(lines[1], u"1\t45\t95\t2017-06-24 09:30 星期六\t85\t2017-06-14 09:30 星期三"_s);
    EXPECT_EQ(lines[8], u"8\t360\t132\t2017-07-31 09:30 星期一\t56\t2017-05-16 09:30 星期二"_s);
    EXPECT_EQ(named<QLabel>(u"sqTimeEnd"_s)->text(), QString());

    // The option adds a column of dates before the pivot to each half, which takes the table from
    // 6 to 8 columns. 95 days back from 2017-03-21 is 2016-12-16.
    click(named<QCheckBox>(u"sqBackward"_s));
    EXPECT_TRUE(press(u"sqTimeCompute"_s).isEmpty());
    lines = shown(u"sqTimeTable"_s);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0],
              u"k\t角度\t增天数\t增·基点之后\t增·基点之前\t减天数\t减·基点之后\t减·基点之前"_s);
    EXPECT_EQ(lines[1],
              u"1\t45\t95\t2017-06-24 09:30 星期六\t2016-12-16 09:30 星期五\t85\t"
              u"2017-06-14 09:30 星期三\t2016-12-26 09:30 星期一"_s);
}

TEST_F(SquareOfNinePageTest, TheCalendarsEndStopsTheTimeTableWithItsMessage) {
    setPivot(DateTime::fromParts(9999, 12, 20));
    // √1 is 1 and each 180° adds 1, so the counts are 2² = 4, 3² = 9 and 4² = 16 days. From 20
    // December 9999 the first two reach the 24th and the 29th, while the third passes the end of
    // the year. With the header that leaves three lines, although four steps are asked for.
    type(u"sqDays"_s, u"1"_s);
    typeAngle(u"180°"_s);
    named<QSpinBox>(u"sqSteps"_s)->setValue(4);
    // Reaching the calendar's end is no input error: no box appears, and the label sqTimeEnd
    // carries the message.
    EXPECT_TRUE(press(u"sqTimeCompute"_s).isEmpty());
    EXPECT_EQ(shown(u"sqTimeTable"_s).size(), 3) << "counts 4 and 9 days fit, 16 does not";
    EXPECT_EQ(named<QLabel>(u"sqTimeEnd"_s)->text(), calendarEndMessage(CalendarEnd::Last));

    // A bad count says so and keeps the table and its message.
    type(u"sqDays"_s, QString());
    EXPECT_EQ(press(u"sqTimeCompute"_s), QStringList{u"请输入天数"_s});
    type(u"sqDays"_s, u"x"_s);
    EXPECT_EQ(press(u"sqTimeCompute"_s), QStringList{u"'x' is not a valid floating point value"_s});
    EXPECT_EQ(shown(u"sqTimeTable"_s).size(), 3);
    // 0 converts to a number and so meets the day count's own rule. The label check after it
    // covers all three refusals.
    type(u"sqDays"_s, u"0"_s);
    EXPECT_EQ(press(u"sqTimeCompute"_s), QStringList{kSquareOfNineDaysMessage});
    EXPECT_EQ(named<QLabel>(u"sqTimeEnd"_s)->text(), calendarEndMessage(CalendarEnd::Last));
}

TEST_F(SquareOfNinePageTest, TheWheelShowsEachLevelAsADotWithItsTooltip) {
    auto* wheel = named<FigureCanvas>(u"sqWheel"_s);
    EXPECT_TRUE(wheel->labels().empty()) << "no dots before the first calculation";
    type(u"sqPrice"_s, u"100"_s);
    typeAngle(u"45°"_s);
    EXPECT_EQ(press(u"sqCompute"_s), QStringList());
    // One pivot dot plus a resistance and a support for each of the 8 default steps makes 1 + 2·8
    // = 17. The ASSERT also guards the indexes up to 16 used below.
    ASSERT_EQ(wheel->labels().size(), 17u);
    // This local image hides the fixture's shown() for the rest of the test.
    const QImage shown = wheel->render();
    const struct {
        std::size_t mark;
        QString tooltip;
        QColor colour;
    } marks[] = {{0, u"基点：100"_s, Qt::black},
                 {1, u"阻力位 k=1：105.06（+45°）"_s, Qt::red},
                 {16, u"支撑位 k=8：64.00（−360°）"_s, Qt::blue}};
    for (const auto& m : marks) {
        // The dot's centre serves both as the point to ask for a tooltip and as the pixel to
        // sample.
        const QPoint centre = labelRect(wheel->labels()[m.mark]).center();
        EXPECT_EQ(toolTipAt(wheel->labels(), centre), m.tooltip);
        const QColor painted = shown.pixelColor(centre);
        // The channel differences are summed, so a slightly blended pixel passes below 120. A
        // mixed-up colour does not: red and blue differ by 510, black and either of them by 255.
        EXPECT_LT(std::abs(painted.red() - m.colour.red()) +
                      std::abs(painted.green() - m.colour.green()) +
                      std::abs(painted.blue() - m.colour.blue()),
                  120)
            << m.tooltip.toStdString() << " painted " << painted.name().toStdString();
    }

    // A refused price leaves the wheel as it was.
    type(u"sqPrice"_s, u"-1"_s);
    press(u"sqCompute"_s);
    EXPECT_EQ(wheel->labels().size(), 17u);
    EXPECT_EQ(wheel->labels()[0].tooltip, u"基点：100"_s);
}

TEST_F(SquareOfNinePageTest, LevelsShowExactlyTheChosenDecimals) {
    // 1896.6 = 1896.60 at two decimals: a level, distance or percent ending in
    // zeros keeps them, so the columns line up and no digit looks dropped.
    struct Case {
        int decimals;
        const char* pivot;
        const char* angle;
        const char* firstRow;
    };
    // The pivots have exact roots, so the digits can be checked by hand. √1849 = 43 gives 44² =
    // 1936 and 42² = 1764, and 87/1849 is 4.71 %. √1.21 = 1.1 at 45° gives 1.35² = 1.8225, padded
    // to 1.822500 at six decimals.
    const Case cases[] = {
        {0, "100", "180°", "1\t180\t121\t21\t21\t81\t-19\t-19"},
        {2, "1849", "180°", "1\t180\t1936.00\t87.00\t4.71\t1764.00\t-85.00\t-4.60"},
        {3, "100", "180°", "1\t180\t121.000\t21.000\t21.000\t81.000\t-19.000\t-19.000"},
        {6, "1.21", "45°", "1\t45\t1.822500\t0.612500\t50.619835\t0.722500\t-0.487500\t-40.289256"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decimals);
        type(u"sqPrice"_s, QString::fromUtf8(c.pivot));
        typeAngle(QString::fromUtf8(c.angle));
        named<QSpinBox>(u"sqSteps"_s)->setValue(1);
        named<QSpinBox>(u"sqDecimals"_s)->setValue(c.decimals);
        EXPECT_TRUE(press(u"sqCompute"_s).isEmpty());
        // Entry 1 is the first row below the header. value() returns an empty string if it is
        // missing, so the comparison fails without an invalid access.
        EXPECT_EQ(shown(u"sqPriceTable"_s).value(1), QString::fromUtf8(c.firstRow));
    }
}

TEST_F(SquareOfNinePageTest, EachTableIsCopiedAndExportedOnItsOwn) {
    setPivot(DateTime::fromParts(2017, 3, 21, 9, 30));
    type(u"sqPrice"_s, u"100"_s);
    type(u"sqDays"_s, u"90"_s);
    typeAngle(u"45°"_s);
    named<QSpinBox>(u"sqSteps"_s)->setValue(2);
    press(u"sqCompute"_s);
    press(u"sqTimeCompute"_s);
    // Copied text is a line of inputs, the header and the rows, with a newline after each line
    // including the last.
    const QString priceText =
        u"基点价格：100\t角度：45°\t步数：2\n"
        u"k\t角度\t阻力位\t阻力距离\t阻力幅度(%)\t支撑位\t支撑距离\t支撑幅度(%)\n"
        u"1\t45\t105.06\t5.06\t5.06\t95.06\t-4.94\t-4.94\n"
        u"2\t90\t110.25\t10.25\t10.25\t90.25\t-9.75\t-9.75\n"_s;
    const QString timeText =
        u"基点日期：2017-03-21 09:30\t天数：90\t角度：45°\t步数：2\n"
        u"k\t角度\t增天数\t增·基点之后\t减天数\t减·基点之后\n"
        u"1\t45\t95\t2017-06-24 09:30 星期六\t85\t2017-06-14 09:30 星期三\n"
        u"2\t90\t100\t2017-06-29 09:30 星期四\t81\t2017-06-10 09:30 星期六\n"_s;

    // Each table's own menu copies that table.
    struct Copy {
        const char* action;
        const char* focus;  // where the focus is when the action runs
        // Refers to priceText or timeText, which must outlive the array.
        const QString& expected;
    };
    // In the first two rows the focus is on the other table, so a menu action that went by the
    // focus would copy the wrong text.
    const Copy copies[] = {
        {"sqPriceTableCopyAction", "sqTimeTable", priceText},
        {"sqTimeTableCopyAction", "sqPriceTable", timeText},
        // The page's action takes the focused table, the price table otherwise.
        {"copyResultsAction", "sqTimeTable", timeText},
        {"copyResultsAction", "sqPriceTable", priceText},
        {"copyResultsAction", "sqDays", priceText},
    };
    // A widget gets the keyboard focus only in an active window, and the page's action goes by
    // that focus.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const Copy& c : copies) {
        SCOPED_TRACE(std::string(c.action) + " with the focus on " + c.focus);
        named<QWidget>(QString::fromUtf8(c.focus))->setFocus();
        // Cleared each time, so text left by the previous action cannot pass for this one's.
        QApplication::clipboard()->clear();
        page->findChild<QAction*>(QString::fromUtf8(c.action))->trigger();
        EXPECT_EQ(QApplication::clipboard()->text(), c.expected);
    }
    // Only the page's copy answers Ctrl+Shift+C, in either table.
    named<QWidget>(u"sqTimeTable"_s)->setFocus();
    QApplication::clipboard()->clear();
    // Qt triggers no action when a shortcut is ambiguous. If a table's own copy action claimed the
    // same keys here, the clipboard would stay empty.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), timeText);

    // The time table's own export writes the time table, its inputs first.
    const QString path = QDir::current().filePath(u"时间.csv"_s);
    const QStringList dialog = fileDialogDuring(
        path, [&] { page->findChild<QAction*>(u"sqTimeTableExportCsvAction"_s)->trigger(); });
    EXPECT_EQ(dialog.value(0), u"csvSaveDialog"_s);
    QString written = QString::fromUtf8(readFileBytes(path));
    // Makes the comparison independent of a byte order mark at the start of the file.
    written.remove(QChar(0xFEFF));
    // Plain replacement is enough to build the CSV, because no cell here contains a comma, a quote
    // or a line break.
    QString expected = timeText;
    expected.replace(u'\t', u',').replace(u"\n"_s, u"\r\n"_s);
    EXPECT_EQ(written, expected);
}

TEST_F(SquareOfNinePageTest, TheTablesGrowWithTheWindow) {
    press(u"sqCompute"_s);
    press(u"sqTimeCompute"_s);
    auto* prices = named<QTableWidget>(u"sqPriceTable"_s);
    auto* times = named<QTableWidget>(u"sqTimeTable"_s);
    const QSize pricesBefore = prices->size();
    const QSize timesBefore = times->size();
    window.resize(window.size() + QSize(500, 400));
    // Lets the layout react to the new size before the tables are measured again.
    QApplication::processEvents();
    EXPECT_GT(prices->width(), pricesBefore.width());
    EXPECT_GT(prices->height(), pricesBefore.height());
    EXPECT_GT(times->width(), timesBefore.width());
    EXPECT_GT(times->height(), timesBefore.height());
    // Side by side and one over the other, nothing overlapping, all on the page.
    const QList<QWidget*> parts = {prices,
                                   times,
                                   named<QWidget>(u"sqWheelBox"_s),
                                   named<QWidget>(u"sqPriceBox"_s),
                                   named<QWidget>(u"sqTimeBox"_s),
                                   named<QWidget>(u"sqTimeEnd"_s)};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(page->rect().contains(parts[i]->geometry())) << i;
        // Starting at i + 1 tests each pair once, 15 pairs for 6 widgets.
        for (qsizetype j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry())) << i << " " << j;
    }
    // The time box stays level with its table.
    EXPECT_EQ(named<QWidget>(u"sqTimeBox"_s)->y() + 4, times->y());
}

TEST_F(SquareOfNinePageTest, TheTablesAreForReadingNotTyping) {
    press(u"sqCompute"_s);
    // The time table has not been calculated here, so its setting must hold before the first
    // result as well.
    for (const QString& name : {u"sqPriceTable"_s, u"sqTimeTable"_s})
        EXPECT_EQ(named<QTableWidget>(name)->editTriggers(), QAbstractItemView::NoEditTriggers);
}

}  // namespace
