// Zoom and pan of the live figures of 矩阵, 江恩六角形 and 轮中轮, driven
// through the window: the wheel, the middle button, the keys and the menu. One
// suite runs over the three pages; what only one page has follows it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

#include "core/base/Rounding.h"
#include "core/figures/SquareSpiral.h"
#include "core/hexagon/HexagonFigure.h"
#include "core/runchart/RunChart.h"
#include "ui/pages/FigurePages.h"

using namespace Qt::StringLiterals;

namespace {

// Wheel notches at a point (forward is positive).
void turnWheel(QWidget* surface, QPoint at, int notches) {
    // One event carries all the notches: 3 becomes a single angle delta of 360, because Qt counts
    // 120 for one notch of a wheel. The pixel delta stays null, as from a mouse without fine
    // scrolling.
    QWheelEvent event(QPointF(at), QPointF(surface->mapToGlobal(at)), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    // sendEvent delivers at once, so the view has already changed when this returns, and the event
    // may live on the stack.
    QApplication::sendEvent(surface, &event);
}

// Drags with the middle button held.
void middleDrag(QWidget* surface, QPoint from, QPoint to) {
    // `button` is the one whose change caused the event and `held` the state after it. A move
    // therefore has no button of its own, and the release no longer lists the middle one.
    const auto send = [surface](QEvent::Type type, QPoint at, Qt::MouseButton button,
                                Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(surface->mapToGlobal(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(surface, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
    // The drag arrives in two moves. A pan that added the whole way from the press at each of them
    // would overshoot: a drag by (40, 30) would end at (60, 45).
    send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::MiddleButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::MiddleButton);
    send(QEvent::MouseButtonRelease, to, Qt::MiddleButton, Qt::NoButton);
}

// A key with Ctrl, where the focus is, as the user types it.
void ctrlKey(Qt::Key key) {
    // There is a focus widget only while the window is active, hence activate() in SetUp. The
    // fatal assertion leaves just this helper; the calling test runs on with its failure recorded.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, Qt::ControlModifier);
}

// Adds an active window to the page fixture, since ctrlKey() needs a focus widget. The base class
// depends on Page, so the typed tests reach inherited members through `this->`; the TEST_F suites
// below name a concrete page and can do without.
template <typename Page>
class FigureZoomTest : public FigurePageTest<Page> {
protected:
    void SetUp() override {
        FigurePageTest<Page>::SetUp();
        // A failed assertion in the base SetUp returns only from that function, so the failure is
        // checked here before going on.
        if (!this->HasFatalFailure()) this->activate();
    }

    // The tests unpack this by position with a structured binding, so the order of the fields
    // matters.
    struct Hovered {
        QPoint at;
        QString tip;
        QImage before;  // the surface as drawn
    };
    // Draws the figure and hovers the number the tests follow.
    Hovered drawAndHoverNumber() {
        // Drawing comes first: the number's place is read from the figure just drawn, through the
        // view that drawing leaves.
        this->draw();
        const QPoint at = this->shownMiddleOf(FigurePageOf<Page>::number);
        const QString tip = toolTipShownAt(this->surface, at);
        return {at, tip, this->surface->grab().toImage()};
    }
};

using FigurePages = testing::Types<RunChartPage, HexagonPage, WheelPage>;
// Each TYPED_TEST below runs once per page, with the page's name in the test's name.
TYPED_TEST_SUITE(FigureZoomTest, FigurePages, FigurePageNames);

TYPED_TEST(FigureZoomTest, ThePagesMenuHoldsTheZoomActions) {
    // The lookup takes only direct children of the page, so a menu or action of the same name
    // deeper down would not count. `template` is needed because the type of `this->page` depends
    // on the fixture's parameter.
    auto* menu = this->page->template findChild<QMenu*>(u"pageMenu"_s, Qt::FindDirectChildrenOnly);
    ASSERT_NE(menu, nullptr);
    for (const char* name : {"zoomInAction", "zoomOutAction", "fitAction"}) {
        auto* action = this->page->template findChild<QAction*>(QString::fromLatin1(name),
                                                                Qt::FindDirectChildrenOnly);
        ASSERT_NE(action, nullptr) << name;
        // An action can belong to the page without being in its menu, so both are checked.
        EXPECT_TRUE(menu->actions().contains(action)) << name;
    }
}

// Follows one number through three states: zoomed in about it, zoomed far out, and back at 1:1.
// Each notch multiplies the scale by 1.25, so three give 1.953125.
TYPED_TEST(FigureZoomTest, TheWheelZoomsAboutTheCursorAndTheTooltipStaysWithItsNumber) {
    FigureCanvas* surface = this->surface;
    const std::int64_t number = TestFixture::Figure::number;
    const auto [p, tip, before] = this->drawAndHoverNumber();
    ASSERT_FALSE(tip.isEmpty());

    turnWheel(surface, p, 3);
    EXPECT_NEAR(surface->view().scale, std::pow(1.25, 3), 1e-9);
    // The same pixel is asked again, not the number's new place: a zoom about any other point
    // would have moved the number away from p.
    EXPECT_EQ(toolTipShownAt(surface, p), tip) << "the cursor's number stays under it";
    const QImage zoomed = surface->grab().toImage();
    EXPECT_NE(zoomed, before);
    keepShot(zoomed,
             u"zoom-%1.png"_s.arg(QString::fromLatin1(TestFixture::Figure::name).toLower()));

    // Zoomed out until the numbers are too small to read, the tooltip stays.
    turnWheel(surface, p, -12);
    // Nine notches below 1:1 would be about 0.13. The loose bound also holds where a smallest
    // scale stops the zoom earlier.
    EXPECT_LE(surface->view().scale, 0.5);
    EXPECT_EQ(this->hoverNumber(number), tip);

    // The turns so far do not cancel out, so the round trip starts from a reset view. Any
    // remainder left in scale or offset by stepping in and out could shift the painting and break
    // the pixel comparison.
    surface->resetView();
    turnWheel(surface, p, 3);
    turnWheel(surface, p, -3);
    EXPECT_TRUE(surface->view().isIdentity());
    EXPECT_EQ(surface->grab().toImage(), before) << "back at 1:1, pixel for pixel";
}

TYPED_TEST(FigureZoomTest, TheMiddleButtonPansAndTheTooltipFollows) {
    FigureCanvas* surface = this->surface;
    const std::int64_t number = TestFixture::Figure::number;
    const auto [p, tip, before] = this->drawAndHoverNumber();
    ASSERT_FALSE(tip.isEmpty());
    const QPoint by(40, 30);
    middleDrag(surface, p, p + by);
    // From an unmoved view the offset is just the drag, in surface pixels.
    EXPECT_EQ(surface->view().offset, QPointF(by));
    EXPECT_EQ(toolTipShownAt(surface, p + by), tip);
    EXPECT_NE(toolTipShownAt(surface, p), tip);
    EXPECT_NE(surface->grab().toImage(), before);

    // Zoomed in, a drag still moves the figure by just as far.
    turnWheel(surface, p + by, 2);
    // The number's place is measured on the surface before and after. At a scale of 1.5625 a drag
    // that was scaled along with the figure would move it by 78 pixels instead of 50.
    const QPointF shown = surface->view().toSurface(this->middleOf(number));
    middleDrag(surface, p + by, p + by + QPoint(-50, 20));
    EXPECT_EQ(surface->view().toSurface(this->middleOf(number)) - shown, QPointF(-50, 20));
    EXPECT_EQ(this->hoverNumber(number), tip);
}

TYPED_TEST(FigureZoomTest, FitShowsTheWholeFigureAndANewFigureOpensAsDrawn) {
    FigureCanvas* surface = this->surface;
    this->drawWhole();
    const std::int64_t number = TestFixture::Figure::number;
    const QString tip = this->hoverNumber(number);
    // Grabbed before the click below, which can select a number and outline it; the redraw at the
    // end is compared with this picture.
    const QImage designed = surface->grab().toImage();
    // ctrlKey() types wherever the focus is, so the surface is clicked first to have it.
    click(surface);
    ctrlKey(Qt::Key_0);
    // Only a difference from 1 is asked, since the fit shrinks the figure on one page and may
    // enlarge it on another.
    EXPECT_NE(surface->view().scale, 1.0);
    EXPECT_TRUE(
        QRectF(surface->rect()).contains(surface->view().toSurface(surface->figureExtent())));
    EXPECT_EQ(this->hoverNumber(number), tip);
    const QImage fitted = surface->grab().toImage();

    // A fitted scale is seldom a power of 1.25. The steps have to multiply and divide the current
    // scale, as 0.7 to 0.875 and back; snapping to fixed scales would not return to the fitted
    // picture.
    ctrlKey(Qt::Key_Equal);
    ctrlKey(Qt::Key_Minus);
    EXPECT_EQ(surface->grab().toImage(), fitted) << "a step in and out comes back";

    this->drawWhole();
    EXPECT_TRUE(surface->view().isIdentity());
    EXPECT_EQ(surface->grab().toImage(), designed);
}

TYPED_TEST(FigureZoomTest, TheCaptureCopiesTheZoomedViewAndANewFigureStartsAtOneToOne) {
    FigureCanvas* surface = this->surface;
    FigureCanvas* picture = TestFixture::Figure::picture(*this->figurePage);
    this->draw();
    const QImage designed = surface->render();
    // Four notches and a drag by (-20, 30) leave both scale and offset changed, so a capture that
    // ignored either would differ.
    turnWheel(surface, this->shownMiddleOf(TestFixture::Figure::number), 4);
    middleDrag(surface, {100, 100}, {80, 130});
    const QImage zoomed = surface->render();
    // Ties render() to what the widget shows, so the capture can be compared with the rendered
    // image.
    EXPECT_EQ(surface->grab().toImage(), zoomed);

    click(
        control<QToolButton>(this->window, QString::fromLatin1(TestFixture::Figure::captureTool)));
    ASSERT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->image().copy(picture->rect()), zoomed);

    this->draw();
    EXPECT_TRUE(surface->view().isIdentity());
    EXPECT_EQ(surface->render(), designed);
}

// The run chart ---------------------------------------------------------------

using RunChartZoomTest = FigureZoomTest<RunChartPage>;

TEST_F(RunChartZoomTest, AZoomedCellCoversItsNeighboursPlace) {
    draw();  // cells of 20 pixels
    const QPoint p = shownMiddleOf(13);
    const QPoint q = p + QPoint(15, 8);  // in cell 30, right of 13
    EXPECT_EQ(toolTipShownAt(surface, p), u"第13格：13"_s);
    EXPECT_EQ(toolTipShownAt(surface, q), u"第30格：30"_s);
    // At 1:1 a cell reaches 10 pixels from its middle, so q, 15 to the right, is in the next one.
    // At 1.953 it reaches 19.5, and q lies only 7.7 figure pixels from the middle of 13. The pixel
    // read 6 below q is at (7.7, 7.2), still inside.
    turnWheel(surface, p, 3);
    EXPECT_EQ(toolTipShownAt(surface, q), u"第13格：13"_s) << "cell 13 now reaches q";
    // Cell 13 lies on the diagonal: pink now covers its enlarged square round q.
    EXPECT_EQ(surface->grab().toImage().pixel(q + QPoint(0, 6)) | 0xFF000000u,
              tColorRgb(kRunChartStarCellColour));
}

TEST_F(RunChartZoomTest, APanMovesTheCellsPixelForPixel) {
    draw();
    const QPoint p = shownMiddleOf(13);
    const QImage before = surface->grab().toImage();
    // At 1:1 figure coordinates are surface pixels, so the centre cell's rectangle can cut both
    // images. A pan by whole pixels needs no resampling, which allows an exact comparison.
    middleDrag(surface, p, p + QPoint(40, 30));
    // The centre cell's red text went along.
    const QRect centre = QRectF(middleOf(1) - QPointF(10, 10), QSizeF(20, 20)).toRect();
    EXPECT_EQ(surface->grab().toImage().copy(centre.translated(40, 30)), before.copy(centre));
}

TEST_F(RunChartZoomTest, FitShowsTheCornerCellsOfTheLastRing) {
    Figure::drawRings(*figurePage, 40);
    click(surface);
    ctrlKey(Qt::Key_0);
    EXPECT_LT(surface->view().scale, 1.0);
    // The centre counts as ring 0, so 40 rings reach offset 39. They make 79 cells a side, and the
    // corner {39, -39} holds the last number, 79² = 6241.
    const std::int64_t last = 39;
    for (const SpiralOffset corner : {SpiralOffset{last, last}, SpiralOffset{-last, last},
                                      SpiralOffset{-last, -last}, SpiralOffset{last, -last}}) {
        const std::int64_t n = spiralNumberAtOffset(corner);
        const QPoint at = shownMiddleOf(n);
        EXPECT_TRUE(surface->rect().contains(at)) << corner.dx << "," << corner.dy;
        EXPECT_EQ(toolTipShownAt(surface, at), QStringLiteral("第%1格：%1").arg(n))
            << corner.dx << "," << corner.dy;
    }
}

TEST_F(RunChartZoomTest, FitShowsAllOfThreeHundredThousandRingsWithTheirAxes) {
    // This makes 599999 cells a side and numbers up to about 3.6e11, beyond 32 bits, hence the
    // 64-bit arithmetic below.
    Figure::drawRings(*figurePage, 300000);
    click(surface);
    ctrlKey(Qt::Key_0);
    const QImage shown = surface->grab().toImage();
    keepShot(shown, u"fit-runchart.png"_s);
    const QRgb pink = tColorRgb(kRunChartStarCellColour);
    const QRgb yellow = tColorRgb(colors::clYellow);
    // Pink and yellow both count, within 2 pixels, because a cell is far smaller than a pixel here
    // and its exact pixel is a matter of rounding.
    const auto starNear = [&](QPoint at) {
        return pixelNear(
            shown, at,
            [&](QRgb p) {
                // The alpha byte is forced to opaque so that only the colour is compared.
                const QRgb c = p | 0xFF000000u;
                return c == pink || c == yellow;
            },
            2);
    };
    const std::int64_t last = 299999;
    // The width of one cell on the surface, a small fraction of a pixel; it sets the tolerance for
    // the rings below.
    const double cellPixels = figurePage->chart().cellSize() * surface->view().scale;
    const auto shownCell = [&](SpiralOffset offset) {
        return shownAt(QRectF(figurePage->chart().cellRectAt(offset)).center());
    };
    // Offsets count dy upwards, pixels count y downwards. For {last, last} the inward step
    // therefore goes one pixel left and one down.
    for (const SpiralOffset corner : {SpiralOffset{last, last}, SpiralOffset{-last, last},
                                      SpiralOffset{-last, -last}, SpiralOffset{last, -last}}) {
        const QPoint at = shownCell(corner);
        EXPECT_TRUE(surface->rect().contains(at));
        EXPECT_TRUE(starNear(at)) << "the diagonal reaches the corner " << corner.dx;
        // One pixel inwards the tooltip names a cell of the outermost rings.
        const QPoint inwards = at - QPoint(corner.dx > 0 ? 1 : -1, corner.dy > 0 ? -1 : 1);
        const QString tip = toolTipShownAt(surface, inwards);
        ASSERT_TRUE(tip.startsWith(u"第"_s)) << tip.toStdString();
        // The digits stand between the first character and 格: in 第13格：13 that sign is at index 3,
        // so two characters are taken from index 1.
        const std::int64_t n = tip.mid(1, tip.indexOf(u'格') - 1).toLongLong();
        // Three pixels' worth of cells are allowed: were a cell 0.001 pixels wide, any ring from
        // 296999 outwards would pass.
        EXPECT_GE(spiralRing(n), last - std::int64_t(3 / cellPixels)) << n;
    }
    // The axes cross the whole chart at least a pixel wide.
    const QPoint middle = shownCell({0, 0});
    const QPoint top = shownCell({0, last});
    // Walks the upper half of the vertical axis at every seventh pixel, keeping 3 pixels clear of
    // both ends.
    for (int y = top.y() + 3; y < middle.y() - 3; y += 7)
        EXPECT_TRUE(starNear({middle.x(), y})) << y;
}

TEST_F(RunChartZoomTest, TheKeysZoomAboutTheMiddleButLeaveATextFieldItsKeys) {
    draw();
    click(surface);
    ctrlKey(Qt::Key_Equal);
    EXPECT_DOUBLE_EQ(surface->view().scale, 1.25);
    const QPointF middle = QRectF(surface->rect()).center();
    // The view was 1:1 before, so the figure point under the middle had the same coordinates. It
    // keeps them only if the middle is the fixed point of the zoom.
    EXPECT_NEAR(surface->view().toFigure(middle).x(), middle.x(), 1e-9) << "about the middle";
    // Ctrl with plus zooms in just as Ctrl with equals does, and the second step multiplies the
    // first.
    ctrlKey(Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(surface->view().scale, 1.25 * 1.25);
    ctrlKey(Qt::Key_Minus);
    ctrlKey(Qt::Key_Minus);
    EXPECT_TRUE(surface->view().isIdentity());
    ctrlKey(Qt::Key_0);
    const FigureView fitted = surface->view();
    EXPECT_GT(fitted.scale, 1.0) << "a small chart grows to fill the box";

    // In a spin field the keys are the field's.
    setSpin(u"se8"_s, 7);
    ctrlKey(Qt::Key_Minus);
    ctrlKey(Qt::Key_0);
    EXPECT_EQ(surface->view(), fitted);
    EXPECT_EQ(named<SpinEdit>(u"se8"_s)->text(), u"7"_s);
}

// A new chart that does not fit its surface opens fitted; one that fits opens
// as drawn.
TEST_F(RunChartZoomTest, ANewTimeChartThatDoesNotFitOpensFitted) {
    // The rows lie on both sides of the limit: 5 rings fit the surface at 1:1, 9 and 12 do not.
    const struct {
        int rings;
        bool fits;
    } rows[] = {{5, true}, {9, false}, {12, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rings);
        setSpin(figurePage->se5, row.rings);
        click(figurePage->btn28);
        // Makes sure the chart took the ring count from the field before its view is judged.
        ASSERT_EQ(figurePage->chart().rings(), row.rings);
        const QRectF shown = surface->view().toSurface(surface->figureExtent());
        EXPECT_TRUE(QRectF(surface->rect()).contains(shown));
        EXPECT_EQ(surface->view().isIdentity(), row.fits);
        if (row.rings == 9) keepShot(surface->grab().toImage(), u"runchart-time-9-rings.png"_s);
    }
}

// The hexagon -----------------------------------------------------------------

using HexagonZoomTest = FigureZoomTest<HexagonPage>;

TEST_F(HexagonZoomTest, FitShowsTheWholeThirtyRingFigureWithItsLines) {
    setSpin(figurePage->se1, 30);
    click(figurePage->btn19);
    click(surface);
    ctrlKey(Qt::Key_0);
    const QImage fitted = surface->grab().toImage();
    keepShot(fitted, u"fit-hexagon.png"_s);

    // Every number lies inside the box.
    for (const FigureLabel& label : surface->labels())
        ASSERT_TRUE(surface->rect().contains(
            surface->view().toSurface(QRectF(labelRect(label))).toAlignedRect()))
            << label.text.toStdString();
    // The outermost ring, far outside the box at 1:1, is drawn at fit.
    const hexagon::HexagonFigure figure =
        hexagon::hexagonFigure(hexagon::Variant::Study, 30, figureCentre(surface->size()));
    // The shapes count from 0, so index 29 is the outermost of the 30 rings. The figure is
    // computed again here around the surface's centre, giving corners in figure coordinates.
    const QPolygon outer = figure.shapes[29].points;
    int drawn = 0;
    for (const QPoint& corner : outer) {
        // Half a pixel is added to aim at the middle of the corner's pixel before the view scales
        // it.
        const QPoint at = shownAt(QPointF(corner) + QPointF(0.5, 0.5));
        // Counts the corners with something other than white close by; the sum must reach the
        // number of corners, so one missing corner fails.
        drawn += pixelNear(fitted, at, [](QRgb p) { return (p | 0xFF000000u) != 0xFFFFFFFFu; });
    }
    EXPECT_EQ(drawn, outer.size());
}

// The wheel -------------------------------------------------------------------

using WheelZoomTest = FigureZoomTest<WheelPage>;

TEST_F(WheelZoomTest, FittedTheLastNumberKeepsItsTooltip) {
    draw();
    click(surface);
    ctrlKey(Qt::Key_0);
    // The wheel was drawn with 2023 in its field, and 2023 + 24 = 2047.
    EXPECT_EQ(hoverNumber(24), u"2047"_s);
}

TEST_F(WheelZoomTest, ATwoClickLineJoinsThePointsClickedOnAZoomedWheel) {
    Figure::drawWheels(*figurePage, 2);
    turnWheel(surface, {200, 150}, 4);
    control<QAction>(window, u"N8"_s)->trigger();  // "划线"
    const QPoint from(120, 100);
    const QPoint to(320, 260);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, to);
    const QImage shown = surface->grab().toImage();
    const QRgb red = tColorRgb(colors::clRed);
    // Samples along the line away from its ends: (140, 116), (220, 180) and (300, 244).
    for (const double t : {0.1, 0.5, 0.9}) {
        const QPoint at = (QPointF(from) + (QPointF(to) - QPointF(from)) * t).toPoint();
        EXPECT_TRUE(pixelNear(shown, at, red)) << t;
    }
    // Back at 1:1 the line lies on the wheel points that were clicked.
    const FigureView zoomed = surface->view();
    surface->resetView();
    const QImage designed = surface->grab().toImage();
    const QPointF middle = zoomed.toFigure((QPointF(from) + QPointF(to)) / 2);
    EXPECT_TRUE(pixelNear(designed, middle.toPoint(), red));
}

// Numbers of the wheel's crowded first ring: a fitted wheel leaves out the
// ones that would overlap; zooming in keeps the text's size while the wheel
// grows, so they come apart and all are painted.
TEST_F(WheelZoomTest, CrowdedNumbersNeverOverlapAndComeApartWhenZoomedIn) {
    // Takes each pair once. Rectangles that merely touch do not intersect in Qt, so texts may
    // stand edge to edge.
    const auto overlapping = [](const std::vector<FigureCanvas::PaintedLabel>& painted) {
        int pairs = 0;
        for (std::size_t i = 0; i < painted.size(); ++i)
            for (std::size_t j = i + 1; j < painted.size(); ++j)
                pairs += painted[i].text.intersects(painted[j].text);
        return pairs;
    };
    const auto firstRingPainted = [this] {
        int count = 0;
        for (const FigureCanvas::PaintedLabel& painted : surface->paintedLabels()) {
            // Texts left out are missing from the painted list, so a text's position there is not
            // its label's; `index` leads back to the label.
            const int number = surface->labels()[painted.index].number;
            count += number >= 1 && number <= 24 && QRectF(surface->rect()).contains(painted.text);
        }
        return count;
    };
    for (const int wheels : {3, 12, 30}) {
        SCOPED_TRACE(wheels);
        Figure::drawWheels(*figurePage, wheels);
        click(surface);
        ctrlKey(Qt::Key_0);
        const std::vector<FigureCanvas::PaintedLabel> fitted = surface->paintedLabels();
        // Thirty wheels fitted have texts too small to read: none is painted.
        EXPECT_EQ(fitted.empty(), wheels == 30);
        EXPECT_EQ(overlapping(fitted), 0);
        keepShot(surface->grab().toImage(),
                 wheels == 30 ? u"wheel-30-fitted.png"_s : u"wheel-fitted.png"_s);

        // The texts of 1:1 keep their height through a zoom in.
        const auto heightOfNumberOne = [this] {
            // Gives 0 when number 1 is not painted, which the check on heightAsDrawn turns into a
            // failure.
            for (const FigureCanvas::PaintedLabel& painted : surface->paintedLabels())
                if (surface->labels()[painted.index].number == 1) return painted.text.height();
            return 0.0;
        };
        // The height to compare with is that of 1:1, so the fit has to be undone before it is
        // measured.
        surface->resetView();
        const double heightAsDrawn = heightOfNumberOne();
        ASSERT_GT(heightAsDrawn, 0.0);
        // Of 24 numbers around the ring, 1 and 13 are half a turn apart, so the middle of the box
        // around both is the wheel's centre.
        const QPointF centre = QRectF(labelRect(*findLabel(surface->labels(), 1)))
                                   .united(QRectF(labelRect(*findLabel(surface->labels(), 13))))
                                   .center();
        // A figure point f is shown at 4f + offset, and this offset puts the wheel's centre in the
        // middle of the surface. With the middle at (243, 204) and the centre at (250, 200), it is
        // (-757, -596).
        surface->setView(
            {.scale = 4.0, .offset = QPointF(surface->rect().center()) - centre * 4.0});
        const std::vector<FigureCanvas::PaintedLabel> zoomed = surface->paintedLabels();
        EXPECT_EQ(overlapping(zoomed), 0);
        EXPECT_EQ(firstRingPainted(), 24) << "zoomed in, the first ring has room for all";
        EXPECT_DOUBLE_EQ(heightOfNumberOne(), heightAsDrawn);
        if (wheels == 30) keepShot(surface->grab().toImage(), u"wheel-30-zoomed.png"_s);
    }
}

// 全屏显示 shows the figure centred as a fit does; 正常显示 brings the window
// back where it stood.
TEST_F(WheelZoomTest, AMaximisedWindowCentresTheFigureAndTheNormalOneStandsWhereItWas) {
    window.move(40, 30);
    // Read back after the move, so the comparison holds even if the platform put the window
    // elsewhere.
    const QPoint place = window.pos();
    Figure::drawWheels(*figurePage, 4);
    window.N4Click();
    // Maximising may take effect later than the call, so the test waits for the state and then
    // lets pending resizes run.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.isMaximized(); }));
    QTest::qWait(20);
    const QRectF shown = surface->view().toSurface(surface->figureExtent());
    // 487 is the surface's width in the normal window; a larger one shows that the surface grew
    // with the window.
    EXPECT_GT(surface->width(), 487);
    EXPECT_NEAR(shown.center().x(), QRectF(surface->rect()).center().x(), 1.0);
    EXPECT_NEAR(shown.center().y(), QRectF(surface->rect()).center().y(), 1.0);
    keepShot(window.grab().toImage(), u"wheel-maximised.png"_s);

    window.N2Click();
    QTest::qWait(20);
    EXPECT_EQ(window.pos(), place);
    // The surface must return to its exact normal size, and the figure must still fit in the
    // smaller box.
    EXPECT_EQ(surface->size(), QSize(487, 409));
    EXPECT_TRUE(
        QRectF(surface->rect()).contains(surface->view().toSurface(surface->figureExtent())));
}

}  // namespace
