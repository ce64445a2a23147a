/*
 * Drives the hexagon page from its controls to the files it writes. A button draws a figure and
 * puts its numbers into the label set that the window shares among figures; for the table figures
 * it also starts a timer, whose tick, the worker, computes the moments or prices, fills the
 * tooltips and writes the table. Tests therefore click first, then run the worker, and only then
 * read the file or hover a number. btn12 uses tmr2 in period mode and tmr3 in unit mode, btn21
 * uses tmr4, and the study figure of btn19 starts neither tmr2 nor tmr3. Failure cases check that
 * labels, tooltips and files change together or not at all.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "core/base/Rounding.h"
#include "core/files/ProgramFolder.h"
#include "core/hexagon/HexagonTables.h"
#include "support/Files.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/SpinEdit.h"
#include "ui/pages/FigurePages.h"
#include "ui/pages/HexagonPage.h"
#include "ui/pages/WheelPage.h"

using namespace Qt::StringLiterals;

namespace {

// Builds the expected file contents: UTF-8, with CR LF after each line including the last. An
// empty list gives no bytes at all.
QByteArray crlf(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// Adds fixed start moments and access to the table files to the shared figure fixture. The moments
// matter, because the expected tables are worked out from 21 March 2017, 09:30.
class HexagonPageTest : public FigurePageTest<HexagonPage> {
protected:
    void SetUp() override {
        FigurePageTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the lines below would go on to use a page that may not exist.
        if (HasFatalFailure()) return;
        recordOpenedFiles();
        hexagonPage->rzdtmpckr4->setMoment(DateTime::fromParts(2017, 3, 21));
        hexagonPage->rzdtmpckr5->setMoment(DateTime::fromParts(2017, 3, 21, 9, 30));
    }

    // The leading :: is needed: inside the class the plain name finds this one-argument member and
    // hides the free function. The delay is passed in one place so that tests name just the timer.
    static void runWorker(QTimer* timer) { ::runWorker(timer, Figure::workerDelay); }

    QByteArray tableBytes(const QString& fileName) const {
        return readFileBytes(programFilePath(fileName));
    }
    bool tableExists(const QString& fileName) const {
        return QFile::exists(programFilePath(fileName));
    }

    // A reference to the base's pointer, not a copy of it, so it also sees a value assigned after
    // construction, for instance during SetUp.
    HexagonPage*& hexagonPage = figurePage;
};

TEST_F(HexagonPageTest, ControlsStandAtTheirPlacesAndTheFigureLeavesRoomForTheToolBar) {
    EXPECT_EQ(named<QWidget>(u"pb1"_s)->geometry(), QRect(1, 14, 476, 414));
    EXPECT_EQ(named<QWidget>(u"rzgrpbx8"_s)->geometry(), QRect(137, 0, 478, 429));
    EXPECT_EQ(named<QWidget>(u"img4"_s)->geometry(), QRect(1, 14, 476, 414));
    EXPECT_FALSE(named<QWidget>(u"img4"_s)->isVisible());
    EXPECT_EQ(named<QWidget>(u"btn12"_s)->geometry(), QRect(4, 144, 55, 30));
    EXPECT_EQ(named<QWidget>(u"cbb8"_s)->geometry(), QRect(72, 49, 41, 21));
    EXPECT_EQ(named<QWidget>(u"rzgrpbx14"_s)->geometry(), QRect(0, 261, 137, 164));
    EXPECT_EQ(named<QPushButton>(u"btn21"_s)->toolTip(), u"按下该按钮则生成\r\n重要时间价位表。"_s);
    // 615 is the right edge of the figure box, 137 + 478. At least 24 pixels must stay free beyond
    // it.
    EXPECT_GE(page->width() - 615, 24) << "room on the right edge for the line tools ";
    struct Spin {
        const char* name;
        int minimum, maximum, value;
    };
    // Values of a first start: the settings file's defaults.
    for (const Spin& s : {Spin{"se1", 8, 30, 8}, Spin{"se2", 1, 30, 1}, Spin{"se3", 1, 30, 8},
                          Spin{"se4", 0, 100000, 0}}) {
        const SpinEdit* spin = named<SpinEdit>(QString::fromLatin1(s.name));
        EXPECT_EQ(spin->minimum(), s.minimum) << s.name;
        EXPECT_EQ(spin->maximum(), s.maximum) << s.name;
        EXPECT_EQ(spin->value(), s.value) << s.name;
    }
    EXPECT_EQ(named<ComboBox>(u"cbb8"_s)->currentText(), u"1"_s);
    EXPECT_EQ(named<ComboBox>(u"cbb9"_s)->currentText(), u"4分钟"_s);
}

TEST_F(HexagonPageTest, TimeTablesOfTheWorkedExamplesAreWrittenByteForByte) {
    struct Case {
        const char* name;
        bool period;
        QString choice;  // the period text or the unit entry
        int rings;
        QByteArray expected;
    };
    QStringList fourMinutes;
    // Minutes past the hour carry over: for m = 8, 30 + 32 = 62 gives 10:02, and for m = 18, 102
    // gives 10:42. Two spaces stand between date and time.
    for (int m = 1; m <= 18; ++m)
        fourMinutes << u"%1=17-3-21  %2:%3:00"_s.arg(m)
                           .arg(9 + (30 + 4 * m) / 60, 2, 10, QChar(u'0'))
                           .arg((30 + 4 * m) % 60, 2, 10, QChar(u'0'));
    QStringList months;
    // Months are counted from March 2017 and shifted by one so that December stays in its year: m
    // = 9 gives month 12 and 17-12, m = 10 gives month 13 and 18-1.
    for (int m = 1; m <= 18; ++m) {
        const int month = 3 + m;
        months << u"%1=%2-%3-21 "_s.arg(m).arg(17 + (month - 1) / 12).arg((month - 1) % 12 + 1);
    }
    // Ring 3 covers the numbers 19 to 36, but only its six corners get a line. Rings 1 and 2,
    // numbers 1 to 18, are written in full.
    months << u"21=18-12-21 "_s << u"24=19-3-21 "_s << u"27=19-6-21 "_s << u"30=19-9-21 "_s
           << u"33=19-12-21 "_s << u"36=20-3-21 "_s;
    QStringList years;
    for (int m = 1; m <= 18; ++m) years << u"%1=%2"_s.arg(m).arg(2017 + m);
    const Case cases[] = {
        {"unit 4 minutes, 2 rings", false, u"4分钟"_s, 2, crlf(fourMinutes)},
        {"unit 1 day, 1 ring", false, u"1天"_s, 1,
         crlf({u"1=17-3-22 "_s, u"2=17-3-23 "_s, u"3=17-3-24 "_s, u"4=17-3-25 "_s, u"5=17-3-26 "_s,
               u"6=17-3-27 "_s})},
        {"unit 1 month, 3 rings", false, u"1月"_s, 3, crlf(months)},
        {"unit 1 year, 2 rings", false, u"1年"_s, 2, crlf(years)},
        {"period 1 year, 1 ring", true, u"1"_s, 1,
         crlf({u"1=17-5-21 "_s, u"2=17-7-21 "_s, u"3=17-9-19 "_s, u"4=17-11-19 "_s, u"5=18-1-19 "_s,
               u"6=18-3-21 "_s})},
    };
    // The cases run on one page in turn, so each sets its mode, choice and rings afresh, and each
    // table must replace the one before it completely.
    for (const Case& c : cases) {
        setSpin(u"se2"_s, c.rings);
        if (c.period) {
            click(named<QRadioButton>(u"rb4"_s));
            chooseEntry(named<ComboBox>(u"cbb8"_s), c.choice);
        } else {
            click(named<QRadioButton>(u"rb3"_s));
            chooseEntry(named<ComboBox>(u"cbb9"_s), c.choice);
        }
        click(named<QPushButton>(u"btn12"_s));
        runWorker(c.period ? hexagonPage->tmr2 : hexagonPage->tmr3);
        EXPECT_EQ(tableBytes(hexagon::kTimeTableFile), c.expected) << c.name;
    }
}

TEST_F(HexagonPageTest, PeriodModeSpreadsThePeriodOverAllNumbersOfTheFigure) {
    // 7.5 years over 8 rings: number 1 lies round(65700 / 216) = 304 hours on.
    click(named<QRadioButton>(u"rb4"_s));
    chooseEntry(named<ComboBox>(u"cbb8"_s), u"7.5"_s);
    setSpin(u"se2"_s, 8);
    click(named<QPushButton>(u"btn12"_s));
    runWorker(hexagonPage->tmr2);
    const QList<QByteArray> lines = tableBytes(hexagon::kTimeTableFile).split('\n');
    // Eight rings hold 216 numbers but give 72 lines, which fits 6 nodes on each odd ring and 12
    // on each even one. The extra element is the empty piece after the final line feed.
    EXPECT_EQ(lines.size(), 72 + 1);
    EXPECT_EQ(lines.front(), "1=17-4-3 \r") << "21 March 09:30 plus 304 hours (12 days 16 hours)";
}

TEST_F(HexagonPageTest, TimePriceTablesOfTheWorkedExamples) {
    struct Case {
        const char* name;
        int start;
        bool falling;
        int rings;
        int lineCount;
        QByteArray first, last;
    };
    // Number m gets start + m, or start - m when falling, so 36 from a start of 5 gives -31. The
    // line count is below the last number from ring 3 on: 18 lines for the two inner rings plus 6
    // for ring 3 make 24.
    const Case cases[] = {
        {"rising from 2023, 1 ring", 2023, false, 1, 6, "1=2024", "6=2029"},
        {"falling from 2023, 1 ring", 2023, true, 1, 6, "1=2022", "6=2017"},
        {"rising from 0, 2 rings", 0, false, 2, 18, "1=1", "18=18"},
        {"falling from 5, 3 rings", 5, true, 3, 24, "1=4", "36=-31"},
        {"rising from 2023, 8 rings", 2023, false, 8, 72, "1=2024", "216=2239"},
    };
    for (const Case& c : cases) {
        setSpin(u"se3"_s, c.rings);
        setSpin(u"se4"_s, c.start);
        named<QCheckBox>(u"chk6"_s)->setChecked(c.falling);
        click(named<QPushButton>(u"btn21"_s));
        runWorker(hexagonPage->tmr4);
        const QByteArray bytes = tableBytes(hexagon::kTimePriceTableFile);
        ASSERT_TRUE(bytes.endsWith("\r\n")) << c.name;
        // Cutting the final CR LF avoids an empty last element. It also leaves the last line
        // without its CR while the earlier ones keep theirs, hence the different comparisons for
        // front and back.
        const QList<QByteArray> lines = bytes.chopped(2).split('\n');
        EXPECT_EQ(lines.size(), c.lineCount) << c.name;
        EXPECT_EQ(lines.front(), c.first + '\r') << c.name;
        EXPECT_EQ(lines.back(), c.last) << c.name;
    }
    // The file on disk is still that of the last case, 8 rings.
    EXPECT_EQ(tableBytes(hexagon::kTimePriceTableFile).count("\r\n"), 72);
    // Falling from 5 over 3 rings, byte for byte.
    setSpin(u"se3"_s, 3);
    setSpin(u"se4"_s, 5);
    named<QCheckBox>(u"chk6"_s)->setChecked(true);
    click(named<QPushButton>(u"btn21"_s));
    runWorker(hexagonPage->tmr4);
    QStringList lines;
    for (int m = 1; m <= 18; ++m) lines << u"%1=%2"_s.arg(m).arg(5 - m);
    for (int m : {21, 24, 27, 30, 33, 36}) lines << u"%1=%2"_s.arg(m).arg(5 - m);
    EXPECT_EQ(tableBytes(hexagon::kTimePriceTableFile), crlf(lines));
}

TEST_F(HexagonPageTest, NodeLabelsShowTheirMomentsOnlyAfterTheWorker) {
    setSpin(u"se2"_s, 3);
    chooseEntry(named<ComboBox>(u"cbb9"_s), u"1月"_s);
    click(named<QPushButton>(u"btn12"_s));
    EXPECT_EQ(hoverNumber(6), QString()) << "no tooltips before the tick";
    // Running the timer's worker here stands for the tick; until then the figure and its labels
    // exist but carry no moments.
    runWorker(hexagonPage->tmr3);
    EXPECT_EQ(hoverNumber(6), u"17-9-21 "_s);
    EXPECT_EQ(hoverNumber(24), u"19-3-21 "_s) << "a corner of ring 3";
    EXPECT_EQ(hoverNumber(22), QString()) << "no node on an odd ring's edge";
    // The node labels are red in the figure, the others black.
    const FigureLabels& labels = window.figureLabels().labels();
    // Non-node numbers have labels as well, 36 for three rings. What sets nodes apart is the red
    // colour and the tooltip, so 22 is found here although hovering it gave nothing.
    EXPECT_EQ(labels.size(), 36u) << "the time figure has no outer labels";
    EXPECT_EQ(findLabel(labels, 24)->colour, colors::clRed);
    EXPECT_EQ(findLabel(labels, 22)->colour, colors::clBlack);
}

TEST_F(HexagonPageTest, TheStudyFigureIsPaintedWithRingsAxesAndLabels) {
    click(named<QPushButton>(u"btn19"_s));
    FigureCanvas* pb1 = hexagonPage->pb1;
    const FigureLabels& labels = window.figureLabels().labels();
    ASSERT_EQ(labels.size(), 216u + 12u);
    // The 216 number labels come first and the 12 outer ones follow, so index 216 is the first
    // outer label.
    EXPECT_EQ(labels[216].text, u"0°"_s);
    EXPECT_EQ(hexagonPage->tmr2->isActive() || hexagonPage->tmr3->isActive(), false);

    const QPoint centre = figureCentre(pb1->size());
    const QImage image = pb1->image();
    // The 0 degree corner of ring 1 lies on the yellow axis; between the axes,
    // the edge of ring 8 from 0 to 60 degrees is grey.
    EXPECT_EQ(image.pixel(centre + QPoint(26 * 8 + 3, 0)), qRgb(255, 255, 0))
        << "axis beyond ring 8";
    const QPoint a = hexagon::cornerPoint(centre, 26, 8, 6),
                 b = hexagon::cornerPoint(centre, 26, 8, 1);
    // A quarter of the way along the edge keeps clear of both corners, where the axes would cover
    // the grey line. The loop below allows one pixel to either side for the rounding of the
    // slanted line.
    const QPoint quarter = a + (b - a) / 4;
    bool grey = false;
    for (int dx = -1; dx <= 1; ++dx)
        grey = grey || image.pixel(quarter + QPoint(dx, 0)) == qRgb(160, 160, 160);
    EXPECT_TRUE(grey) << "ring 8 between 0 and 60 degrees";
    // The labels are painted over the image, black in the study figure.
    const QImage shown = pb1->render();
    const QRect box = labelRect(*findLabel(labels, 1));
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) dark += qGray(shown.pixel(x, y)) < 80;
    // Counts dark pixels in the label's box instead of comparing exact ones, so that differences
    // in font drawing do not matter.
    EXPECT_GT(dark, 3) << "the black digit 1";
}

TEST_F(HexagonPageTest, LeavingThePageRemovesTheLabelsAndTheSnapshots) {
    click(named<QPushButton>(u"btn21"_s));
    ASSERT_FALSE(window.figureLabels().labels().empty());
    writeFileBytes(programFilePath(u"0.bmp"_s), "BM");
    showToolPage(window, u"轮中轮"_s);
    EXPECT_TRUE(window.figureLabels().labels().empty());
    EXPECT_TRUE(hexagonPage->pb1->labels().empty());
    EXPECT_FALSE(QFile::exists(programFilePath(u"0.bmp"_s)));
    showToolPage(window, u"江恩六角形"_s);
    EXPECT_TRUE(hexagonPage->pb1->labels().empty()) << "coming back shows no labels";
    // The worker of the figure that is gone writes nothing.
    QTest::qWait(1100);
    EXPECT_FALSE(tableExists(hexagon::kTimePriceTableFile));
    EXPECT_FALSE(hexagonPage->tmr4->isActive());
}

TEST_F(HexagonPageTest, DrawingTheWheelRemovesTheHexagonsLabels) {
    click(named<QPushButton>(u"btn19"_s));
    // Builds the wheel page without switching to it. That way the hexagon's labels disappear
    // because another figure is drawn, not because its page was left.
    window.ensurePageBuilt(ToolPage::Wheel);
    auto* wheelPage = window.findChild<WheelPage*>();
    ASSERT_NE(wheelPage, nullptr);
    wheelPage->se6->setValue(1);
    wheelPage->btn26Click();
    EXPECT_TRUE(hexagonPage->pb1->labels().empty());
    EXPECT_EQ(window.figureLabels().labels().size(), 24u + 24u);
    // And back: the hexagon removes the wheel's.
    click(named<QPushButton>(u"btn19"_s));
    EXPECT_TRUE(wheelPage->pb2->labels().empty());
    EXPECT_EQ(window.figureLabels().labels().size(), 216u + 12u);
}

TEST_F(HexagonPageTest, APeriodThatIsNoNumberIsReportedOnceAndWritesNothing) {
    click(named<QRadioButton>(u"rb4"_s));
    ComboBox* cbb8 = named<ComboBox>(u"cbb8"_s);
    cbb8->setFocus();
    // Selecting the text first makes the typed letters replace the current entry; otherwise they
    // would be added to it and the message would name another text.
    cbb8->lineEdit()->selectAll();
    QTest::keyClicks(cbb8, u"abc"_s);
    setSpin(u"se2"_s, 1);
    click(named<QPushButton>(u"btn12"_s));
    // Real time passes here instead of a call to runWorker. A timer that went on ticking after the
    // error could then show a second box, which the one-element list would reveal.
    const QStringList boxes = messageBoxesDuring([&] { QTest::qWait(2300); });
    EXPECT_EQ(boxes, QStringList{u"'abc' is not a valid floating point value"_s});
    EXPECT_FALSE(tableExists(hexagon::kTimeTableFile));
    EXPECT_EQ(hoverNumber(1), QString());
    EXPECT_FALSE(hexagonPage->tmr2->isActive());
}

TEST_F(HexagonPageTest, AMomentPastTheCalendarChangesNoTooltipAndNoFile) {
    hexagonPage->rzdtmpckr4->setMoment(DateTime::fromParts(9990, 1, 1));
    hexagonPage->rzdtmpckr5->setMoment(DateTime::fromParts(9990, 1, 1));
    // Two rings reach 18 years on from 9990. Numbers 1 to 9 still fit, up to 9999, and number 10
    // is the first that does not, so the moments must be worked out before any tooltip is set.
    setSpin(u"se2"_s, 2);
    chooseEntry(named<ComboBox>(u"cbb9"_s), u"1年"_s);
    click(named<QPushButton>(u"btn12"_s));
    const QStringList boxes = messageBoxesDuring([&] { runWorker(hexagonPage->tmr3); });
    EXPECT_EQ(boxes, QStringList{u"计算结果超出日历范围（最晚为9999年12月31日），请减小间隔。"_s});
    EXPECT_FALSE(tableExists(hexagon::kTimeTableFile));
    EXPECT_EQ(hoverNumber(1), QString()) << "not even number 1, which fits";
}

TEST_F(HexagonPageTest, UnitModeWithoutAChosenUnitSaysSoAndChangesNothing) {
    click(named<QPushButton>(u"btn19"_s));
    writeFileBytes(programFilePath(u"0.bmp"_s), "BM");
    const FigureLabels study = window.figureLabels().labels();
    click(named<QRadioButton>(u"rb3"_s));
    ComboBox* cbb9 = named<ComboBox>(u"cbb9"_s);
    typeInto(cbb9->lineEdit(), u"4分钟"_s);  // typed, not chosen: no entry selected
    ASSERT_EQ(cbb9->currentIndex(), -1);
    // The unit is checked at the click, before the old figure is given up. This is why the labels
    // and the snapshot survive and no timer starts.
    EXPECT_EQ(messageBoxDuring([&] { click(named<QPushButton>(u"btn12"_s)); }),
              u"请先选择循环单位。"_s);
    EXPECT_FALSE(hexagonPage->tmr3->isActive());
    EXPECT_EQ(window.figureLabels().labels().size(), study.size()) << "the study figure stays";
    EXPECT_TRUE(QFile::exists(programFilePath(u"0.bmp"_s))) << "the snapshots stay";
    EXPECT_FALSE(tableExists(hexagon::kTimeTableFile));

    // Typed over after the click, before the worker: the worker says so and writes nothing.
    chooseEntry(cbb9, u"1天"_s);
    click(named<QPushButton>(u"btn12"_s));
    // Typing clears the selection even though the text equals an entry. The worker reads the
    // choice again at its tick, so the check made at the click is not enough.
    typeInto(cbb9->lineEdit(), u"1天"_s);
    EXPECT_EQ(messageBoxesDuring([&] { runWorker(hexagonPage->tmr3); }),
              QStringList{u"请先选择循环单位。"_s});
    EXPECT_FALSE(tableExists(hexagon::kTimeTableFile));
    EXPECT_EQ(hoverNumber(1), QString());
}

TEST_F(HexagonPageTest, PeriodModeRoundsAnExactHalfHourToTheEvenHourAndNamesTheEndCrossed) {
    // 0.3 years are 2628 hours, and number 3 of 216 gets 2628 * 3 / 216 = 36.5. Starting at 11:00,
    // 36 hours end at 23:00 on 22 March but 37 would reach 23 March, so the date alone shows which
    // way the half was rounded.
    hexagonPage->rzdtmpckr4->setMoment(DateTime::fromParts(2017, 3, 21, 11));
    hexagonPage->rzdtmpckr5->setMoment(DateTime::fromParts(2017, 3, 21, 11));
    click(named<QRadioButton>(u"rb4"_s));
    ComboBox* cbb8 = named<ComboBox>(u"cbb8"_s);
    typeInto(cbb8->lineEdit(), u"0.3"_s);
    setSpin(u"se2"_s, 8);
    click(named<QPushButton>(u"btn12"_s));
    runWorker(hexagonPage->tmr2);
    const QList<QByteArray> lines = tableBytes(hexagon::kTimeTableFile).split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[2], "3=17-3-22 \r") << "36.5 hours after 11:00 go to 36, the even hour";

    // A negative period that reaches before the year 1 names the first day.
    QFile::remove(programFilePath(hexagon::kTimeTableFile));
    typeInto(cbb8->lineEdit(), u"-3000"_s);
    // Each of the 6 numbers goes back about 500 years. Number 4 still falls within the calendar
    // and number 5 falls before year 1, yet no table is written for those that fit.
    setSpin(u"se2"_s, 1);
    click(named<QPushButton>(u"btn12"_s));
    EXPECT_EQ(messageBoxesDuring([&] { runWorker(hexagonPage->tmr2); }),
              QStringList{u"计算结果超出日历范围（最早为0001年1月1日），请减小间隔。"_s});
    EXPECT_FALSE(tableExists(hexagon::kTimeTableFile));
}

TEST_F(HexagonPageTest, PickersHoldOneMomentAndOpenFileHandsThePathOver) {
    DateTimePicker* date = hexagonPage->rzdtmpckr4;
    DateTimePicker* time = hexagonPage->rzdtmpckr5;
    date->setFocus();
    date->setSelectedSection(QDateTimeEdit::DaySection);
    QTest::keyClick(date, Qt::Key_Up);
    // The two pickers pass changes on differently: a new date moves only the day of the time
    // picker and keeps its 09:30, while a change in the time picker hands over day and time
    // together.
    EXPECT_EQ(time->moment(), DateTime::fromParts(2017, 3, 22, 9, 30)) << "the date, the time kept";
    time->setFocus();
    time->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClick(time, Qt::Key_Up);
    EXPECT_EQ(date->moment(), DateTime::fromParts(2017, 3, 22, 10, 30)) << "the whole moment";

    click(named<QPushButton>(u"btn20"_s));
    click(named<QPushButton>(u"btn22"_s));
    // The parentheses around the list are needed: braces do not shield commas from the
    // preprocessor, which would split it into extra macro arguments.
    EXPECT_EQ(opened, (QStringList{programFilePath(hexagon::kTimeTableFile),
                                   programFilePath(hexagon::kTimePriceTableFile)}));
}

TEST_F(HexagonPageTest, OpenFileNamesTheFileTheSystemCannotOpen) {
    // No program to open text files: the desktop would only write a console line.
    window.fileOpener().setOpen([](const QString&) { return false; });
    const std::pair<const char*, QString> cases[] = {{"btn20", hexagon::kTimeTableFile},
                                                     {"btn22", hexagon::kTimePriceTableFile}};
    for (const auto& [button, file] : cases) {
        const QString error =
            messageBoxDuring([&] { click(named<QPushButton>(QString::fromLatin1(button))); });
        EXPECT_EQ(error,
                  u"无法打开文件“%1”：系统中没有能打开它的程序。"_s.arg(programFilePath(file)))
            << button;
    }
}

TEST_F(HexagonPageTest, ThePopupMenuMaximisesAndRestoresTheWindow) {
    auto* menu = window.findChild<QMenu*>(u"pm4"_s);
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* item : menu->actions()) captions << item->objectName() + u':' + item->text();
    EXPECT_EQ(captions,
              (QStringList{u"N8:划线"_s, u"N4:全屏显示"_s, u"N2:正常显示"_s, u"N5:结束划线"_s}));
    writeFileBytes(programFilePath(u"0.bmp"_s), "BM");
    // Menu entries are chosen by index, 1 for 全屏显示 and 2 for 正常显示, so the order checked above must
    // hold for the rest of the test to mean anything.
    chooseFromContextMenu(hexagonPage->pb1, menu->actions().at(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isMaximized(); }));
    // The window state can change before the layout has followed. The short wait lets pending
    // resize events arrive before sizes and the snapshot file are checked.
    QTest::qWait(50);
    EXPECT_GT(hexagonPage->pb1->width(), 476) << "the figure area grows with the window";
    EXPECT_FALSE(QFile::exists(programFilePath(u"0.bmp"_s))) << "FormResize ran";

    chooseFromContextMenu(hexagonPage->pb1, menu->actions().at(2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isMaximized(); }));
    QTest::qWait(50);
    // Restoring must bring back the normal window size. The canvas then measures 487 by 409, not
    // the 476 by 414 it has on a page that was not resized.
    EXPECT_EQ(window.size(), QSize(671, 495));
    EXPECT_EQ(hexagonPage->pb1->size(), QSize(487, 409));
}

}  // namespace
