/*
 * Checks copying calculation results to the clipboard and exporting them as CSV, driven through
 * the pages' own controls. The parameterised tests take a row of kExamples, show its page, run its
 * calculation and compare the table text, once after the copy shortcut and once in the file
 * written from the context menu. The remaining tests cover which widget owns the actions, the
 * order of several copied charts, a request made before anything is calculated, and a failed
 * write. Clipboard and current directory are shared state, so the tests set or clear what they
 * later read.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "support/Files.h"
#include "support/PageTest.h"
#include "support/UiDriver.h"
#include "ui/controls/DateTimePicker.h"

using namespace Qt::StringLiterals;

namespace {

// The helpers are public, and named is re-exported, because the functions stored in kExamples are
// not members and reach the page through a reference to the fixture.
class ResultActionsTest : public PageTest {
public:
    using PageTest::named;

    // Ctrl+Shift+C with the focus on a control of the page, as a user copies.
    QString copyByShortcut(QWidget* focus) {
        // Emptied first, so that text left by an earlier copy cannot pass for the result: a
        // shortcut that does nothing returns an empty string.
        QApplication::clipboard()->clear();
        // The window has to be active before the focus is set, since Qt delivers focus and
        // shortcuts through the active window.
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        return QApplication::clipboard()->text();
    }

    void type(const QString& field, const QString& text) { typeInto(named(field), text); }
    void press(const QString& button) { click(named<QPushButton>(button)); }

protected:
    QAction* copyAction() const { return named<QAction>(u"copyResultsAction"_s); }
    QAction* csvAction() const { return named<QAction>(u"exportCsvAction"_s); }
};

// A worked example per page: the inputs, the control the focus and the right
// click go to, and the table's first lines and its length.
struct ExampleRow {
    const char* name;
    const char* page;
    // Takes the fixture as an argument because the rows are built before any test object exists.
    std::function<void(ResultActionsTest&)> calculate;
    const char* focus;       // a control of the page
    const char* rightClick;  // where the context menu is opened; "": the page
    QStringList firstLines;  // the header row first
    // Counts the header row but not a caption, which both tests take off before they compare
    // sizes.
    int lineCount;
    QStringList laterLines;    // further down the table
    QString copyCaption = {};  // a line the copy has before the header; "": none
                               // (the copy's first table, where it has several)
    QString csvCaption = {};   // a line the CSV file has before the header; "": none
};

class ResultExampleTest : public ResultActionsTest, public testing::WithParamInterface<ExampleRow> {
public:
    void calculate() { GetParam().calculate(*this); }
};

const ExampleRow kExamples[] = {
    {"RatioLowStart",
     "波动法则",
     [](ResultActionsTest& t) {
         // The levels are multiples of this input: with 10, 1.25L gives 12.5 and 6L gives 60.
         t.type(u"rzdt1"_s, u"10"_s);
         t.press(u"btn4"_s);
     },
     "rzdt1",
     "img低位开始波动比率",
     {u"比率\t价格"_s, u"L\t10"_s, u"1.25L\t12.5"_s, u"1.5L\t15"_s, u"1.75L\t17.5"_s, u"2L\t20"_s,
      u"2.25L\t22.5"_s, u"2.5L\t25"_s, u"2.75L\t27.5"_s, u"3L\t30"_s, u"4L\t40"_s, u"5L\t50"_s,
      u"6L\t60"_s},
     13,
     {},
     u"市场低位开始的比率波动图"_s},
    {"RatioRangeOfTheViewInFront",
     "波动法则",
     [](ResultActionsTest& t) {
         // This view is brought up before its fields are filled. The levels run from rzdt4 to
         // rzdt3, so with 10 and 20 the level 1/8R is 10 + 10/8 = 11.25, and 1/3R is rounded to
         // 13.33.
         t.press(u"btn3"_s);
         t.type(u"rzdt3"_s, u"20"_s);
         t.type(u"rzdt4"_s, u"10"_s);
         t.press(u"btn6"_s);
     },
     "rzdt3",
     "img2",
     {u"比率\t价格"_s, u"0\t10"_s, u"1/8R\t11.25"_s, u"1/4R\t12.5"_s, u"1/3R\t13.33"_s,
      u"3/8R\t13.75"_s, u"1/2R\t15"_s, u"5/8R\t16.25"_s, u"2/3R\t16.67"_s, u"3/4R\t17.5"_s,
      u"7/8R\t18.75"_s, u"R\t20"_s},
     12,
     {},
     u"市场由低位到高位波幅R的回吐比率图"_s},
    {"CycleDays",
     "周期理论",
     [](ResultActionsTest& t) {
         // With days as the unit, one degree stands for one day: 15° is 15 days after the start,
         // and 51.4° is 51 days and 0.4 of a day, which gives 09:36 on 2017-05-11.
         chooseEntry(t.named<QComboBox>(u"cbb1"_s), u"天"_s);
         const QDateTime start(QDate(2017, 3, 21), QTime(0, 0), Qt::UTC);
         t.named<DateTimePicker>(u"rzdtmpckr1"_s)->setDateTime(start);
         t.named<DateTimePicker>(u"rzdtmpckr2"_s)->setDateTime(start);
         t.press(u"btn7"_s);
     },
     "btn7",
     "img3",
     {u"角度\t时间\t星期"_s, u"0°\t2017-03-21 00:00\t星期二"_s, u"15°\t2017-04-05 00:00\t星期三"_s,
      u"30°\t2017-04-20 00:00\t星期四"_s, u"45°\t2017-05-05 00:00\t星期五"_s,
      u"51.4°\t2017-05-11 09:36\t星期四"_s},
     31,
     {u"345°\t2018-03-01 00:00\t星期四"_s}},
    {"SquarePrices",
     "江恩四方形",
     [](ResultActionsTest& t) {
         // Cell n holds 3000 + (n - 1) * 10, so cell 145 has 4440. The numbering starts in the
         // middle, at row 7, column 7, and 13 * 13 cells plus the header make 170 lines.
         t.type(u"edt1"_s, u"3000"_s);
         t.type(u"edt2"_s, u"10"_s);
         t.press(u"btn10"_s);
     },
     "edt2",
     "",
     {u"序号\t行\t列\t数值"_s, u"1\t7\t7\t3000"_s, u"2\t7\t8\t3010"_s, u"3\t6\t8\t3020"_s},
     170,
     {u"145\t1\t1\t4440"_s, u"169\t13\t13\t4680"_s}},
    {"Grid9Prices",
     "九九格",
     [](ResultActionsTest& t) {
         // The cells are numbered up each column from the bottom left: 9 is at the top of column 1
         // and 10 at the bottom of column 2. The 81 cells and the header make 82 lines.
         t.type(u"edt7"_s, u"3000"_s);
         t.type(u"edt8"_s, u"10"_s);
         t.press(u"btn14"_s);
     },
     "edt8",
     "rzgrpbx9",
     {u"序号\t行\t列\t数值"_s, u"1\t9\t1\t3000"_s, u"2\t8\t1\t3010"_s},
     82,
     {u"9\t1\t1\t3080"_s, u"10\t9\t2\t3090"_s, u"41\t5\t5\t3400"_s, u"81\t1\t9\t3800"_s}},
    {"SquareOfNineLevels",
     "九方图",
     [](ResultActionsTest& t) {
         // The expected levels move the square root of the price by angle / 180: for 100 and 45°,
         // 10.25 squared is 105.06 and 9.75 squared is 95.06. At 360° the roots are 12 and 8,
         // giving 144 and 64.
         t.type(u"sqPrice"_s, u"100"_s);
         t.press(u"sqCompute"_s);
     },
     "sqPrice",
     "sqPriceTable",
     {u"k\t角度\t阻力位\t阻力距离\t阻力幅度(%)\t支撑位\t支撑距离\t支撑幅度(%)"_s,
      u"1\t45\t105.06\t5.06\t5.06\t95.06\t-4.94\t-4.94"_s},
     9,
     {u"8\t360\t144.00\t44.00\t44.00\t64.00\t-36.00\t-36.00"_s},
     u"基点价格：100\t角度：45°\t步数：8"_s,
     u"基点价格：100,角度：45°,步数：8"_s},
};

TEST_P(ResultExampleTest, CopiesTheResultsAsATabSeparatedTable) {
    const ExampleRow& row = GetParam();
    showPage(QString::fromUtf8(row.page));
    calculate();
    const QString text = copyByShortcut(named<QWidget>(QString::fromUtf8(row.focus)));
    // Checked before the last character is chopped off; with the line end gone, the split leaves
    // no empty last entry that would raise the line count.
    ASSERT_TRUE(text.endsWith(u'\n'));
    // A page that copies several tables puts the one just computed first.
    QStringList lines = text.chopped(1).section(u"\n\n"_s, 0, 0).split(u'\n');
    if (!row.copyCaption.isEmpty()) {
        EXPECT_EQ(lines.takeFirst(), row.copyCaption);
    }
    EXPECT_EQ(lines.size(), row.lineCount);
    EXPECT_EQ(lines.mid(0, row.firstLines.size()), row.firstLines);
    for (const QString& line : row.laterLines)
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
}

TEST_P(ResultExampleTest, ExportsTheSameTableAsCsvFromTheContextMenu) {
    const ExampleRow& row = GetParam();
    showPage(QString::fromUtf8(row.page));
    calculate();
    // The name is given without a suffix, and the file is read back with .csv added, so the export
    // has to supply it.
    const QString path = QDir::current().filePath(u"结果"_s);
    QWidget* target = *row.rightClick ? named<QWidget>(QString::fromUtf8(row.rightClick)) : page;
    const QStringList dialog =
        fileDialogDuring(path, [&] { chooseFromContextMenu(target, csvAction()); });
    EXPECT_EQ(dialog, (QStringList{u"csvSaveDialog"_s, u"CSV 文件 (*.csv)"_s}));

    const QByteArray bytes = readFileBytes(path + u".csv"_s);
    // Has to hold before the next step, which drops exactly these three bytes so that the first
    // record compares cleanly.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "UTF-8 with a byte-order mark";
    QStringList records = QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s);
    if (!row.csvCaption.isEmpty()) {
        EXPECT_EQ(records.takeFirst(), row.csvCaption);
    }
    // Splitting after the final CR LF leaves one empty entry: 13 table lines give 14 records.
    EXPECT_EQ(records.size(), row.lineCount + 1) << "every record ends in CR LF";
    QStringList expected;
    // Swapping tabs for commas is enough because no cell in firstLines contains a comma or a
    // quote. The copy is needed as replace changes the string in place.
    for (const QString& line : row.firstLines) expected << QString(line).replace(u'\t', u',');
    EXPECT_EQ(records.mid(0, expected.size()), expected);
}

// The name becomes part of the test's name, so it must be unique among the rows and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Pages, ResultExampleTest, testing::ValuesIn(kExamples),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultActionsTest, TheActionsBelongToTheirPages) {
    const char* pages[] = {"rztbshtTabSheet3", "rztbshtTabSheet4", "rztbsht江恩四方形",
                           "rztbshtTabSheet5", "rztbsht九方图"};
    for (const char* name : pages) {
        auto* owner = control<QWidget>(window, QString::fromUtf8(name));
        ASSERT_NE(owner, nullptr);
        for (const char* action : {"copyResultsAction", "exportCsvAction"}) {
            // findChild also searches deeper levels, so the parent is compared afterwards to show
            // that the action hangs directly on the page.
            auto* found = owner->findChild<QAction*>(QString::fromUtf8(action));
            ASSERT_NE(found, nullptr) << name << " " << action;
            EXPECT_EQ(found->parent(), owner) << name << " " << action;
        }
    }
}

TEST_F(ResultActionsTest, TheRatioChartsAreCopiedTogetherTheOneJustComputedFirst) {
    showPage(u"波动法则"_s);
    const QString low = u"市场低位开始的比率波动图"_s;
    const QString high = u"市场高位开始的比率波动图"_s;
    const QString range = u"市场由低位到高位波幅R的回吐比率图"_s;
    struct Step {
        std::function<void()> compute;
        QStringList headings;  // the charts copied, in order
        QString firstLevel;    // the first level under the first heading
    };
    // The steps run in order on one page. The chart just computed moves to the front and the
    // others keep the order low, high, range: after the third step low still precedes range,
    // although range was computed later. The first step already expects all three headings.
    const Step steps[] = {
        {[&] {
             type(u"rzdt1"_s, u"10"_s);
             press(u"btn4"_s);
         },
         {low, high, range},
         u"L\t10"_s},
        {[&] {
             press(u"btn3"_s);
             type(u"rzdt3"_s, u"30"_s);
             type(u"rzdt4"_s, u"12"_s);
             press(u"btn6"_s);
         },
         {range, low, high},
         u"0\t12"_s},
        {[&] {
             // The first level is a quarter of the input: 0.25 * 50 = 12.5.
             type(u"rzdt2"_s, u"50"_s);
             press(u"btn5"_s);
         },
         {high, low, range},
         u"0.25H\t12.5"_s},
    };
    for (const Step& step : steps) {
        step.compute();
        // Back on the low chart: what is copied does not follow the chart in front.
        press(u"btn1"_s);
        const QString text = copyByShortcut(named<QWidget>(u"rzdt1"_s));
        const QStringList sections = text.split(u"\n\n"_s);
        // Stops on a wrong count, since the loop indexes headings by section.
        ASSERT_EQ(sections.size(), step.headings.size()) << text.toStdString();
        for (qsizetype i = 0; i < sections.size(); ++i) {
            const QStringList lines = sections[i].split(u'\n');
            EXPECT_EQ(lines.value(0), step.headings[i]);
            EXPECT_EQ(lines.value(1), u"比率\t价格"_s) << "each chart under its heading";
        }
        EXPECT_EQ(sections[0].split(u'\n').value(2), step.firstLevel);
    }
}

TEST_F(ResultActionsTest, BeforeTheFirstCalculationTheCycleSaysSoAndCopiesNothing) {
    showPage(u"周期理论"_s);
    // A marker text shows that the refused copy leaves the clipboard as it was, rather than
    // emptying it.
    QApplication::clipboard()->setText(u"kept"_s);
    EXPECT_EQ(messageBoxDuring([&] { copyAction()->trigger(); }), u"还没有计算结果，请先计算。"_s);
    EXPECT_EQ(QApplication::clipboard()->text(), u"kept"_s);
    // The outer helper watches for a file dialog while the inner one collects the message, so an
    // empty result means that the refusal came before a file name was requested.
    const QStringList dialog = fileDialogDuring(QDir::current().filePath(u"x"_s), [&] {
        EXPECT_EQ(messageBoxDuring([&] { csvAction()->trigger(); }),
                  u"还没有计算结果，请先计算。"_s);
    });
    EXPECT_TRUE(dialog.isEmpty()) << "no file is asked for";
    EXPECT_TRUE(QDir::current().entryList({u"*.csv"_s}, QDir::Files).isEmpty());
}

TEST_F(ResultActionsTest, AFileThatCannotBeWrittenShowsItsError) {
    showPage(u"江恩四方形"_s);
    // A folder that cannot be made: its parent is a file.
    writeFileBytes(QDir::current().filePath(u"blocker"_s), "x");
    const QString path = QDir::current().filePath(u"blocker/board.csv"_s);
    QStringList boxes;
    // The dialog is answered with the path first and the write fails after that, so the message
    // boxes are collected inside the dialog helper. The list is declared outside to outlive both
    // lambdas.
    fileDialogDuring(path, [&] { boxes = messageBoxesDuring([&] { csvAction()->trigger(); }); });
    ASSERT_EQ(boxes.size(), 1);
    // Compares just the beginning, which names the path, and leaves the rest of the message open.
    EXPECT_TRUE(boxes[0].startsWith(u"Cannot create file \"%1\""_s.arg(path)))
        << boxes[0].toStdString();
}

}  // namespace
