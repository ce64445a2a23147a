// Selecting a number on the live run chart: its ray and turn relatives are
// outlined on the painted surface and named in the tooltips, through the window.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <QPushButton>
#include "core/figures/LineTools.h"
#include "core/figures/SquareSpiral.h"
#include "core/runchart/RunChart.h"
#include "support/PageTest.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/FigurePane.h"
#include "ui/canvas/FigureSelection.h"
#include "ui/canvas/StrokeController.h"
#include "ui/controls/SpinEdit.h"
#include "ui/pages/HexagonPage.h"
#include "ui/pages/RunChartPage.h"

using namespace Qt::StringLiterals;

namespace {

class RunChartSelectionTest : public PageTest {
protected:
    void SetUp() override {
        showPage(u"矩阵"_s);
        runChart = qobject_cast<RunChartPage*>(page);
        ASSERT_NE(runChart, nullptr);
        surface = runChart->pb3;
        SpinEdit* rings = named<SpinEdit>(u"se5"_s);
        rings->setFocus();
        rings->selectAll();
        QTest::keyClicks(rings, u"5"_s);
        click(runChart->btn29);
        ASSERT_EQ(runChart->chart().rings(), 5);  // cells of 20 pixels
    }

    // Cell n's square as pb3 shows it now.
    QRect shownCell(std::int64_t n) const {
        return surface->view().toSurface(QRectF(runChart->chart().cellRect(n))).toAlignedRect();
    }

    void clickAt(QPoint at) { QTest::mouseClick(surface, Qt::LeftButton, {}, at); }

    // The colour of the frame at the middle of the cell's left edge, and the
    // colour at its middle for comparison.
    QRgb frameColour(const QImage& shown, std::int64_t n) const {
        const QRect box = shownCell(n);
        return shown.pixel(box.left(), box.center().y()) | 0xFF000000u;
    }

    RunChartPage* runChart = nullptr;
    FigureCanvas* surface = nullptr;
};

// Cell 11 lies right of the centre on ring 2: its ray is 2, 28, 53 on the
// horizontal axis; +90°, +180°, +270° are 15, 19, 23; ±360° are 2 and 28.
TEST_F(RunChartSelectionTest, AClickOutlinesTheRayAndTheTurnRelativesAndNamesTheirTurns) {
    clickAt(shownCell(11).center());
    ASSERT_EQ(runChart->selectedCell(), std::optional<std::int64_t>(11));
    const QImage shown = surface->render();
    struct Case {
        std::int64_t n;
        QRgb colour;
        QString turn;
    };
    const Case cases[] = {
        {11, kSelectionRayColour, {}},
        {53, kSelectionRayColour, u"+720°"_s},
        {15, kSelectionRelativeColour, u"+90°"_s},
        {19, kSelectionRelativeColour, u"+180°"_s},
        {23, kSelectionRelativeColour, u"+270°"_s},
        {2, kSelectionRelativeColour, u"−360°"_s},
        {28, kSelectionRelativeColour, u"+360°"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frameColour(shown, c.n), c.colour) << c.n;
        const QString tip = toolTipShownAt(surface, shownCell(c.n).center());
        const QString plain = QStringLiteral("第%1格：%1").arg(c.n);
        EXPECT_EQ(tip, c.turn.isEmpty() ? plain : plain + u'\n' + c.turn) << c.n;
    }
    // Cells off the ray and the relatives keep their look and tooltips.
    for (const std::int64_t n : {3, 12, 30}) {
        EXPECT_NE(frameColour(shown, n), kSelectionRayColour) << n;
        EXPECT_NE(frameColour(shown, n), kSelectionRelativeColour) << n;
        EXPECT_EQ(toolTipShownAt(surface, shownCell(n).center()),
                  QStringLiteral("第%1格：%1").arg(n));
    }
    if (const QString folder = qEnvironmentVariable("XUANSHUCE_SHOTS"); !folder.isEmpty())
        surface->grab().save(folder + u"/select-runchart.png"_s);
}

// The capture freezes the frames with the cells; with a line tool chosen a
// click selects nothing.
TEST_F(RunChartSelectionTest, TheCaptureKeepsTheFramesAndALineToolClickSelectsNothing) {
    clickAt(shownCell(11).center());
    const QImage shown = surface->render();
    // The capture takes the cells away: their frames are read from pixels now.
    const QRect relative = shownCell(15);
    const QRect ray = shownCell(53);
    runChart->figurePane()->strokes()->captureChartToPicture();
    const QImage frozen = runChart->img6->image();
    ASSERT_TRUE(runChart->chart().isEmpty());
    EXPECT_EQ(frozen.copy(relative), shown.copy(relative).convertToFormat(frozen.format()));
    EXPECT_EQ(frozen.pixel(ray.left(), ray.center().y()) | 0xFF000000u, kSelectionRayColour);

    click(runChart->btn29);
    window.drawingSession().toolMode = drawing::tool::Line;
    clickAt(shownCell(11).center());
    EXPECT_FALSE(runChart->selectedCell());
    window.drawingSession().toolMode = drawing::tool::None;
}

// Fitted, the cells of 200 rings are below 4 pixels: the ray is painted as a
// line through the cells at its angle, the relatives as small frames.
TEST_F(RunChartSelectionTest, OnAFittedLargeChartTheRayIsALineThroughItsCells) {
    SpinEdit* rings = named<SpinEdit>(u"se5"_s);
    rings->setFocus();
    rings->selectAll();
    QTest::keyClicks(rings, u"200"_s);
    click(runChart->btn29);
    ASSERT_EQ(runChart->chart().rings(), 200);
    surface->fitView();
    ASSERT_LT(runChart->chart().cellSize() * surface->view().scale, 4.0);
    const std::int64_t selected = spiralNumberAtOffset({100, 50});  // 22.5° on ring 100
    clickAt(shownCell(selected).center());
    ASSERT_EQ(runChart->selectedCell(), std::optional<std::int64_t>(selected));
    const QImage shown = surface->render();
    // A line a pixel wide passes within a pixel of the cells' middles.
    const auto rayNear = [&](QPoint middle) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((shown.pixel(middle + QPoint(dx, dy)) | 0xFF000000u) == kSelectionRayColour)
                    return true;
        return false;
    };
    for (const SpiralOffset on : {SpiralOffset{40, 20}, SpiralOffset{180, 90}})
        EXPECT_TRUE(rayNear(shownCell(spiralNumberAtOffset(on)).center())) << on.dx << "," << on.dy;
    EXPECT_FALSE(rayNear(shownCell(spiralNumberAtOffset({90, 20})).center())) << "off the ray";
    const QRect plus90 = shownCell(spiralNumberAtOffset({-50, 100}));
    EXPECT_EQ(shown.pixel(plus90.center() + QPoint(-2, 0)) | 0xFF000000u, kSelectionRelativeColour);
    if (const QString folder = qEnvironmentVariable("XUANSHUCE_SHOTS"); !folder.isEmpty())
        surface->grab().save(folder + u"/select-runchart-fitted.png"_s);
}

// Off the cross the ray takes on each ring the cell nearest the same angle:
// cell 12 at 22.5° has (4, 2) on ring 4 and, halfway on ring 1, the clockwise 2,
// which is also its −360° relative.
TEST_F(RunChartSelectionTest, OffTheCrossTheRayTakesTheNearestCellOfEachRing) {
    clickAt(shownCell(12).center());
    const QImage shown = surface->render();
    EXPECT_EQ(frameColour(shown, spiralNumberAtOffset({4, 2})), kSelectionRayColour);
    EXPECT_EQ(frameColour(shown, 2), kSelectionRelativeColour);
    EXPECT_EQ(toolTipShownAt(surface, shownCell(2).center()), u"第2格：2\n−360°"_s);
    EXPECT_EQ(toolTipShownAt(surface, shownCell(spiralNumberAtOffset({4, 2})).center()),
              QStringLiteral("第%1格：%1\n+720°").arg(spiralNumberAtOffset({4, 2})));
}

TEST_F(RunChartSelectionTest, TheSelectionSurvivesZoomAndGoesWithEscEmptySpaceAndANewChart) {
    const QImage plain = surface->render();
    clickAt(shownCell(11).center());
    surface->zoomIn();
    ASSERT_FALSE(surface->view().isIdentity());
    EXPECT_EQ(frameColour(surface->render(), 15), kSelectionRelativeColour) << "after a zoom step";
    surface->resetView();

    QTest::keyClick(surface, Qt::Key_Escape);
    EXPECT_FALSE(runChart->selectedCell());
    EXPECT_EQ(surface->render(), plain);

    clickAt(shownCell(11).center());
    clickAt({2, 2});  // outside the cells
    EXPECT_FALSE(runChart->selectedCell());
    EXPECT_EQ(surface->render(), plain);

    clickAt(shownCell(11).center());
    click(runChart->btn29);
    EXPECT_FALSE(runChart->selectedCell()) << "a new chart starts without a selection";
}

// The hexagon: number 8 lies at 60° on ring 2. Its ray holds 1, 21 and 40 on
// rings 1, 3 and 4; +90°, +180°, +270° are 11, 14 and 17; ±360° are 1 and 21.
class HexagonSelectionTest : public PageTest {
protected:
    void SetUp() override {
        showPage(u"江恩六角形"_s);
        hexagonPage = qobject_cast<HexagonPage*>(page);
        ASSERT_NE(hexagonPage, nullptr);
        surface = hexagonPage->pb1;
        click(named<QPushButton>(u"btn19"_s));  // the study figure of 8 rings
        ASSERT_FALSE(surface->labels().empty());
    }

    QRect shownLabel(int number) const {
        const FigureLabel* label = findLabel(surface->labels(), number);
        if (!label) return {};
        return surface->view().toSurface(QRectF(labelRect(*label))).toAlignedRect();
    }
    // The frame lies just outside the label's box.
    QRgb frameColour(const QImage& shown, int number) const {
        const FigureLabel* label = findLabel(surface->labels(), number);
        if (!label) return 0;
        const QRect box = surface->view()
                              .toSurface(QRectF(labelRect(*label)).adjusted(-1, -1, 1, 1))
                              .toAlignedRect();
        return shown.pixel(box.left(), box.center().y()) | 0xFF000000u;
    }

    HexagonPage* hexagonPage = nullptr;
    FigureCanvas* surface = nullptr;
};

TEST_F(HexagonSelectionTest, AClickOutlinesTheRayAndTheTurnRelativesAndEscClears) {
    const QImage plain = surface->render();
    const QString tipOf21 = toolTipShownAt(surface, shownLabel(21).center());
    QTest::mouseClick(surface, Qt::LeftButton, {}, shownLabel(8).center());
    ASSERT_EQ(hexagonPage->selectedNumber(), std::optional<std::int64_t>(8));
    struct Case {
        int number;
        QRgb colour;
        QString turn;
    };
    const Case cases[] = {
        {8, kSelectionRayColour, {}},
        {40, kSelectionRayColour, u"+720°"_s},
        {11, kSelectionRelativeColour, u"+90°"_s},
        {14, kSelectionRelativeColour, u"+180°"_s},
        {17, kSelectionRelativeColour, u"+270°"_s},
        {1, kSelectionRelativeColour, u"−360°"_s},
        {21, kSelectionRelativeColour, u"+360°"_s},
    };
    for (const bool zoomed : {false, true}) {
        if (zoomed) surface->zoomIn();
        const QImage shown = surface->render();
        for (const Case& c : cases) {
            EXPECT_EQ(frameColour(shown, c.number), c.colour) << c.number << " zoomed " << zoomed;
            if (c.turn.isEmpty()) continue;
            EXPECT_TRUE(toolTipShownAt(surface, shownLabel(c.number).center()).endsWith(c.turn))
                << c.number;
        }
        EXPECT_NE(frameColour(shown, 9), kSelectionRayColour);
    }
    surface->resetView();
    if (const QString folder = qEnvironmentVariable("XUANSHUCE_SHOTS"); !folder.isEmpty())
        surface->grab().save(folder + u"/select-hexagon.png"_s);
    QTest::keyClick(surface, Qt::Key_Escape);
    EXPECT_FALSE(hexagonPage->selectedNumber());
    EXPECT_EQ(surface->render(), plain);
    EXPECT_EQ(toolTipShownAt(surface, shownLabel(21).center()), tipOf21) << "the tooltip as before";

    QTest::mouseClick(surface, Qt::LeftButton, {}, shownLabel(8).center());
    QTest::mouseClick(surface, Qt::LeftButton, {}, {2, 2});
    EXPECT_FALSE(hexagonPage->selectedNumber());
    QTest::mouseClick(surface, Qt::LeftButton, {}, shownLabel(8).center());
    click(named<QPushButton>(u"btn19"_s));
    EXPECT_FALSE(hexagonPage->selectedNumber()) << "a new figure starts without a selection";
}

}  // namespace
