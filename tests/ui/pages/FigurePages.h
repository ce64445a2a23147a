#pragma once

// The three figure pages, 矩阵, 江恩六角形 and 轮中轮, as one shape for page
// tests: how a test brings each page to the front, draws its figure and finds a
// number on it, so one suite runs over all three.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdint>

#include "support/PageTest.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/controls/SpinEdit.h"
#include "ui/pages/HexagonPage.h"
#include "ui/pages/RunChartPage.h"
#include "ui/pages/WheelPage.h"

// Types a value over a spin field's text, as a user does.
inline void typeIntoSpin(SpinEdit* spin, int value) {
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(value));
}

// Lets an armed worker's timer fire now rather than at its interval.
inline void runWorkerNow(QTimer* timer) {
    ASSERT_TRUE(timer->isActive()) << timer->objectName().toStdString();
    const int interval = timer->interval();
    timer->setInterval(0);
    EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }));
    timer->setInterval(interval);
}

// Screenshots for a look by eye, when XUANSHUCE_SHOTS names a folder.
inline void keepShot(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("XUANSHUCE_SHOTS");
    if (!folder.isEmpty()) image.save(folder + u'/' + name);
}

// The middle of number n's label; a number the figure lacks fails the test
// and lies far off the surface, where nothing shows a tooltip.
inline QPointF labelMiddle(const FigureLabels& labels, std::int64_t n) {
    if (const FigureLabel* label = findLabel(labels, int(n)))
        return QRectF(labelRect(*label)).center();
    ADD_FAILURE() << "no label " << n;
    return {-1e6, -1e6};
}

// What the suites know of each page. `draw` draws a small figure with its
// tooltips, `drawWhole` one a fit has to shrink or grow; `number` is a number
// near the middle whose tooltip the zoom tests follow.
template <typename Page>
struct FigurePageOf;

template <>
struct FigurePageOf<RunChartPage> {
    static constexpr const char* name = "RunChart";
    static QString caption() { return QStringLiteral("矩阵"); }
    static FigureCanvas* surface(const RunChartPage& page) { return page.pb3; }
    static FigureCanvas* picture(const RunChartPage& page) { return page.img6; }
    static constexpr const char* captureTool = "Line26";
    static constexpr std::int64_t number = 13;

    static void drawRings(RunChartPage& page, int rings) {
        typeIntoSpin(page.se5, rings);
        click(page.btn29);
        ASSERT_EQ(page.chart().rings(), rings);
    }
    static void draw(RunChartPage& page) { drawRings(page, 5); }  // cells of 20 pixels
    static void drawWhole(RunChartPage& page) { drawRings(page, 40); }
    // The middle of cell n as drawn (1:1).
    static QPointF middleOf(const RunChartPage& page, std::int64_t n) {
        return QRectF(page.chart().cellRect(n)).center();
    }
};

template <>
struct FigurePageOf<HexagonPage> {
    static constexpr const char* name = "Hexagon";
    static QString caption() { return QStringLiteral("江恩六角形"); }
    static FigureCanvas* surface(const HexagonPage& page) { return page.pb1; }
    static FigureCanvas* picture(const HexagonPage& page) { return page.img4; }
    static constexpr const char* captureTool = "Line9";
    static constexpr std::int64_t number = 6;

    // The time-price figure, whose numbers have their levels as tooltips.
    static void drawTimePrice(HexagonPage& page, int rings) {
        typeIntoSpin(page.se3, rings);
        typeIntoSpin(page.se4, 100);
        click(page.btn21);
        runWorkerNow(page.tmr4);
    }
    static void draw(HexagonPage& page) { drawTimePrice(page, 8); }
    static void drawWhole(HexagonPage& page) { drawTimePrice(page, 30); }
    static QPointF middleOf(const HexagonPage& page, std::int64_t n) {
        return labelMiddle(page.pb1->labels(), n);
    }
};

template <>
struct FigurePageOf<WheelPage> {
    static constexpr const char* name = "Wheel";
    static QString caption() { return QStringLiteral("轮中轮"); }
    static FigureCanvas* surface(const WheelPage& page) { return page.pb2; }
    static FigureCanvas* picture(const WheelPage& page) { return page.img7; }
    static constexpr const char* captureTool = "Line3";
    static constexpr std::int64_t number = 10;

    static void drawWheels(WheelPage& page, int wheels) {
        typeIntoSpin(page.se6, wheels);
        typeIntoSpin(page.se7, 2023);
        click(page.btn26);
        runWorkerNow(page.tmr5);
    }
    static void draw(WheelPage& page) { drawWheels(page, 1); }
    static void drawWhole(WheelPage& page) { drawWheels(page, 1); }
    static QPointF middleOf(const WheelPage& page, std::int64_t n) {
        return labelMiddle(page.pb2->labels(), n);
    }
};

// Test names say which page a typed test ran on.
struct FigurePageNames {
    template <typename Page>
    static std::string GetName(int) {
        return FigurePageOf<Page>::name;
    }
};

// One of the figure pages in front, its surface at hand.
template <typename Page>
class FigurePageTest : public PageTest {
protected:
    using Figure = FigurePageOf<Page>;

    void SetUp() override {
        showPage(Figure::caption());
        figurePage = qobject_cast<Page*>(page);
        ASSERT_NE(figurePage, nullptr);
        surface = Figure::surface(*figurePage);
    }

    // Keys reach the focus of the active window only.
    void activate() {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void draw() { Figure::draw(*figurePage); }
    void drawWhole() { Figure::drawWhole(*figurePage); }

    // The middle of number n in figure coordinates, and the surface pixel
    // showing it through the current view.
    QPointF middleOf(std::int64_t n) const { return Figure::middleOf(*figurePage, n); }
    QPoint shownMiddleOf(std::int64_t n) const { return shownAt(middleOf(n)); }
    QPoint shownAt(QPointF figure) const {
        const QPointF at = surface->view().toSurface(figure);
        return {int(std::floor(at.x())), int(std::floor(at.y()))};
    }

    // The tooltip hovering number n shows ("" for none).
    QString hoverNumber(std::int64_t n) const { return toolTipShownAt(surface, shownMiddleOf(n)); }

    Page* figurePage = nullptr;
    FigureCanvas* surface = nullptr;
};
