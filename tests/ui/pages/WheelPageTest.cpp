/*
 * Drives the wheel page through its real controls and checks what comes out: pixels on the canvas,
 * figure labels, the table file and the path given to the file opener. Drawing and writing are two
 * separate steps. A click on btn26 draws at once, while the table comes later from the worker on
 * tmr5, so a test that reads the table has to run that worker first. Tests of line mode and of
 * leaving the page only click, since they need the drawing alone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "core/base/Rounding.h"
#include "core/files/ProgramFolder.h"
#include "core/wheel/WheelFigure.h"
#include "support/Files.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/controls/SpinEdit.h"
#include "ui/pages/FigurePages.h"
#include "ui/pages/WheelPage.h"

using namespace Qt::StringLiterals;

namespace {

class WheelPageTest : public FigurePageTest<WheelPage> {
protected:
    void SetUp() override {
        FigurePageTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the check here
        // stops work on a page that was not set up.
        if (!HasFatalFailure()) recordOpenedFiles();
    }

    // Draws the wheel and lets its worker run now.
    void drawAndRunWorker() {
        click(named<QPushButton>(u"btn26"_s));
        runWorker(wheelPage->tmr5, Figure::workerDelay);
    }

    // Counts exact pure red only; a pixel blended with its neighbours adds nothing. Callers
    // therefore compare counts before and after a click instead of expecting an exact number.
    int redPixels() const {
        const QImage image = wheelPage->pb2->image();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == qRgb(255, 0, 0);
        return count;
    }

    QByteArray table() const { return readFileBytes(programFilePath(wheel::kTableFile)); }

    // A reference to the base's pointer, so it follows whatever the base assigns later. A plain
    // copy would keep the value from construction.
    WheelPage*& wheelPage = figurePage;
};

TEST_F(WheelPageTest, ControlsStandAtTheirPlaces) {
    EXPECT_EQ(named<QWidget>(u"pb2"_s)->geometry(), QRect(1, 14, 482, 420));
    EXPECT_EQ(named<QWidget>(u"rzgrpbx15"_s)->geometry(), QRect(137, 0, 484, 435));
    EXPECT_FALSE(named<QWidget>(u"img7"_s)->isVisible());
    EXPECT_EQ(named<QWidget>(u"btn27"_s)->geometry(), QRect(72, 116, 57, 30));
    EXPECT_EQ(named<SpinEdit>(u"se6"_s)->maximum(), 30);
    EXPECT_EQ(named<SpinEdit>(u"se7"_s)->maximum(), 100000);
    // 621 is the right edge of rzgrpbx15, 137 + 484.
    EXPECT_GE(page->width() - 621, 24) << "room on the right edge for the line tools";
}

TEST_F(WheelPageTest, TablesListEveryNumberWithItsLevel) {
    struct Case {
        const char* name;
        int wheels, start;
        bool falling;
        int lineCount;
        QByteArray last;
    };
    // Each wheel holds 24 numbers, so four wheels give 96 lines. Line m holds start + m when
    // rising and start - m when falling: 2023 + 24 = 2047, and 0 - 96 = -96.
    const Case cases[] = {
        {"one wheel rising from 2023", 1, 2023, false, 24, "24=2047"},
        {"four wheels falling from 0", 4, 0, true, 96, "96=-96"},
    };
    for (const Case& c : cases) {
        setSpin(u"se6"_s, c.wheels);
        setSpin(u"se7"_s, c.start);
        named<QCheckBox>(u"chk7"_s)->setChecked(c.falling);
        drawAndRunWorker();
        const QByteArray bytes = table();
        ASSERT_TRUE(bytes.endsWith("\r\n")) << c.name;
        // Chopping the final CRLF avoids an empty last element. Every line but the last still ends
        // in a carriage return after the split, which is why only the last one is compared as
        // text.
        const QList<QByteArray> lines = bytes.chopped(2).split('\n');
        EXPECT_EQ(lines.size(), c.lineCount) << c.name;
        EXPECT_EQ(lines.back(), c.last) << c.name;
    }
    // One wheel from 2023, byte for byte.
    setSpin(u"se6"_s, 1);
    // The loop's last case left four falling wheels from 0, so all three inputs are set again.
    setSpin(u"se7"_s, 2023);
    named<QCheckBox>(u"chk7"_s)->setChecked(false);
    drawAndRunWorker();
    QByteArray expected;
    for (int m = 1; m <= 24; ++m)
        expected += QByteArray::number(m) + '=' + QByteArray::number(2023 + m) + "\r\n";
    EXPECT_EQ(table(), expected);
    EXPECT_EQ(hoverNumber(10), u"2033"_s);
    EXPECT_EQ(hoverNumber(24), u"2047"_s);
}

TEST_F(WheelPageTest, FourWheelsHaveTheirRedNumbersAndGreyCircles) {
    setSpin(u"se6"_s, 4);
    drawAndRunWorker();
    std::vector<int> red;
    for (const FigureLabel& label : window.figureLabels().labels())
        if (label.number > 0 && label.colour == colors::clRed) red.push_back(label.number);
    // The red numbers repeat at the same places in each wheel, 24 further on: 1, 6, 12, then 25,
    // 30, 36, up to 73, 78, 84. The order of the labels counts too.
    EXPECT_EQ(red, (std::vector<int>{1, 6, 12, 25, 30, 36, 49, 54, 60, 73, 78, 84}));

    // Circles of radius 40 to 100: grey where no spoke crosses (at 7.5 degrees).
    const QImage image = wheelPage->pb2->image();
    const QPoint centre = figureCentre(wheelPage->pb2->size());
    for (int radius : {40, 60, 80, 100}) {
        const double angle = 7.5 * M_PI / 180;
        // Image y grows downwards, hence the minus sign. For radius 40 the offset is (39.7, 5.2),
        // rounded to (40, -5); the search near that point absorbs the rounding.
        const QPoint p = centre + QPoint(int(std::lround(std::cos(angle) * radius)),
                                         -int(std::lround(std::sin(angle) * radius)));
        EXPECT_TRUE(pixelNear(image, p, [](QRgb c) { return c == qRgb(160, 160, 160); }))
            << "circle of radius " << radius;
    }
    // Three pixels beyond the circle of radius 100, so its grey line does not hide the spoke's
    // yellow.
    EXPECT_EQ(image.pixel(centre + QPoint(100 + 3, 0)), qRgb(255, 255, 0)) << "the 0 degree spoke";
}

TEST_F(WheelPageTest, TwoClicksInLineModeDrawOneRedSegmentAndAThirdOnlyRecords) {
    click(named<QPushButton>(u"btn26"_s));
    FigureCanvas* pb2 = wheelPage->pb2;
    auto* menu = window.findChild<QMenu*>(u"pm4"_s);
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(pb2, Qt::LeftButton, {}, {30, 30});
    EXPECT_EQ(redPixels(), 0) << "line mode off: clicks draw nothing";

    chooseFromContextMenu(pb2, menu->actions().at(0));  // 划线
    const int before = redPixels();
    // This also proves that the click at (30, 30) was not recorded while the mode was off, or this
    // one would complete a segment.
    QTest::mouseClick(pb2, Qt::LeftButton, {}, {20, 380});
    EXPECT_EQ(redPixels(), before) << "the first click only records";
    QTest::mouseClick(pb2, Qt::LeftButton, {}, {120, 380});
    const int afterSegment = redPixels();
    // The segment runs from x = 20 to x = 120. The lower bound leaves room for a thicker pen, and
    // the next check looks at its midpoint.
    EXPECT_GE(afterSegment - before, 100) << "one red segment 100 pixels long";
    EXPECT_EQ(pb2->image().pixel(70, 380), qRgb(255, 0, 0));
    QTest::mouseClick(pb2, Qt::LeftButton, {}, {20, 20});
    EXPECT_EQ(redPixels(), afterSegment) << "a third click only records";

    // Ending the mode keeps the recorded start; the next click after turning
    // it on again completes that segment.
    chooseFromContextMenu(pb2, menu->actions().at(3));  // 结束划线
    QTest::mouseClick(pb2, Qt::LeftButton, {}, {20, 300});
    EXPECT_EQ(redPixels(), afterSegment);
    chooseFromContextMenu(pb2, menu->actions().at(0));
    QTest::mouseClick(pb2, Qt::LeftButton, {}, {20, 120});
    // The segment joins (20, 20), recorded before the mode ended, to (20, 120), so its midpoint is
    // red. Had the click at (20, 300) replaced the start, the line would not reach y = 70.
    EXPECT_EQ(pb2->image().pixel(20, 70), qRgb(255, 0, 0));
}

TEST_F(WheelPageTest, LeavingThePageRemovesTheLabelsButKeepsTheSnapshots) {
    named<SpinEdit>(u"se6"_s)->setValue(1);
    // The worker is not run here, so it is still due when the page is left.
    click(named<QPushButton>(u"btn26"_s));
    ASSERT_EQ(window.figureLabels().labels().size(), 48u);
    writeFileBytes(programFilePath(u"3.bmp"_s), "BM");
    showToolPage(window, u"江恩六角形"_s);
    EXPECT_TRUE(window.figureLabels().labels().empty());
    EXPECT_TRUE(wheelPage->pb2->labels().empty());
    EXPECT_TRUE(QFile::exists(programFilePath(u"3.bmp"_s)));
    // Its worker finds no wheel and writes nothing.
    QTest::qWait(700);
    EXPECT_FALSE(QFile::exists(programFilePath(wheel::kTableFile)));
}

TEST_F(WheelPageTest, OpenFileHandsTheTablesPathToTheEditor) {
    click(named<QPushButton>(u"btn27"_s));
    // No wheel is drawn in this test: the button hands over the path without one. Comparing the
    // whole list also rules out a second request.
    EXPECT_EQ(opened, QStringList{programFilePath(wheel::kTableFile)});
}

TEST_F(WheelPageTest, OpenFileNamesTheFileTheSystemCannotOpen) {
    // Replaces the opener for this test with one that reports failure, which leads to the error
    // box.
    window.fileOpener().setOpen([](const QString&) { return false; });
    const QString error = messageBoxDuring([&] { click(named<QPushButton>(u"btn27"_s)); });
    EXPECT_EQ(error, u"无法打开文件“%1”：系统中没有能打开它的程序。"_s.arg(
                         programFilePath(wheel::kTableFile)));
}

}  // namespace
