/*
 * Checks what the pages do when the window grows beyond its designed size. A test shows a page,
 * grows the window through one helper and compares widget geometry with values derived from the
 * designed sizes. The ratio and cycle figures scale by the smaller of the two growth factors, so
 * they keep their shape and their labels move with them, while the input controls checked stay
 * put. The figure boxes of the last test take up the whole gain instead. N2Click returns the
 * window to its designed size.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "support/PageTest.h"
#include "support/UiDriver.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/controls/DateTimePicker.h"

using namespace Qt::StringLiterals;

namespace {

constexpr QSize kDesigned(671, 495);
// The page is 20 narrower and 55 lower than the window, and these margins stay fixed as the window
// grows, so the page's gain equals the window's.
constexpr QSize kDesignedPage(651, 440);

class ResizableWindowTest : public PageTest {
protected:
    // Resizes the window as a user drags its corner; returns what the page gained.
    QSize growBy(QSize more) {
        // Added to the designed size, not to the current one, so repeated calls do not add up.
        window.resize(kDesigned + more);
        // Lets the event loop run so that the new layout is in place before it is measured.
        QTest::qWait(20);
        return page->size() - kDesignedPage;
    }

    QRect geometryOf(const QString& name) { return named<QWidget>(name)->geometry(); }
};

QPoint scaled(QPoint designed, double scale) {
    // Each coordinate is rounded on its own: {84, 388} at 559/409 becomes {115, 530}.
    return {int(std::lround(designed.x() * scale)), int(std::lround(designed.y() * scale))};
}

TEST_F(ResizableWindowTest, OpensAtTheDesignedSizeAndMayGrowButNotShrink) {
    showPage(u"波动法则"_s);
    EXPECT_EQ(window.size(), kDesigned);
    EXPECT_EQ(page->size(), kDesignedPage);
    EXPECT_EQ(window.minimumSize(), kDesigned) << "below it input panels would be cut";
    EXPECT_GT(window.maximumWidth(), 4000);
    EXPECT_GT(window.maximumHeight(), 4000);
}

TEST_F(ResizableWindowTest, RatioChartsGrowAndTheirLabelsStayOnTheirLines) {
    showPage(u"波动法则"_s);
    const QRect inputBox = geometryOf(u"rzgrpbx2"_s);
    const QPoint button = geometryOf(u"btn1"_s).topLeft();
    const QSize grown = growBy({200, 150});
    ASSERT_EQ(grown, QSize(200, 150));

    // The chart is 473 by 409 as designed and could become 673 by 559. The factors are 1.423 and
    // 1.367; the smaller one wins, which makes the box 646 wide.
    const double scale = std::min(673.0 / 473, 559.0 / 409);
    EXPECT_EQ(geometryOf(u"rzgrpbx1"_s), QRect(136, 0, int(std::lround(473 * scale)), 409 + 150))
        << "the height limits the growth; the box keeps its shape";
    EXPECT_EQ(geometryOf(u"img低位开始波动比率"_s).size(),
              QSize(int(std::lround(473 * scale)), int(std::lround(409 * scale))));
    EXPECT_EQ(named<FigureCanvas>(u"img低位开始波动比率"_s)->image().size(),
              geometryOf(u"img低位开始波动比率"_s).size())
        << "the chart is drawn again at its new size";
    EXPECT_EQ(geometryOf(u"lbl1"_s).topLeft(), scaled({84, 388}, scale));
    EXPECT_EQ(geometryOf(u"lbl12"_s).topLeft(), scaled({276, 20}, scale));
    EXPECT_EQ(geometryOf(u"rzgrpbx2"_s), inputBox) << "the input panel keeps its place";
    EXPECT_EQ(geometryOf(u"btn1"_s).topLeft(), button);

    window.N2Click();
    QTest::qWait(20);
    EXPECT_EQ(window.size(), kDesigned);
    // The designed numbers must come back exactly, so rounding from the grown state may not
    // linger.
    EXPECT_EQ(geometryOf(u"rzgrpbx1"_s), QRect(136, 0, 473, 409));
    EXPECT_EQ(geometryOf(u"lbl1"_s).topLeft(), QPoint(84, 388));
}

TEST_F(ResizableWindowTest, TheCycleCircleGrowsAndCalculationsPlaceLabelsOnIt) {
    showPage(u"周期理论"_s);
    const QPoint calculate = geometryOf(u"btn7"_s).topLeft();
    const QSize grown = growBy({300, 100});
    ASSERT_EQ(grown, QSize(300, 100));
    // The factors are 1.652 for the width and 1.242 for the height, so the height limits this
    // figure too.
    const double scale = std::min(760.0 / 460, 514.0 / 414);
    EXPECT_EQ(geometryOf(u"rzgrpbx7"_s), QRect(144, 0, int(std::lround(460 * scale)), 414 + 100));
    EXPECT_EQ(geometryOf(u"lbl47"_s).topLeft(), scaled({6, 204}, scale)) << "180°";

    // The 4-minute unit moves the 15° label to its column's place: on the grown circle.
    const QDateTime start(QDate(2017, 3, 21), QTime(9, 30), Qt::UTC);
    named<DateTimePicker>(u"rzdtmpckr1"_s)->setDateTime(start);
    named<DateTimePicker>(u"rzdtmpckr2"_s)->setDateTime(start);
    click(named<QPushButton>(u"btn7"_s));
    const QPoint afterGrown = geometryOf(u"lbl67"_s).topLeft();
    window.N2Click();
    QTest::qWait(20);
    // Compares the place on the grown circle with the designed one, read after the window has gone
    // back, so the label's coordinates need not be written here.
    EXPECT_EQ(afterGrown, scaled(geometryOf(u"lbl67"_s).topLeft(), scale));
    EXPECT_EQ(geometryOf(u"btn7"_s).topLeft(), calculate);
}

TEST_F(ResizableWindowTest, FigureBoxesGrowWithTheWindow) {
    const struct {
        const char* page;
        const char* box;
    } rows[] = {
        {"矩阵", "rzgrpbx19"},
        {"江恩六角形", "pb1"},
        {"轮中轮", "pb2"},
    };
    for (const auto& row : rows) {
        showPage(QString::fromUtf8(row.page));
        // The rows share one window. Without this reset the second row would take its starting
        // size from a window already grown.
        window.resize(kDesigned);
        QTest::qWait(20);
        const QSize before = geometryOf(QString::fromUtf8(row.box)).size();
        const QSize grown = growBy({120, 80});
        EXPECT_EQ(geometryOf(QString::fromUtf8(row.box)).size(), before + grown) << row.page;
    }
}

}  // namespace
