// Selecting a number on the live figures of 矩阵 and 江恩六角形: its ray and
// turn relatives are outlined on the painted surface and named in the
// tooltips, through the window. One suite runs over both pages.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <optional>
#include <vector>

#include "core/figures/LineTools.h"
#include "core/figures/SquareSpiral.h"
#include "ui/canvas/FigurePane.h"
#include "ui/canvas/FigureSelection.h"
#include "ui/canvas/StrokeController.h"
#include "ui/pages/FigurePages.h"

using namespace Qt::StringLiterals;

namespace {

// A number outlined in a colour, its tooltip naming its turn from the selected one.
struct Mark {
    std::int64_t n;
    QRgb colour;
    QString turn;
};

// A number selected, what it outlines, and numbers it leaves as they were.
struct Selecting {
    const char* what;
    std::int64_t selected;
    std::vector<Mark> marks;
    std::vector<std::int64_t> plain;
};

// What the selection suite knows of each page beyond FigurePageOf: the figure
// it selects on, where a number's frame lies and its tooltip without one.
template <typename Page>
struct SelectionOf;

template <>
struct SelectionOf<RunChartPage> {
    static void draw(RunChartPage& page) { FigurePageOf<RunChartPage>::drawRings(page, 5); }
    static void drawAgain(RunChartPage& page) { click(page.btn29); }
    static std::optional<std::int64_t> selected(const RunChartPage& page) {
        return page.selectedCell();
    }
    // The frame lies just inside the cell.
    static QRect framed(const RunChartPage& page, std::int64_t n) {
        return page.pb3->view().toSurface(QRectF(page.chart().cellRect(n))).toAlignedRect();
    }
    static QString plainTip(std::int64_t n) { return QStringLiteral("第%1格：%1").arg(n); }
    static constexpr const char* shot = "select-runchart.png";

    static std::vector<Selecting> selections() {
        return {
            // Cell 11 lies right of the centre on ring 2: its ray is 2, 28, 53
            // on the horizontal axis.
            {"a cross cell",
             11,
             {{11, kSelectionRayColour, {}},
              {53, kSelectionRayColour, u"+720°"_s},
              {15, kSelectionRelativeColour, u"+90°"_s},
              {19, kSelectionRelativeColour, u"+180°"_s},
              {23, kSelectionRelativeColour, u"+270°"_s},
              {2, kSelectionRelativeColour, u"−360°"_s},
              {28, kSelectionRelativeColour, u"+360°"_s}},
             {3, 12, 30}},
            // Off the cross the ray takes on each ring the cell nearest the
            // same angle: cell 12 at 22.5° has (4, 2) = 55 on ring 4 and,
            // halfway on ring 1, the clockwise 2, also its −360° relative.
            {"off the cross",
             12,
             {{12, kSelectionRayColour, {}},
              {55, kSelectionRayColour, u"+720°"_s},
              {2, kSelectionRelativeColour, u"−360°"_s}},
             {3}},
        };
    }
};

template <>
struct SelectionOf<HexagonPage> {
    static void draw(HexagonPage& page) { click(page.btn19); }  // the study figure of 8 rings
    static void drawAgain(HexagonPage& page) { click(page.btn19); }
    static std::optional<std::int64_t> selected(const HexagonPage& page) {
        return page.selectedNumber();
    }
    // The frame lies just outside the label's box.
    static QRect framed(const HexagonPage& page, std::int64_t n) {
        const FigureLabel* label = findLabel(page.pb1->labels(), int(n));
        if (!label) return {};
        return page.pb1->view()
            .toSurface(QRectF(labelRect(*label)).adjusted(-1, -1, 1, 1))
            .toAlignedRect();
    }
    static QString plainTip(std::int64_t) { return {}; }  // the study figure has none
    static constexpr const char* shot = "select-hexagon.png";

    static std::vector<Selecting> selections() {
        return {
            // Number 8 lies at 60° on ring 2. Its ray holds 1, 21 and 40 on
            // rings 1, 3 and 4.
            {"a corner",
             8,
             {{8, kSelectionRayColour, {}},
              {40, kSelectionRayColour, u"+720°"_s},
              {11, kSelectionRelativeColour, u"+90°"_s},
              {14, kSelectionRelativeColour, u"+180°"_s},
              {17, kSelectionRelativeColour, u"+270°"_s},
              {1, kSelectionRelativeColour, u"−360°"_s},
              {21, kSelectionRelativeColour, u"+360°"_s}},
             {9, 12, 30}},
            // Ring 7's quarter turns from 131 fall halfway between 141 and 142,
            // three quarters between 162 and 163: the clockwise ones are outlined.
            {"an odd ring's halfway",
             131,
             {{131, kSelectionRayColour, {}},
              {141, kSelectionRelativeColour, u"+90°"_s},
              {162, kSelectionRelativeColour, u"+270°"_s}},
             {142, 163}},
        };
    }
};

template <typename Page>
class FigureSelectionTest : public FigurePageTest<Page> {
protected:
    using Selection = SelectionOf<Page>;

    void SetUp() override {
        FigurePageTest<Page>::SetUp();
        if (!this->HasFatalFailure()) Selection::draw(*this->figurePage);
    }

    void clickOn(std::int64_t n) { clickAt(this->shownMiddleOf(n)); }
    void clickAt(QPoint at) { QTest::mouseClick(this->surface, Qt::LeftButton, {}, at); }
    std::optional<std::int64_t> selected() const { return Selection::selected(*this->figurePage); }

    // The colour at the middle of the top edge of a number's frame. Zoomed in,
    // neighbouring cells share their edge pixels; no number above one of the
    // cases is outlined.
    QRgb frameColour(const QImage& shown, std::int64_t n) const {
        const QRect box = Selection::framed(*this->figurePage, n);
        return shown.pixel(box.center().x(), box.top()) | 0xFF000000u;
    }

    // The tooltip of a number naming its turn.
    static QString tipWith(std::int64_t n, const QString& turn) {
        const QString plain = Selection::plainTip(n);
        if (turn.isEmpty() || plain.isEmpty()) return plain + turn;
        return plain + u'\n' + turn;
    }
};

using SelectingPages = testing::Types<RunChartPage, HexagonPage>;
TYPED_TEST_SUITE(FigureSelectionTest, SelectingPages, FigurePageNames);

TYPED_TEST(FigureSelectionTest, AClickOutlinesTheRayAndTheTurnRelativesAndNamesTheirTurns) {
    FigureCanvas* surface = this->surface;
    for (const Selecting& s : TestFixture::Selection::selections()) {
        SCOPED_TRACE(s.what);
        this->clickOn(s.selected);
        ASSERT_EQ(this->selected(), std::optional<std::int64_t>(s.selected));
        for (const bool zoomed : {false, true}) {
            SCOPED_TRACE(zoomed ? "zoomed in" : "as drawn");
            if (zoomed) surface->zoomIn();
            const QImage shown = surface->render();
            for (const Mark& mark : s.marks) {
                EXPECT_EQ(this->frameColour(shown, mark.n), mark.colour) << mark.n;
                EXPECT_EQ(this->hoverNumber(mark.n), this->tipWith(mark.n, mark.turn)) << mark.n;
            }
            // Numbers off the ray and the relatives keep their look and tooltips.
            for (const std::int64_t n : s.plain) {
                EXPECT_NE(this->frameColour(shown, n), kSelectionRayColour) << n;
                EXPECT_NE(this->frameColour(shown, n), kSelectionRelativeColour) << n;
                EXPECT_EQ(this->hoverNumber(n), TestFixture::Selection::plainTip(n)) << n;
            }
        }
        surface->resetView();
        if (s.selected == TestFixture::Selection::selections().front().selected)
            keepShot(surface->grab().toImage(), QString::fromLatin1(TestFixture::Selection::shot));
    }
}

TYPED_TEST(FigureSelectionTest, EscEmptySpaceAndANewFigureEachEndTheSelection) {
    FigureCanvas* surface = this->surface;
    const Selecting s = TestFixture::Selection::selections().front();
    const std::int64_t relative = s.marks.back().n;
    const QImage plain = surface->render();
    const QString tipBefore = this->hoverNumber(relative);

    this->clickOn(s.selected);
    ASSERT_TRUE(this->selected());
    QTest::keyClick(surface, Qt::Key_Escape);
    EXPECT_FALSE(this->selected());
    EXPECT_EQ(surface->render(), plain);
    EXPECT_EQ(this->hoverNumber(relative), tipBefore) << "the tooltip as before";

    this->clickOn(s.selected);
    this->clickAt({2, 2});  // on no number
    EXPECT_FALSE(this->selected());
    EXPECT_EQ(surface->render(), plain);

    this->clickOn(s.selected);
    TestFixture::Selection::drawAgain(*this->figurePage);
    EXPECT_FALSE(this->selected()) << "a new figure starts without a selection";
}

// The capture freezes the frames with the figure; with a line tool chosen a
// click selects nothing.
TYPED_TEST(FigureSelectionTest, TheCaptureKeepsTheFramesAndALineToolClickSelectsNothing) {
    const Selecting s = TestFixture::Selection::selections().front();
    this->clickOn(s.selected);
    const QImage shown = this->surface->render();
    // After the capture the frames are read from the picture's pixels.
    const QRect relative = TestFixture::Selection::framed(*this->figurePage, s.marks.back().n);
    const QRect ray = TestFixture::Selection::framed(*this->figurePage, s.marks[1].n);
    this->figurePage->figurePane()->strokes()->captureChartToPicture();
    const QImage frozen = TestFixture::Figure::picture(*this->figurePage)->image();
    EXPECT_EQ(frozen.copy(relative), shown.copy(relative).convertToFormat(frozen.format()));
    EXPECT_EQ(frozen.pixel(ray.left(), ray.center().y()) | 0xFF000000u, kSelectionRayColour);

    TestFixture::Selection::drawAgain(*this->figurePage);
    this->window.drawingSession().toolMode = drawing::tool::Line;
    this->clickOn(s.selected);
    EXPECT_FALSE(this->selected());
    this->window.drawingSession().toolMode = drawing::tool::None;
}

// Fitted, the cells of 200 rings are below 4 pixels: the ray is painted as a
// line through the cells at its angle, the relatives as small frames.
using RunChartSelectionTest = FigureSelectionTest<RunChartPage>;

TEST_F(RunChartSelectionTest, OnAFittedLargeChartTheRayIsALineThroughItsCells) {
    Figure::drawRings(*figurePage, 200);
    surface->fitView();
    ASSERT_LT(figurePage->chart().cellSize() * surface->view().scale, 4.0);
    const std::int64_t cell = spiralNumberAtOffset({100, 50});  // 22.5° on ring 100
    clickOn(cell);
    ASSERT_EQ(selected(), std::optional<std::int64_t>(cell));
    const QImage shown = surface->render();
    // A line a pixel wide passes within a pixel of the cells' middles.
    const auto rayNear = [&](SpiralOffset offset) {
        const QPoint middle = Selection::framed(*figurePage, spiralNumberAtOffset(offset)).center();
        return pixelNear(shown, middle, kSelectionRayColour);
    };
    for (const SpiralOffset on : {SpiralOffset{40, 20}, SpiralOffset{180, 90}})
        EXPECT_TRUE(rayNear(on)) << on.dx << "," << on.dy;
    EXPECT_FALSE(rayNear({90, 20})) << "off the ray";
    const QRect plus90 = Selection::framed(*figurePage, spiralNumberAtOffset({-50, 100}));
    EXPECT_EQ(shown.pixel(plus90.center() + QPoint(-2, 0)) | 0xFF000000u, kSelectionRelativeColour);
    keepShot(surface->grab().toImage(), u"select-runchart-fitted.png"_s);
}

}  // namespace
