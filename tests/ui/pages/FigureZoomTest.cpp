// Zoom and pan of the live figures of 矩阵, 江恩六角形 and 轮中轮, driven
// through the window: the wheel, the middle button, the keys and the menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "core/base/Rounding.h"
#include "core/figures/SquareSpiral.h"
#include "core/hexagon/HexagonFigure.h"
#include "core/runchart/RunChart.h"
#include "support/PageTest.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/FigurePane.h"
#include "ui/controls/SpinEdit.h"
#include "ui/pages/HexagonPage.h"
#include "ui/pages/RunChartPage.h"
#include "ui/pages/WheelPage.h"

using namespace Qt::StringLiterals;

namespace {

// Screenshots for a look by eye, when asked for.
void keepShot(const QImage& image, const char* name) {
    const QString folder = qEnvironmentVariable("XUANSHUCE_SHOTS");
    if (!folder.isEmpty()) image.save(folder + u'/' + QString::fromLatin1(name));
}

class FigureZoomTest : public PageTest {
protected:
    // Keys reach the focus of the active window only.
    void activate() {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void setSpin(const QString& name, int value) {
        SpinEdit* spin = named<SpinEdit>(name);
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(value));
    }

    static QString hover(QWidget* surface, QPoint point) { return toolTipShownAt(surface, point); }

    // Lets a worker's timer fire now, so the labels get their tooltips.
    static void runWorker(QTimer* timer) {
        ASSERT_TRUE(timer->isActive());
        const int interval = timer->interval();
        timer->setInterval(0);
        EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }));
        timer->setInterval(interval);
    }

    // The middle of the label of a number, in figure coordinates.
    QPointF labelMiddle(int number) const {
        const FigureLabel* label = findLabel(surface->labels(), number);
        return label ? QRectF(labelRect(*label)).center() : QPointF();
    }

    FigureCanvas* surface = nullptr;

    // Wheel notches at a point (forward is positive).
    static void turnWheel(QWidget* surface, QPoint at, int notches) {
        QWheelEvent event(QPointF(at), QPointF(surface->mapToGlobal(at)), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(surface, &event);
    }

    // Drags with the middle button held.
    static void middleDrag(QWidget* surface, QPoint from, QPoint to) {
        const auto send = [surface](QEvent::Type type, QPoint at, Qt::MouseButton button,
                                    Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(at), QPointF(surface->mapToGlobal(at)), button, held,
                              Qt::NoModifier);
            QApplication::sendEvent(surface, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::MiddleButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::MiddleButton);
        send(QEvent::MouseButtonRelease, to, Qt::MiddleButton, Qt::NoButton);
    }

    // A key with Ctrl, where the focus is, as the user types it.
    void ctrlKey(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, Qt::ControlModifier);
    }

    // The surface point showing a figure point.
    static QPoint shownAt(const FigureCanvas* surface, QPointF figure) {
        const QPointF at = surface->view().toSurface(figure);
        return {int(std::floor(at.x())), int(std::floor(at.y()))};
    }

    // The zoom actions of the page in front, in its context menu.
    void expectZoomActions() {
        auto* menu = page->findChild<QMenu*>(u"pageMenu"_s, Qt::FindDirectChildrenOnly);
        ASSERT_NE(menu, nullptr);
        for (const char* name : {"zoomInAction", "zoomOutAction", "fitAction"}) {
            auto* action =
                page->findChild<QAction*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
            ASSERT_NE(action, nullptr) << name;
            EXPECT_TRUE(menu->actions().contains(action)) << name;
        }
    }
};

// The run chart ---------------------------------------------------------------

class RunChartZoomTest : public FigureZoomTest {
protected:
    void SetUp() override {
        showPage(u"矩阵"_s);
        runChart = qobject_cast<RunChartPage*>(page);
        activate();
        ASSERT_NE(runChart, nullptr);
        surface = runChart->pb3;
    }

    void draw(int rings) {
        setSpin(u"se5"_s, rings);
        click(runChart->btn29);
        ASSERT_EQ(runChart->chart().rings(), rings);
    }

    // The middle of cell n on pb3 as the figure was drawn (1:1).
    QPointF cellMiddle(std::int64_t n) const {
        return QRectF(runChart->chart().cellRect(n)).center();
    }
    QPointF cellMiddleAt(SpiralOffset offset) const {
        return QRectF(runChart->chart().cellRectAt(offset)).center();
    }

    RunChartPage* runChart = nullptr;
};

TEST_F(RunChartZoomTest, TheWheelZoomsAboutTheCursorAndTooltipsNameTheCellUnderIt) {
    expectZoomActions();
    draw(5);  // cells of 20 pixels
    const QPoint p = cellMiddle(13).toPoint();
    const QPoint q = p + QPoint(15, 8);  // in cell 30, right of 13
    EXPECT_EQ(hover(surface, p), u"第13格：13"_s);
    EXPECT_EQ(hover(surface, q), u"第30格：30"_s);
    const QImage before = surface->grab().toImage();

    turnWheel(surface, p, 3);
    EXPECT_NEAR(surface->view().scale, std::pow(1.25, 3), 1e-9);
    EXPECT_EQ(hover(surface, p), u"第13格：13"_s) << "the cursor's cell stays under it";
    EXPECT_EQ(hover(surface, q), u"第13格：13"_s) << "cell 13 now reaches q";
    const QImage zoomed = surface->grab().toImage();
    EXPECT_NE(zoomed, before);
    // Cell 13 lies on the diagonal: pink now covers its enlarged square round q.
    EXPECT_EQ(zoomed.pixel(q + QPoint(0, 6)) | 0xFF000000u, tColorRgb(kRunChartStarCellColour));
    keepShot(zoomed, "zoom-runchart.png");

    turnWheel(surface, p, -3);
    EXPECT_TRUE(surface->view().isIdentity());
    EXPECT_EQ(surface->grab().toImage(), before) << "back at 1:1, pixel for pixel";
}

TEST_F(RunChartZoomTest, TheMiddleButtonPansAndTooltipsFollow) {
    draw(5);
    const QPoint p = cellMiddle(13).toPoint();
    const QImage before = surface->grab().toImage();
    middleDrag(surface, p, p + QPoint(40, 30));
    EXPECT_EQ(surface->view().offset, QPointF(40, 30));
    EXPECT_EQ(hover(surface, p + QPoint(40, 30)), u"第13格：13"_s);
    EXPECT_NE(hover(surface, p), u"第13格：13"_s);
    // The cells moved with the mouse: the centre cell's red text went along.
    const QImage panned = surface->grab().toImage();
    const QRect centre = QRectF(cellMiddle(1) - QPointF(10, 10), QSizeF(20, 20)).toRect();
    EXPECT_EQ(panned.copy(centre.translated(40, 30)), before.copy(centre));
}

TEST_F(RunChartZoomTest, FitShowsTheCornerCellsOfTheLastRing) {
    draw(40);
    click(surface);
    ctrlKey(Qt::Key_0);
    EXPECT_LT(surface->view().scale, 1.0);
    const std::int64_t last = 39;
    for (const SpiralOffset corner : {SpiralOffset{last, last}, SpiralOffset{-last, last},
                                      SpiralOffset{-last, -last}, SpiralOffset{last, -last}}) {
        const QPoint at = shownAt(surface, cellMiddleAt(corner));
        EXPECT_TRUE(surface->rect().contains(at)) << corner.dx << "," << corner.dy;
        EXPECT_EQ(hover(surface, at),
                  QStringLiteral("第%1格：%1").arg(spiralNumberAtOffset(corner)))
            << corner.dx << "," << corner.dy;
    }
}

TEST_F(RunChartZoomTest, FitShowsAllOfThreeHundredThousandRingsWithTheirAxes) {
    draw(300000);
    click(surface);
    ctrlKey(Qt::Key_0);
    const QImage shown = surface->grab().toImage();
    keepShot(shown, "fit-runchart.png");
    const QRgb pink = tColorRgb(kRunChartStarCellColour);
    const QRgb yellow = tColorRgb(colors::clYellow);
    const auto starNear = [&](QPoint at) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p = at + QPoint(dx, dy);
                if (!shown.rect().contains(p)) continue;
                const QRgb c = shown.pixel(p) | 0xFF000000u;
                if (c == pink || c == yellow) return true;
            }
        return false;
    };
    const std::int64_t last = 299999;
    const double cellPixels = runChart->chart().cellSize() * surface->view().scale;
    for (const SpiralOffset corner : {SpiralOffset{last, last}, SpiralOffset{-last, last},
                                      SpiralOffset{-last, -last}, SpiralOffset{last, -last}}) {
        const QPoint at = shownAt(surface, cellMiddleAt(corner));
        EXPECT_TRUE(surface->rect().contains(at));
        EXPECT_TRUE(starNear(at)) << "the diagonal reaches the corner " << corner.dx;
        // One pixel inwards the tooltip names a cell of the outermost rings.
        const QPoint inwards = at - QPoint(corner.dx > 0 ? 1 : -1, corner.dy > 0 ? -1 : 1);
        const QString tip = hover(surface, inwards);
        ASSERT_TRUE(tip.startsWith(u"第"_s)) << tip.toStdString();
        const std::int64_t n = tip.mid(1, tip.indexOf(u'格') - 1).toLongLong();
        EXPECT_GE(spiralRing(n), last - std::int64_t(3 / cellPixels)) << n;
    }
    // The axes cross the whole chart at least a pixel wide.
    const QPoint middle = shownAt(surface, cellMiddleAt({0, 0}));
    const QPoint top = shownAt(surface, cellMiddleAt({0, last}));
    for (int y = top.y() + 3; y < middle.y() - 3; y += 7)
        EXPECT_TRUE(starNear({middle.x(), y})) << y;
}

TEST_F(RunChartZoomTest, TheKeysZoomAboutTheMiddleButLeaveATextFieldItsKeys) {
    draw(5);
    click(surface);
    ctrlKey(Qt::Key_Equal);
    EXPECT_DOUBLE_EQ(surface->view().scale, 1.25);
    const QPointF middle = QRectF(surface->rect()).center();
    EXPECT_NEAR(surface->view().toFigure(middle).x(), middle.x(), 1e-9) << "about the middle";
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

TEST_F(RunChartZoomTest, TheCaptureCopiesTheZoomedViewAndANewChartStartsAtOneToOne) {
    draw(5);
    const QImage designed = surface->render();
    turnWheel(surface, cellMiddle(9).toPoint(), 4);
    middleDrag(surface, {100, 100}, {80, 130});
    const QImage zoomed = surface->render();
    EXPECT_EQ(surface->grab().toImage(), zoomed);

    click(control<QToolButton>(window, u"Line26"_s));  // the first line tool captures
    ASSERT_TRUE(runChart->img6->isVisible());
    EXPECT_EQ(runChart->img6->image().copy(runChart->img6->rect()), zoomed);

    click(runChart->btn29);
    EXPECT_TRUE(surface->view().isIdentity());
    EXPECT_EQ(surface->render(), designed);
}

// A new chart that does not fit its surface opens fitted; one that fits opens
// as drawn.
TEST_F(RunChartZoomTest, ANewTimeChartThatDoesNotFitOpensFitted) {
    const struct {
        int rings;
        bool fits;
    } rows[] = {{5, true}, {9, false}, {12, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rings);
        setSpin(u"se5"_s, row.rings);
        click(runChart->btn28);
        ASSERT_EQ(runChart->chart().rings(), row.rings);
        const QRectF shown = surface->view().toSurface(surface->figureExtent());
        EXPECT_TRUE(QRectF(surface->rect()).contains(shown));
        EXPECT_EQ(surface->view().isIdentity(), row.fits);
        if (row.rings == 9) keepShot(surface->grab().toImage(), "runchart-time-9-rings.png");
    }
}

// The hexagon -----------------------------------------------------------------

class HexagonZoomTest : public FigureZoomTest {
protected:
    void SetUp() override {
        showPage(u"江恩六角形"_s);
        hexagonPage = qobject_cast<HexagonPage*>(page);
        activate();
        ASSERT_NE(hexagonPage, nullptr);
        surface = hexagonPage->pb1;
    }

    // The time-price figure with its tooltips.
    void drawTimePrice(int rings) {
        setSpin(u"se3"_s, rings);
        setSpin(u"se4"_s, 100);
        click(hexagonPage->btn21);
        runWorker(hexagonPage->tmr4);
    }

    HexagonPage* hexagonPage = nullptr;
};

TEST_F(HexagonZoomTest, WheelAndPanKeepTheTooltipOfTheNumberUnderTheMouse) {
    expectZoomActions();
    drawTimePrice(8);
    const QPoint p = labelMiddle(6).toPoint();
    const QString six = hover(surface, p);
    ASSERT_FALSE(six.isEmpty());
    const QImage before = surface->grab().toImage();

    turnWheel(surface, p, 2);
    EXPECT_EQ(hover(surface, p), six);
    const QImage zoomed = surface->grab().toImage();
    EXPECT_NE(zoomed, before);
    keepShot(zoomed, "zoom-hexagon.png");
    const QPointF shown = surface->view().toSurface(labelMiddle(6));
    middleDrag(surface, p, p + QPoint(-50, 20));
    EXPECT_EQ(surface->view().toSurface(labelMiddle(6)) - shown, QPointF(-50, 20));
    EXPECT_EQ(hover(surface, shownAt(surface, labelMiddle(6))), six);

    // Zoomed out until the numbers are too small to read: the tooltip stays.
    turnWheel(surface, p, -12);
    EXPECT_LT(surface->view().scale, 0.5);
    EXPECT_EQ(hover(surface, shownAt(surface, labelMiddle(6))), six);
}

TEST_F(HexagonZoomTest, FitShowsTheWholeThirtyRingFigureWithItsLines) {
    setSpin(u"se1"_s, 30);
    click(hexagonPage->btn19);
    const QImage designed = surface->grab().toImage();
    click(surface);
    ctrlKey(Qt::Key_0);
    const QImage fitted = surface->grab().toImage();
    keepShot(fitted, "fit-hexagon.png");

    // Every number lies inside the box.
    for (const FigureLabel& label : surface->labels())
        ASSERT_TRUE(surface->rect().contains(
            surface->view().toSurface(QRectF(labelRect(label))).toAlignedRect()))
            << label.text.toStdString();
    // The outermost ring, far outside the box at 1:1, is drawn at fit.
    const hexagon::HexagonFigure figure =
        hexagon::hexagonFigure(hexagon::Variant::Study, 30, figureCentre(surface->size()));
    const QPolygon outer = figure.shapes[29].points;
    int drawn = 0;
    for (const QPoint& corner : outer) {
        const QPoint at = shownAt(surface, QPointF(corner) + QPointF(0.5, 0.5));
        bool inked = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (fitted.rect().contains(at + QPoint(dx, dy)))
                    inked =
                        inked || (fitted.pixel(at + QPoint(dx, dy)) | 0xFF000000u) != 0xFFFFFFFFu;
        drawn += inked;
    }
    EXPECT_EQ(drawn, outer.size());

    ctrlKey(Qt::Key_Equal);
    ctrlKey(Qt::Key_Minus);
    EXPECT_EQ(surface->grab().toImage(), fitted);

    // A new figure is drawn at 1:1 again, as it always was.
    click(hexagonPage->btn19);
    EXPECT_TRUE(surface->view().isIdentity());
    EXPECT_EQ(surface->grab().toImage(), designed);
}

TEST_F(HexagonZoomTest, TheCaptureCopiesTheZoomedFigure) {
    drawTimePrice(3);
    click(surface);
    ctrlKey(Qt::Key_Equal);
    ctrlKey(Qt::Key_Equal);
    const QImage zoomed = surface->render();
    EXPECT_EQ(surface->grab().toImage(), zoomed);
    click(control<QToolButton>(window, u"Line9"_s));
    ASSERT_TRUE(hexagonPage->img4->isVisible());
    EXPECT_EQ(hexagonPage->img4->image().copy(hexagonPage->img4->rect()), zoomed);
}

// The wheel -------------------------------------------------------------------

class WheelZoomTest : public FigureZoomTest {
protected:
    void SetUp() override {
        showPage(u"轮中轮"_s);
        wheelPage = qobject_cast<WheelPage*>(page);
        activate();
        ASSERT_NE(wheelPage, nullptr);
        surface = wheelPage->pb2;
    }

    void draw(int wheels) {
        setSpin(u"se6"_s, wheels);
        setSpin(u"se7"_s, 2023);
        click(wheelPage->btn26);
        runWorker(wheelPage->tmr5);
    }

    WheelPage* wheelPage = nullptr;
};

TEST_F(WheelZoomTest, WheelPanKeysAndFitKeepTheTooltipsAndANewWheelStartsAtOneToOne) {
    expectZoomActions();
    draw(1);
    const QImage designed = surface->grab().toImage();
    const QPoint p = labelMiddle(10).toPoint();
    EXPECT_EQ(hover(surface, p), u"2033"_s);

    turnWheel(surface, p, 3);
    EXPECT_EQ(hover(surface, p), u"2033"_s);
    middleDrag(surface, p, p + QPoint(30, -40));
    EXPECT_EQ(hover(surface, p + QPoint(30, -40)), u"2033"_s);
    EXPECT_NE(surface->grab().toImage(), designed);

    click(surface);
    ctrlKey(Qt::Key_0);
    for (const FigureLabel& label : surface->labels())
        EXPECT_TRUE(surface->rect().contains(
            surface->view().toSurface(QRectF(labelRect(label))).toAlignedRect()));
    EXPECT_EQ(hover(surface, shownAt(surface, labelMiddle(24))), u"2047"_s);

    draw(1);
    EXPECT_TRUE(surface->view().isIdentity());
    EXPECT_EQ(surface->grab().toImage(), designed);
}

TEST_F(WheelZoomTest, ATwoClickLineJoinsThePointsClickedOnAZoomedWheel) {
    draw(2);
    turnWheel(surface, {200, 150}, 4);
    control<QAction>(window, u"N8"_s)->trigger();  // "划线"
    const QPoint from(120, 100);
    const QPoint to(320, 260);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, to);
    const QImage shown = surface->grab().toImage();
    const QRgb red = tColorRgb(colors::clRed);
    for (const double t : {0.1, 0.5, 0.9}) {
        const QPoint at = (QPointF(from) + (QPointF(to) - QPointF(from)) * t).toPoint();
        bool onLine = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                onLine = onLine || (shown.pixel(at + QPoint(dx, dy)) | 0xFF000000u) == red;
        EXPECT_TRUE(onLine) << t;
    }
    // Back at 1:1 the line lies on the wheel points that were clicked.
    const FigureView zoomed = surface->view();
    surface->resetView();
    const QImage designed = surface->grab().toImage();
    const QPointF middle = zoomed.toFigure((QPointF(from) + QPointF(to)) / 2);
    bool kept = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            kept = kept || (designed.pixel(middle.toPoint() + QPoint(dx, dy)) | 0xFF000000u) == red;
    EXPECT_TRUE(kept);
}

// Numbers of the wheel's crowded first ring: a fitted wheel leaves out the
// ones that would overlap; zooming in keeps the text's size while the wheel
// grows, so they come apart and all are painted.
TEST_F(WheelZoomTest, CrowdedNumbersNeverOverlapAndComeApartWhenZoomedIn) {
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
            const int number = surface->labels()[painted.index].number;
            count += number >= 1 && number <= 24 && QRectF(surface->rect()).contains(painted.text);
        }
        return count;
    };
    for (const int wheels : {3, 12, 30}) {
        SCOPED_TRACE(wheels);
        draw(wheels);
        click(surface);
        ctrlKey(Qt::Key_0);
        const std::vector<FigureCanvas::PaintedLabel> fitted = surface->paintedLabels();
        // Thirty wheels fitted have texts too small to read: none is painted.
        EXPECT_EQ(fitted.empty(), wheels == 30);
        EXPECT_EQ(overlapping(fitted), 0);
        keepShot(surface->grab().toImage(),
                 wheels == 30 ? "wheel-30-fitted.png" : "wheel-fitted.png");

        // The texts of 1:1 keep their height through a zoom in.
        const auto heightOfNumberOne = [this] {
            for (const FigureCanvas::PaintedLabel& painted : surface->paintedLabels())
                if (surface->labels()[painted.index].number == 1) return painted.text.height();
            return 0.0;
        };
        surface->resetView();
        const double heightAsDrawn = heightOfNumberOne();
        ASSERT_GT(heightAsDrawn, 0.0);
        const QPointF centre = QRectF(labelRect(*findLabel(surface->labels(), 1)))
                                   .united(QRectF(labelRect(*findLabel(surface->labels(), 13))))
                                   .center();
        surface->setView(
            {.scale = 4.0, .offset = QPointF(surface->rect().center()) - centre * 4.0});
        const std::vector<FigureCanvas::PaintedLabel> zoomed = surface->paintedLabels();
        EXPECT_EQ(overlapping(zoomed), 0);
        EXPECT_EQ(firstRingPainted(), 24) << "zoomed in, the first ring has room for all";
        EXPECT_DOUBLE_EQ(heightOfNumberOne(), heightAsDrawn);
        if (wheels == 30) keepShot(surface->grab().toImage(), "wheel-30-zoomed.png");
    }
}

// 全屏显示 shows the figure centred as a fit does; 正常显示 brings the window
// back where it stood.
TEST_F(WheelZoomTest, AMaximisedWindowCentresTheFigureAndTheNormalOneStandsWhereItWas) {
    window.move(40, 30);
    const QPoint place = window.pos();
    draw(4);
    window.N4Click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.isMaximized(); }));
    QTest::qWait(20);
    const QRectF shown = surface->view().toSurface(surface->figureExtent());
    EXPECT_GT(surface->width(), 487);
    EXPECT_NEAR(shown.center().x(), QRectF(surface->rect()).center().x(), 1.0);
    EXPECT_NEAR(shown.center().y(), QRectF(surface->rect()).center().y(), 1.0);
    keepShot(window.grab().toImage(), "wheel-maximised.png");

    window.N2Click();
    QTest::qWait(20);
    EXPECT_EQ(window.pos(), place);
    EXPECT_EQ(surface->size(), QSize(487, 409));
    EXPECT_TRUE(
        QRectF(surface->rect()).contains(surface->view().toSurface(surface->figureExtent())));
}

}  // namespace
