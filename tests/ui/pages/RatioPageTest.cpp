/*
 * Checks the ratio page, where a price typed into a field turns into the levels of one of three
 * charts: low start, high start and range. Most tests choose a chart with its view button, type
 * into its fields, click its compute button and compare the labels with a snapshot taken just
 * before, so that a change to another chart shows up as well. The chart tables in core give the
 * label names, boxes and line positions, and the page is held to them. Further tests cover the
 * filter on the price fields, their editing shortcuts, the start-up computation and the page's
 * look.
 */
#include "ui/pages/RatioPage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <map>

#include "core/base/AppError.h"
#include "core/ratios/RatioCharts.h"
#include "support/PageTest.h"
#include "support/UiDriver.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/controls/Widgets.h"

namespace {

using ratios::RatioView;

// Shows the ratio page before each test and shortens the lookup of its controls by name. The page
// is reached through the base class pointer and cast where a test calls the page's own methods.
class RatioPageTest : public PageTest {
protected:
    void SetUp() override { showPage("波动法则"); }

    QLineEdit* field(const QString& name) const { return named(name); }
    QPushButton* button(const QString& name) const { return named<QPushButton>(name); }
    QLabel* label(const QString& name) const { return named<QLabel>(name); }
    RatioPage* ratioPage() const { return qobject_cast<RatioPage*>(page); }

    // What all 38 value labels show, by name.
    std::map<QString, QString> shownLevels() {
        // Walks the label tables of all three charts, so a label added to a table is covered
        // without a change here. Sorting by name makes two snapshots comparable with a single
        // equality.
        std::map<QString, QString> shown;
        for (RatioView view : {RatioView::LowStart, RatioView::HighStart, RatioView::Range})
            for (const ratios::ValueLabel& entry : ratios::ratioChart(view).labels)
                shown[entry.name] = label(entry.name)->text();
        return shown;
    }
};

// One chart and one set of inputs: the view button is clicked first, then the fields are typed in
// the order given, then the compute button is clicked. Only the labels listed as expected are
// checked against exact texts.
struct ComputeRow {
    const char* name;
    RatioView view;
    const char* viewButton;
    std::vector<std::pair<QString, QString>> typed;  // field, text
    const char* computeButton;
    std::map<QString, QString> expected;  // label, text
};

bool isLabelOf(RatioView view, const QString& name) {
    const auto& labels = ratios::ratioChart(view).labels;
    return std::any_of(labels.begin(), labels.end(),
                       [&](const ratios::ValueLabel& label) { return label.name == name; });
}

TEST_F(RatioPageTest, EachComputeButtonWritesItsOwnChartOnly) {
    // From 1234.56, 1.25 times gives 1543.2, 3 times 3703.68 and 6 times 7407.36, with no trailing
    // zeros shown. For 0.5 the exact ties 0.125 and 0.375 go to the even digit, giving 0.12 and
    // 0.38; rounding halves up would show 0.13. The range of 100 above a low of 0.5 gives 0.5 +
    // 87.5 = 88.
    const std::vector<ComputeRow> rows = {
        {"low start 1234.56",
         RatioView::LowStart,
         "btn1",
         {{"rzdt1", "1234.56"}},
         "btn4",
         {{"lbl1", "1234.56"},
          {"lbl6", "1543.2"},
          {"lbl125", "1851.84"},
          {"lbl3", "1851.84"},
          {"lbl7", "3703.68"},
          {"lbl11", "3703.68"},
          {"lbl12", "7407.36"}}},
        {"high start 0.5, ties to even",
         RatioView::HighStart,
         "btn2",
         {{"rzdt2", "0.5"}},
         "btn5",
         {{"lbl22", "0.5"},
          {"lbl16", "0.12"},
          {"lbl67H", "0.34"},
          {"lbl13", "0.38"},
          {"lbl25", "1.5"}}},
        {"range 100.5 over 0.5",
         RatioView::Range,
         "btn3",
         {{"rzdt3", "100.5"}, {"rzdt4", "0.5"}},
         "btn6",
         {{"lbl39", "100.5"},
          {"lbl36", "0.5"},
          {"lbl28", "33.83"},
          {"lbl37", "67.2"},
          {"lbl34", "88"}}},
    };
    for (const ComputeRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The fields and the button of a chart are visible only while its view is chosen, so the
        // view comes before the typing.
        click(button(row.viewButton));
        for (const auto& [name, text] : row.typed) typeInto(field(name), text);
        // Taken after the typing and before the click, so a difference can only come from the
        // computation. From the second row on it also holds the results of the earlier rows, which
        // the other charts must keep.
        const auto before = shownLevels();

        EXPECT_EQ(messageBoxesDuring([&] { click(button(row.computeButton)); }), QStringList());
        const auto shown = shownLevels();
        for (const auto& [name, text] : row.expected)
            EXPECT_EQ(shown.at(name), text) << name.toStdString();
        // The labels of the other two charts keep what they showed.
        for (const auto& [name, text] : before)
            if (!isLabelOf(row.view, name)) {
                // at() throws for a name that isn't in the snapshot, so a label that went missing
                // ends the test with a failure instead of being compared as an empty text.
                EXPECT_EQ(shown.at(name), text) << name.toStdString();
            }
    }
}

// Inputs that must be refused. An empty message list means that the page refuses without a word,
// so such a row fails if a box does appear.
struct FailureRow {
    const char* name;
    const char* viewButton;
    std::vector<std::pair<QString, QString>> typed;
    const char* computeButton;
    QStringList messages;
};

TEST_F(RatioPageTest, RefusedInputChangesNoLabel) {
    // The rows separate three kinds of refusal: a missing price gets the page's own message, a
    // text that is no number is named in the conversion's message, and the limits 0 and 10000 are
    // passed over in silence. For the range, a high equal to the low is refused too, since it
    // leaves no range to divide.
    const std::vector<FailureRow> rows = {
        {"empty low", "btn1", {{"rzdt1", ""}}, "btn4", {"请输入正确的价格"}},
        {"two points",
         "btn1",
         {{"rzdt1", "1..2"}},
         "btn4",
         {"'1..2' is not a valid floating point value"}},
        {"a point alone",
         "btn2",
         {{"rzdt2", "."}},
         "btn5",
         {"'.' is not a valid floating point value"}},
        {"zero is silently ignored", "btn1", {{"rzdt1", "0"}}, "btn4", {}},
        {"10000 is silently ignored", "btn2", {{"rzdt2", "10000"}}, "btn5", {}},
        {"empty high of the range",
         "btn3",
         {{"rzdt3", ""}, {"rzdt4", "5"}},
         "btn6",
         {"请输入正确的价格"}},
        {"high equal to low",
         "btn3",
         {{"rzdt3", "15"}, {"rzdt4", "15"}},
         "btn6",
         {"低点价格不能高于高点价格，请重新输入"}},
        {"range low out of range", "btn3", {{"rzdt3", "15"}, {"rzdt4", "0"}}, "btn6", {}},
    };
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(row.name);
        click(button(row.viewButton));
        for (const auto& [name, text] : row.typed) typeInto(field(name), text);
        const auto before = shownLevels();
        EXPECT_EQ(messageBoxesDuring([&] { click(button(row.computeButton)); }), row.messages);
        // The whole snapshot is compared, so a refusal that had already written a few labels
        // before it stopped would be caught.
        EXPECT_EQ(shownLevels(), before);
    }
}

TEST_F(RatioPageTest, ViewButtonsBringOneChartAndItsInputBoxToTheFront) {
    // The boxes come in pairs, a chart and its inputs, for low start, high start and range in that
    // order. The names found visible are gathered in this order too, so the lists can be compared
    // directly.
    const QStringList boxes = {"rzgrpbx1", "rzgrpbx2", "rzgrpbx3",
                               "rzgrpbx4", "rzgrpbx5", "rzgrpbx6"};
    auto visibleBoxes = [&] {
        QStringList visible;
        for (const QString& name : boxes)
            if (control<QGroupBox>(window, name)->isVisible()) visible << name;
        return visible;
    };
    EXPECT_EQ(visibleBoxes(), QStringList({"rzgrpbx1", "rzgrpbx2"})) << "low start at first";
    const QString before = label("lbl6")->text();

    click(button("btn2"));
    EXPECT_EQ(visibleBoxes(), QStringList({"rzgrpbx3", "rzgrpbx4"}));
    click(button("btn3"));
    EXPECT_EQ(visibleBoxes(), QStringList({"rzgrpbx5", "rzgrpbx6"}));
    click(button("btn1"));
    EXPECT_EQ(visibleBoxes(), QStringList({"rzgrpbx1", "rzgrpbx2"}));
    // The label was hidden while the other two views were in front, so this shows that a view
    // switch only hides a chart and doesn't clear it.
    EXPECT_EQ(label("lbl6")->text(), before) << "switching views keeps the values";
}

TEST_F(RatioPageTest, PriceFieldsDropEveryTypedCharacterButDigitsAndPoints) {
    for (const QString name : {"rzdt1", "rzdt2", "rzdt3", "rzdt4"}) {
        // The letter, the minus sign and the closing x are dropped one by one as they are typed,
        // and the rest still goes in: 1.5 remains.
        typeInto(field(name), "a-1.5x");
        EXPECT_EQ(field(name)->text(), "1.5") << name.toStdString();
    }
    // Keys that type no character still edit and move the caret.
    QLineEdit* rzdt1 = field("rzdt1");
    typeInto(rzdt1, "12.5");
    // Home and Delete take the 1 from 12.5. End and Left put the caret before the 5, Backspace
    // removes the point, and the 7 goes in between, which gives 275.
    QTest::keyClick(rzdt1, Qt::Key_Home);
    QTest::keyClick(rzdt1, Qt::Key_Delete);
    EXPECT_EQ(rzdt1->text(), "2.5");
    QTest::keyClick(rzdt1, Qt::Key_End);
    QTest::keyClick(rzdt1, Qt::Key_Left);
    QTest::keyClick(rzdt1, Qt::Key_Backspace);
    QTest::keyClicks(rzdt1, "7");
    EXPECT_EQ(rzdt1->text(), "275");
    // Text an input method commits is typed text as well.
    QTest::keyClick(rzdt1, Qt::Key_End);
    QInputMethodEvent commit;
    // The full-width 3 counts as a digit in Unicode but is dropped together with 元, so only ASCII
    // digits and points get through. What is left, 4.5, is added at the end of 275.
    commit.setCommitString(QStringLiteral("３4元.5"));
    QApplication::sendEvent(rzdt1, &commit);
    EXPECT_EQ(rzdt1->text(), "2754.5");
}

// The filter keeps typed letters out, not the field's own shortcuts. A shortcut
// arrives with its letter (as here) or with its control character (as X11
// sends it: Ctrl+C is ^C); both must reach the field.
TEST_F(RatioPageTest, PriceFieldsTakeTheStandardEditingShortcuts) {
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // The keys are sent in order to a field that holds 12.5, with the clipboard set beforehand.
    // Both the field and the clipboard are checked, because a cut has to change the two together.
    struct Row {
        const char* name;
        QList<Key> keys;
        const char* clipboardBefore;
        const char* text;
        const char* clipboardAfter;
    };
    constexpr auto ctrl = Qt::ControlModifier;
    const QList<Row> rows = {
        {"Ctrl+A, Ctrl+C copy all", {{Qt::Key_A, ctrl}, {Qt::Key_C, ctrl}}, "", "12.5", "12.5"},
        {"Ctrl+A, Ctrl+X cut all", {{Qt::Key_A, ctrl}, {Qt::Key_X, ctrl}}, "", "", "12.5"},
        {"Ctrl+V pastes at the caret", {{Qt::Key_V, ctrl}}, "99", "12.599", "99"},
        {"Ctrl+Z undoes the last typed digit",
         {{Qt::Key_3, {}}, {Qt::Key_Z, ctrl}},
         "",
         "12.5",
         ""},
        {"Ctrl+Shift+Z redoes it",
         {{Qt::Key_3, {}}, {Qt::Key_Z, ctrl}, {Qt::Key_Z, ctrl | Qt::ShiftModifier}},
         "",
         "12.53",
         ""},
        // Pasting takes the text as it is, by Shift+Insert as by Ctrl+V; the
        // conversion then names a text that is no price.
        {"Ctrl+V pastes letters as Shift+Insert does", {{Qt::Key_V, ctrl}}, "x1", "12.5x1", "x1"},
        {"Shift+Insert pastes", {{Qt::Key_Insert, Qt::ShiftModifier}}, "x1", "12.5x1", "x1"},
    };
    for (const bool controlCharacter : {false, true}) {
        for (const Row& row : rows) {
            const std::string name =
                std::string(row.name) + (controlCharacter ? " (control character)" : "");
            QLineEdit* rzdt1 = field("rzdt1");
            rzdt1->setFocus();
            rzdt1->setText("12.5");  // a fresh undo history, the caret at the end
            // Set anew for each row, so a text copied by an earlier row can't pass for the result
            // of this one.
            QApplication::clipboard()->setText(QString::fromLatin1(row.clipboardBefore));
            for (const Key& key : row.keys) {
                // A key without a character, for which keyToAscii gives 0, is sent with no text.
                QString text = QTest::keyToAscii(key.key)
                                   ? QString(QChar::fromLatin1(QTest::keyToAscii(key.key)))
                                   : QString();
                if (key.modifiers & ctrl) {
                    // Control characters number the letters from 1: A gives 1, C gives 3 and Z
                    // gives 26. Keys pressed without Ctrl keep their plain text in both passes.
                    text = controlCharacter ? QString(QChar(key.key - Qt::Key_A + 1)) : text;
                    if (key.modifiers & Qt::ShiftModifier) text = text.toUpper();
                }
                // sendKeyEvent takes the text as an argument, where keyClick would work it out
                // from the key. The two forms of a shortcut can only be told apart this way.
                QTest::sendKeyEvent(QTest::Click, rzdt1, key.key, text, key.modifiers);
            }
            EXPECT_EQ(rzdt1->text(), QString::fromLatin1(row.text)) << name;
            EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(row.clipboardAfter))
                << name;
        }
    }
}

TEST_F(RatioPageTest, StartUpsRecomputeReportsEachChartsErrorAndComputesTheOthers) {
    // Start-up calls this: a message or a bad price costs its own chart only.
    typeInto(field("rzdt3"), "15");
    // High and low are equal, so the range chart is refused, and it must be the only one to
    // complain.
    typeInto(field("rzdt4"), "15");
    EXPECT_EQ(messageBoxesDuring([&] { ratioPage()->recomputeFromInputs(); }),
              QStringList({"低点价格不能高于高点价格，请重新输入"}));

    typeInto(field("rzdt1"), "10");
    typeInto(field("rzdt2"), "3..");
    // Read after the first recompute, which did compute the high-start chart. The second one fails
    // on 3.. and has to leave this value standing.
    const QString high = label("lbl22")->text();
    // The low of the range is still 15 from above, so 20 makes the pair valid again and only the
    // high-start chart is left with an error.
    typeInto(field("rzdt3"), "20");
    EXPECT_EQ(messageBoxesDuring([&] { ratioPage()->recomputeFromInputs(); }),
              QStringList({"'3..' is not a valid floating point value"}));
    // With a low of 10 this label shows 6 × 10 = 60. Together with the range's 20 it shows that
    // the error in the middle chart stops neither the one before it nor the one after.
    EXPECT_EQ(label("lbl12")->text(), "60") << "the low-start chart before it";
    EXPECT_EQ(label("lbl22")->text(), high) << "the high-start chart unchanged";
    EXPECT_EQ(label("lbl39")->text(), "20") << "the range chart after it";
}

TEST_F(RatioPageTest, ControlsHaveTheirCaptionsFontsAndColours) {
    EXPECT_EQ(button("btn1")->text(), "低位开始\n波动比率");
    EXPECT_EQ(button("btn3")->text(), "波幅回吐\n支撑比率");
    EXPECT_EQ(control<QGroupBox>(window, "rzgrpbx6")->title(), "波幅会吐价格计算");
    EXPECT_EQ(field("rzdt3")->text(), "20") << "the settings file's default";
    EXPECT_EQ(field("rzdt4")->font().pixelSize(), 16);
    EXPECT_EQ(
        field("rzdt1")->placeholderText(),
        "在这里输入市场低点\r\n价格，按计算按钮，\r\n右边图中将出现各\r\n阻力位及支撑位价格。");
    EXPECT_EQ(field("rzdt3")->toolTip(), "在这里输入市场高点价格。");
    EXPECT_EQ(button("btn6")->toolTip(),
              "按“计算‘按钮，左边图\r\n中将出现各阻力及支撑位\r\n价格。");
    EXPECT_TRUE(control<QWidget>(window, "img低位开始波动比率")->toolTip().endsWith("简洁。\r\n"));
    EXPECT_EQ(label("lbl43")->text(), "市场由低位到高位波幅R的回吐比率图\r\n");

    struct Look {
        const char* name;
        QColor text;
        bool lime;
    };
    for (const Look& look :
         {Look{"lbl1", QColor(255, 0, 0), false}, Look{"lbl6", QColor(0, 128, 0), true},
          Look{"lbl21", QColor(0, 128, 128), false}, Look{"lbl33", QColor(255, 0, 0), true}}) {
        QLabel* shown = label(look.name);
        EXPECT_EQ(shown->palette().color(QPalette::WindowText), look.text) << look.name;
        // Both parts are needed for a lime label: Qt paints a label's background colour only when
        // autoFillBackground is on, so the colour alone would prove nothing.
        EXPECT_EQ(shown->autoFillBackground() && backgroundOf(shown) == QColor(0, 255, 0),
                  look.lime)
            << look.name;
        EXPECT_EQ(shown->font().pixelSize(), kVerdana8) << look.name;
    }
}

TEST_F(RatioPageTest, PicturesFillTheirChartBoxesAndDrawEachLineAtItsPlace) {
    for (RatioView view : {RatioView::LowStart, RatioView::HighStart, RatioView::Range}) {
        const ratios::RatioChart& chart = ratios::ratioChart(view);
        auto* box = control<QGroupBox>(window, chart.boxName);
        auto* picture = control<FigureCanvas>(window, chart.pictureName);
        // Fatal, because the checks below go through both pointers.
        ASSERT_TRUE(box && picture);
        EXPECT_EQ(box->geometry(), QRect(chart.left, chart.top, chart.width, chart.height));
        EXPECT_EQ(picture->parentWidget(), box);
        // The picture covers its box from corner to corner, so positions in the chart table can be
        // used directly as pixels of the image.
        EXPECT_EQ(picture->geometry(), box->rect());
        // Near the left end no path or band covers the lines; a dotted line shows
        // its colour within a few pixels.
        for (const ratios::ChartLine& line : chart.lines) {
            bool drawn = false;
            // Four neighbouring pixels are tried and one match is enough, so a gap between the
            // dots at the very start of a line doesn't count as a missing line.
            for (int x = chart.lineLeft; x < chart.lineLeft + 4; ++x)
                drawn = drawn || picture->image().pixelColor(x, line.y) == tColor(line.colour);
            EXPECT_TRUE(drawn) << chart.pictureName.toStdString() << " " << line.name.toStdString();
        }
    }
}

}  // namespace

namespace {

// Builds a page by itself, without the window and the fixture, and clears it before anything was
// computed.
TEST(RatioPageStartUp, EmptyingTheResultsKeepsThePriceCaptions) {
    RatioPage page;
    page.clearResultLabels();
    const QStringList emptied = {"lbl2",  "lbl3",  "lbl4",  "lbl5",  "lbl6",   "lbl7",  "lbl8",
                                 "lbl9",  "lbl10", "lbl11", "lbl12", "lbl125", "lbl40", "lbl13",
                                 "lbl14", "lbl15", "lbl16", "lbl17", "lbl19",  "lbl20", "lbl21",
                                 "lbl23", "lbl24", "lbl25", "lbl26", "lbl18",  "lbl28", "lbl29",
                                 "lbl31", "lbl33", "lbl34", "lbl35", "lbl37",  "lbl38", "lbl67H"};
    for (const QString& name : emptied)
        EXPECT_EQ(control<QLabel>(page, name)->text(), "") << name.toStdString();
    // These four labels show the entered prices themselves once a chart is computed. Until then
    // their captions say which price belongs there, so clearing the results must leave them.
    const std::map<QString, QString> kept = {{"lbl1", "L：低点价格"},
                                             {"lbl22", "H：高点价格"},
                                             {"lbl39", "高点价格"},
                                             {"lbl36", "低点价格"}};
    for (const auto& [name, caption] : kept)
        EXPECT_EQ(control<QLabel>(page, name)->text(), caption) << name.toStdString();
}

}  // namespace
