/*
 * Drives the cycle page through its own controls and checks the dates, places, fonts and
 * visibility of the labels round the circle. A test sets the start in two pickers, picks a unit or
 * a period in the box that its radio makes usable, presses the calculate button and reads the
 * labels. One page lives through a whole test, so places and captions left by one calculation
 * carry over into the next, and several tests depend on that order. A polygon picked by the user
 * hides labels at once, while one set by code waits for the next calculation.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/cycle/CycleCircle.h"
#include "support/Moments.h"
#include "support/PageTest.h"
#include "support/UiDriver.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/Widgets.h"

// Positions print as x,y in failure messages.
static void PrintTo(const QPoint& point, std::ostream* out) {
    *out << point.x() << "," << point.y();
}

namespace {

// The page "周期理论" of a shown window, driven like a user.
class CyclePageTest : public PageTest {
protected:
    void SetUp() override { showPage("周期理论"); }

    QLabel* labelNamed(const QString& name) const { return named<QLabel>(name); }

    // The date picker gets midnight and the time picker the time of day, because the page takes
    // the day from the first and the time from the second. UTC keeps daylight saving changes from
    // shifting the moments.
    void setStart(QDate date, QTime time) {
        named<DateTimePicker>("rzdtmpckr1")->setDateTime(QDateTime(date, QTime(0, 0), Qt::UTC));
        named<DateTimePicker>("rzdtmpckr2")->setDateTime(QDateTime(date, time, Qt::UTC));
    }

    // Opens the box's list and clicks the entry.
    void choose(const QString& box, const QString& entry) {
        chooseEntry(named<QComboBox>(box), entry);
    }

    // Checks the radio, waits for its box to become usable (the next tick of
    // tmr1) and chooses the entry.
    void chooseFrom(const QString& radio, const QString& box, const QString& entry) {
        // The wait is needed because checking the radio does not enable the box by itself. A
        // failed ASSERT leaves only this function, so the calling test goes on and reports its own
        // failures as well.
        click(named<QRadioButton>(radio));
        auto* combo = named<QComboBox>(box);
        ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->isEnabled(); }, 5000))
            << box.toStdString();
        choose(box, entry);
    }
    void chooseUnit(const QString& unit) { chooseFrom("rb1", "cbb1", unit); }
    void choosePeriod(const QString& years) { chooseFrom("rb2", "cbb3", years); }

    // Returns the texts of the message boxes raised by the click; an empty list means that the
    // calculation was not refused.
    QStringList calculate() {
        return messageBoxesDuring([this] { click(named<QPushButton>("btn7")); });
    }

    QString text(const QString& label) { return labelNamed(label)->text(); }

    // Names come in the order of degreeLabels(), which the expected lists below follow. The start
    // label lbl53 is not among them and is checked on its own.
    QStringList visibleLabels() {
        QStringList names;
        for (const cycle::DegreeLabel& label : cycle::degreeLabels())
            if (!labelNamed(label.name)->isHidden()) names << label.name;
        return names;
    }

    // What a user sees of every label: text, place, size of font, shown or not.
    QStringList snapshot() {
        // One line of text per label lets two states of the whole circle be compared with a single
        // check, and a failure shows which label differs and how.
        QStringList shown;
        // The start label is added by hand because degreeLabels() does not contain it.
        QStringList names = {"lbl53"};
        for (const cycle::DegreeLabel& label : cycle::degreeLabels()) names << label.name;
        for (const QString& name : names) {
            QLabel* label = labelNamed(name);
            shown << QStringLiteral("%1 %2 %3,%4 %5px %6")
                         .arg(name, label->text())
                         .arg(label->x())
                         .arg(label->y())
                         .arg(label->font().pixelSize())
                         .arg(label->isHidden() ? "hidden" : "shown");
        }
        return shown;
    }
};

TEST_F(CyclePageTest, InputsStartAsOnTheForm) {
    struct Control {
        const char* name;
        QRect geometry;
    };
    // These are places as designed; designedPlace() turns each into the place expected on the page
    // before the comparison.
    const Control controls[] = {
        {"rb1", {-1, 19, 65, 17}},   {"cbb1", {72, 18, 68, 21}},
        {"rb2", {2, 56, 65, 17}},    {"cbb3", {72, 54, 49, 21}},
        {"cbb2", {56, 87, 84, 21}},  {"rzdtmpckr2", {56, 152, 84, 25}},
        {"btn7", {8, 272, 120, 65}}, {"rzgrpbx7", {144, 0, 460, 414}},
    };
    for (const Control& c : controls)
        EXPECT_EQ(named<QWidget>(c.name)->geometry(),
                  designedPlace(named<QWidget>(c.name), c.geometry))
            << c.name;
    // The date box, widened for its longest date, stays between its label and
    // the circle.
    const QRect date = named<QWidget>("rzdtmpckr1")->geometry();
    // Its width depends on the longest date text, so the sides are given as limits and only top
    // and height are exact: it must reach from 56 or further left, be at least 84 wide and touch
    // neither neighbour.
    EXPECT_EQ(date.top(), 118);
    EXPECT_EQ(date.height(), 23);
    EXPECT_GE(date.width(), 84);
    EXPECT_LE(date.left(), 56);
    EXPECT_GT(date.left(), named<QWidget>("lbl54")->geometry().right());
    EXPECT_LT(date.right(), named<QWidget>("rzgrpbx7")->geometry().left());
    EXPECT_EQ(named<QWidget>("img3")->geometry(), QRect(-5, 0, 465, 423));
    // The place checked above is relative to the parent, so it only means something with the group
    // box as that parent.
    EXPECT_EQ(named<QWidget>("img3")->parentWidget(), named<QGroupBox>("rzgrpbx7"));

    EXPECT_TRUE(named<QRadioButton>("rb1")->isChecked());
    EXPECT_FALSE(named<QRadioButton>("rb2")->isChecked());
    EXPECT_EQ(named<QRadioButton>("rb1")->text(), "循环单位");
    EXPECT_EQ(named<QRadioButton>("rb2")->text(), "循环周期");
    EXPECT_EQ(named<QRadioButton>("rb1")->toolTip(), "该选项和循环周期二选一");
    EXPECT_EQ(named<QRadioButton>("rb2")->toolTip(), "该选项和循环单位二选一");

    // Besides collecting the entries, this checks that the box starts on its first one.
    auto entries = [this](const char* name) {
        auto* box = named<QComboBox>(name);
        QStringList list;
        for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
        EXPECT_EQ(box->currentIndex(), 0) << name;
        return list;
    };
    EXPECT_EQ(entries("cbb1"), QStringList({"4分钟", "小时", "天", "周", "月", "年"}));
    EXPECT_EQ(entries("cbb3"),
              QStringList({"1",    "2",  "3",  "5",  "7",  "7.5", "10", "13", "15", "20",
                           "22.5", "30", "45", "49", "50", "60",  "82", "83", "84", "90"}));
    EXPECT_EQ(entries("cbb2"),
              QStringList({"无", "三角形", "四方形", "六角形", "七边形", "八边形", "九边形"}));

    struct Caption {
        const char* name;
        QPoint at;
        const char* text;
    };
    for (const Caption& c : {Caption{"lbl61", {124, 58}, "年"},
                             {"lbl59", {2, 91}, "受制约于"},
                             {"lbl54", {2, 123}, "起始时间"}}) {
        EXPECT_EQ(labelNamed(c.name)->pos(), c.at) << c.name;
        EXPECT_EQ(labelNamed(c.name)->text(), c.text) << c.name;
    }

    // The form's dates with the settings file's default start time.
    EXPECT_EQ(named<DateTimePicker>("rzdtmpckr1")->dateTime(),
              QDateTime(QDate(2017, 3, 21), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(named<DateTimePicker>("rzdtmpckr2")->dateTime(),
              QDateTime(QDate(2017, 3, 22), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(
        named<DateTimePicker>("rzdtmpckr2")->toolTip(),
        "使用方法：\r\n1：循环单位选择4分钟的时候使用该项；\r\n2：一般选择为一天的重要顶部或底部；"
        "\r\n3：格式为24小时制，如  \r\n   18:20:15 则为下午18时20分00秒；"
        "\r\n4：按分钟计算则秒为00即可。\r\n   ");
    EXPECT_EQ(named<QPushButton>("btn7")->text(), "计算重要变\r\n盘时间节点");
    EXPECT_EQ(named<QPushButton>("btn7")->toolTip(),
              "点击该按钮，右边将根据设置出现重要的变盘时间点。");
    for (const char* name : {"cbb1", "cbb3", "cbb2", "rzdtmpckr1", "img3"})
        EXPECT_TRUE(named<QWidget>(name)->toolTip().contains("\r\n")) << name;
}

TEST_F(CyclePageTest, DegreeLabelsStartWithTheirCaptionsColoursAndPlaces) {
    const QColor desktop = tColor(colors::clBackground);
    const QColor lime = tColor(colors::clLime);
    struct Row {
        const char* name;
        const char* caption;
        QPoint at;
        QColor text;
        bool limeBackground;
    };
    const Row rows[] = {
        {"lbl67", "15°", {418, 155}, desktop, false},
        {"lbl52", "51.4°", {350, 51}, tColor(colors::clFuchsia), false},
        {"lbl45", "90°", {216, 3}, Qt::black, true},
        {"lbl51", "120°", {109, 32}, tColor(colors::clRed), false},
        {"lbl58", "154.3°", {19, 122}, tColor(colors::clFuchsia), true},
        {"lbl47", "180°", {6, 204}, Qt::black, true},
        {"lbl56", "240°", {108, 372}, tColor(colors::clRed), false},
        {"lbl55", "270°", {221, 400}, Qt::black, true},
        {"lbl46", "308.6°", {349, 356}, tColor(colors::clFuchsia), false},
        {"lbl70", "345°", {411, 254}, desktop, false},
    };
    auto* box = named<QGroupBox>("rzgrpbx7");
    for (const Row& r : rows) {
        QLabel* label = labelNamed(r.name);
        EXPECT_EQ(label->parentWidget(), box) << r.name;
        EXPECT_EQ(label->text(), r.caption) << r.name;
        EXPECT_EQ(label->pos(), r.at) << r.name;
        EXPECT_EQ(label->font().pixelSize(), 11) << r.name;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), r.text) << r.name;
        // Both sides are yes or no, so a row marked false fails if its label turns out lime, and
        // the other background colours need no listing.
        EXPECT_EQ(backgroundOf(label) == lime, r.limeBackground) << r.name;
    }
    // No polygon is chosen at the start, so none of the degree labels may be hidden.
    EXPECT_EQ(visibleLabels().size(), 29);

    QLabel* start = labelNamed("lbl53");
    EXPECT_EQ(start->parentWidget(), box);
    EXPECT_EQ(start->text(), "起始\r\n时间");
    EXPECT_EQ(start->pos(), QPoint(418, 198));
    EXPECT_EQ(start->palette().color(QPalette::WindowText), tColor(colors::clRed));
}

// The worked examples, each calculated through the page as a user would.
TEST_F(CyclePageTest, CalculatesTheWorkedExamplesOfEveryUnitAndPeriod) {
    struct Row {
        const char* name;
        bool unit;  // else a period
        const char* entry;
        QDate date;
        QTime time;
        // Only the labels named in a row are compared, so a row can pick out the ones that show
        // its rule best.
        std::vector<std::pair<const char*, const char*>> texts;
    };
    // A unit stands for one degree. With 4 minutes, 15° is 60 minutes, so 09:30 becomes 10:30;
    // 51.4° is 205.6 minutes, giving 12:55:36; 345° is 23 hours and lands on the next day at
    // 08:30. A period is spread over the full 360°, so 90° of one year is 91.25 days and gives 20
    // June.
    const Row rows[] = {
        {"4分钟 from 09:30",
         true,
         "4分钟",
         {2017, 3, 21},
         {9, 30},
         {{"lbl67", "10:30:00"},
          {"lbl52", "12:55:36"},
          {"lbl70", "2017-3-22 \r\n08:30:00"},
          {"lbl53", "2017-3-21 \r\n09:30:00"}}},
        {"小时 from 18:00",
         true,
         "小时",
         {2017, 3, 21},
         {18, 0},
         {{"lbl67", "3-22 09"}, {"lbl52", "3-23 21"}, {"lbl70", "2017-4-5 \r\n03:00:00"}}},
        {"天 with the 154.3° label at 154.2 days",
         true,
         "天",
         {2017, 3, 21},
         {0, 0},
         {{"lbl67", "17-4-5 "},
          {"lbl52", "17-5-11 "},
          {"lbl58", "17-8-22 "},
          {"lbl70", "18-3-1 "}}},
        {"月 from 31 January clamps to 30 April",
         true,
         "月",
         {2017, 1, 31},
         {0, 0},
         {{"lbl67", "18-4-30 "}, {"lbl52", "21-4-22 "}, {"lbl70", "45-10-31 "}}},
        {"年", true, "年", {2017, 3, 21}, {0, 0}, {{"lbl67", "2032"}, {"lbl70", "2362"}}},
        {"period 1 year",
         false,
         "1",
         {2017, 3, 21},
         {0, 0},
         {{"lbl67", "17-4-5 "},
          {"lbl45", "17-6-20 "},
          {"lbl70", "2018-3-5 "},
          {"lbl53", "2017-3-21 \r\n00:00:00"}}},
        {"period 7.5 years: 2737 hours at 15°",
         false,
         "7.5",
         {2017, 3, 21},
         {0, 0},
         {{"lbl67", "17-7-13 "}, {"lbl64", "17-11-4 "}}},
    };
    // The rows run on one page without a reset, so each sets the start and makes its own choice of
    // unit or period before calculating.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        setStart(r.date, r.time);
        if (r.unit)
            chooseUnit(r.entry);
        else
            choosePeriod(r.entry);
        // A message box here would mean the calculation was refused and the labels still show the
        // texts of the row before.
        EXPECT_TRUE(calculate().isEmpty());
        for (const auto& [label, expected] : r.texts) EXPECT_EQ(text(label), expected) << label;
    }
}

TEST_F(CyclePageTest, TheTimePickerGivesTheStartItsTimeOfDay) {
    // Only the time picker changes; the date picker keeps its form date.
    named<DateTimePicker>("rzdtmpckr2")
        ->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(9, 30), Qt::UTC));
    EXPECT_TRUE(calculate().isEmpty());
    // The calculation writes the time back into the date picker: its day stays 21 March and its
    // time turns from midnight to 09:30. The year 2000 of the other picker is ignored.
    EXPECT_EQ(named<DateTimePicker>("rzdtmpckr1")->dateTime(),
              QDateTime(QDate(2017, 3, 21), QTime(9, 30), Qt::UTC));
    EXPECT_EQ(text("lbl53"), "2017-3-21 \r\n09:30:00");
    EXPECT_EQ(text("lbl67"), "10:30:00");

    // A second time checks that the 09:30 written back before is replaced and not added to. From
    // 09:45, 345 hours are 14 days and 9 hours, which gives 4 April at 18:45.
    named<DateTimePicker>("rzdtmpckr2")
        ->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(9, 45), Qt::UTC));
    // The unit radio is still checked from the start, so the box is usable without waiting for a
    // tick.
    choose("cbb1", "小时");
    EXPECT_TRUE(calculate().isEmpty());
    EXPECT_EQ(text("lbl53"), "2017-3-21 \r\n09:45:00");
    EXPECT_EQ(text("lbl70"), "2017-4-4 \r\n18:45:00");
}

TEST_F(CyclePageTest, CalculationSetsSixPointFontsAndMovesLabelsPerColumn) {
    setStart({2017, 3, 21}, {0, 0});
    chooseUnit("4分钟");
    calculate();
    // Six points are 8 pixels at 96 dots per inch; before the calculation the labels had 11.
    EXPECT_EQ(labelNamed("lbl53")->font().pixelSize(), 8);
    for (const cycle::DegreeLabel& label : cycle::degreeLabels())
        EXPECT_EQ(labelNamed(label.name)->font().pixelSize(), 8) << label.name.toStdString();

    struct Place {
        const char* label;
        QPoint at;
    };
    // Labels not listed are not checked, so each call names those that moved and a few that had to
    // stay.
    auto expectPlaces = [this](const char* step, std::initializer_list<Place> places) {
        for (const Place& p : places)
            EXPECT_EQ(labelNamed(p.label)->pos(), p.at) << step << " " << p.label;
    };
    // The first three of these and lbl45 have moved from their form places, while lbl67 and lbl70
    // are still where the form put them.
    expectPlaces("4分钟", {{"lbl51", {98, 37}},
                           {"lbl72", {0, 164}},
                           {"lbl47", {0, 204}},
                           {"lbl45", {211, 3}},
                           {"lbl67", {418, 155}},
                           {"lbl70", {411, 254}}});

    choose("cbb1", "周");
    calculate();
    // lbl47 moves from 0 to 7 for weeks, while lbl51 is where the calculation before left it.
    expectPlaces("then 周", {{"lbl51", {98, 37}}, {"lbl73", {56, 72}}, {"lbl47", {7, 204}}});

    // The calculations build on each other from here: a label that a choice does not move keeps
    // its place from the last one that did.
    choosePeriod("3");
    calculate();
    expectPlaces("then 3 years", {{"lbl67", {413, 155}},
                                  {"lbl64", {394, 108}},
                                  {"lbl70", {415, 257}},
                                  {"lbl51", {94, 37}},
                                  {"lbl72", {9, 155}}});

    choose("cbb3", "90");
    calculate();
    // lbl70 left its form place of 411,254 in the 3-year calculation, and 90 years neither moves
    // it further nor sends it back.
    expectPlaces("then 90 years: 345° stays", {{"lbl70", {415, 257}}, {"lbl51", {98, 37}}});
}

TEST_F(CyclePageTest, TheRightAngleLabelMovesOnlyWhileItShowsItsCaption) {
    setStart({2017, 3, 21}, {0, 0});
    chooseUnit("年");
    // This first calculation replaces the caption "90°" with a date, which is what the second half
    // of the test relies on.
    calculate();
    EXPECT_EQ(labelNamed("lbl45")->pos(), QPoint(216, 3)) << "years leave it";
    EXPECT_EQ(labelNamed("lbl48")->pos(), QPoint(166, 7));
    EXPECT_EQ(labelNamed("lbl55")->pos(), QPoint(229, 400));

    choose("cbb1", "天");
    calculate();
    EXPECT_EQ(labelNamed("lbl45")->pos(), QPoint(216, 3)) << "it shows a date by now";
    // The label at 270° moves from 229 to 210, which shows that the day layout was applied and
    // that lbl45 was passed over by its own rule.
    EXPECT_EQ(labelNamed("lbl55")->pos(), QPoint(210, 400));
}

TEST_F(CyclePageTest, PolygonShowsItsCornersWithoutRecomputing) {
    setStart({2017, 3, 21}, {0, 0});
    chooseUnit("天");
    calculate();
    // Taken before any polygon is chosen, as the state that the last choice has to bring back in
    // full.
    const QStringList computed = snapshot();

    setStart({2020, 1, 1}, {0, 0});  // a choice of polygon must not recompute
    choose("cbb2", "三角形");
    // The corners of a triangle are 120° and 240°; the third is the start itself, which is why
    // lbl53 has to stay visible.
    EXPECT_EQ(visibleLabels(), QStringList({"lbl51", "lbl56"}));
    EXPECT_FALSE(labelNamed("lbl53")->isHidden());
    // 120 days after 21 March 2017 is 19 July. A start of 2020 would show another year here if the
    // choice had recomputed.
    EXPECT_EQ(text("lbl51"), "17-7-19 ");

    choose("cbb2", "九边形");
    EXPECT_EQ(visibleLabels(), QStringList({"lbl64", "lbl57", "lbl45", "lbl51", "lbl71", "lbl47",
                                            "lbl63", "lbl56", "lbl55", "lbl66", "lbl69"}));

    choose("cbb2", "无");
    // Texts, places and fonts must match as well as visibility, so this also proves that the
    // hidden labels were left untouched.
    EXPECT_EQ(snapshot(), computed);
}

TEST_F(CyclePageTest, ARestoredPolygonTakesEffectAtTheNextCalculation) {
    // As the settings file restores it: the entry without the user's choice.
    named<QComboBox>("cbb2")->setCurrentIndex(2);
    EXPECT_EQ(visibleLabels().size(), 29);
    calculate();
    // The square's corners are 90°, 180° and 270°, with the start label as the fourth.
    EXPECT_EQ(visibleLabels(), QStringList({"lbl45", "lbl47", "lbl55"}));
    // The page still has its starting unit of 4 minutes and a start at midnight, so the label at
    // 15° shows one hour later.
    EXPECT_EQ(text("lbl67"), "01:00:00") << "hidden labels get dates as well";
}

TEST_F(CyclePageTest, OnlyTheInputOfTheCheckedRadioIsUsable) {
    auto* rb1 = named<QRadioButton>("rb1");
    auto* rb2 = named<QRadioButton>("rb2");
    auto* cbb1 = named<QComboBox>("cbb1");
    auto* cbb3 = named<QComboBox>("cbb3");
    EXPECT_TRUE(cbb1->isEnabled());
    EXPECT_FALSE(cbb3->isEnabled()) << "start-up disables the period box";

    click(rb2);
    EXPECT_FALSE(rb1->isChecked());
    // tmr1 ticks every half second
    EXPECT_TRUE(QTest::qWaitFor([cbb1] { return !cbb1->isEnabled(); }, 5000));
    // Checked without a wait of its own, so both boxes have to change in the same tick.
    EXPECT_TRUE(cbb3->isEnabled());
    // Disabling the box must not lose the chosen entry, which is needed again when the user
    // switches back.
    EXPECT_EQ(cbb1->currentText(), "4分钟");

    click(rb1);
    EXPECT_FALSE(rb2->isChecked());
    EXPECT_TRUE(QTest::qWaitFor([cbb1] { return cbb1->isEnabled(); }, 5000));
    EXPECT_FALSE(cbb3->isEnabled());
}

// A moment past 31 December 9999 stops the calculation before any label changes.
TEST_F(CyclePageTest, AMomentPastTheYear9999LeavesEveryLabelAsItWas) {
    // A good calculation first fills the labels with dates, so a later change to any of them would
    // show in the snapshot.
    setStart({2017, 3, 21}, {0, 0});
    chooseUnit("天");
    calculate();
    // Set from code, the triangle is not applied yet. If a failing calculation got as far as
    // applying it, labels would be hidden and the snapshots would differ.
    named<QComboBox>("cbb2")->setCurrentIndex(1);  // a polygon to apply
    const QStringList before = snapshot();

    // Even the smallest unit goes too far from here: 180° of 4 minutes is 12 hours and reaches
    // midnight of the year 10000. Smaller angles still give valid moments, so the failure can come
    // after some labels have been worked out.
    setStart({9999, 12, 31}, {12, 0});
    const std::pair<bool, const char*> choices[] = {
        {true, "4分钟"}, {true, "小时"}, {true, "天"},   {true, "周"},  {true, "月"},
        {true, "年"},    {false, "1"},   {false, "7.5"}, {false, "90"},
    };
    // The choices follow each other on one page and are all compared with the same snapshot, so a
    // change left by one refusal would also show up in those after it.
    for (const auto& [unit, entry] : choices) {
        if (unit)
            chooseUnit(entry);
        else
            choosePeriod(entry);
        // One message per click: the calculation stops at the first bad moment and does not report
        // each label.
        EXPECT_EQ(calculate(), QStringList({"Invalid argument to date encode"})) << entry;
        EXPECT_EQ(snapshot(), before) << entry;
    }
}

}  // namespace
