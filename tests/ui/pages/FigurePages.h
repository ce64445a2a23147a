#pragma once

// The three figure pages, 矩阵, 江恩六角形 and 轮中轮, as one shape for page
// tests: how a test brings each page to the front, draws its figure and finds a
// number on it, so one suite runs over all three.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <cmath>
#include <cstdint>

#include "support/PageTest.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/controls/SpinEdit.h"
#include "ui/pages/HexagonPage.h"
#include "ui/pages/RunChartPage.h"
#include "ui/pages/WheelPage.h"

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
        setSpin(page.se5, rings);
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

    // The hexagon's workers are armed for a second.
    static constexpr int workerDelay = 1000;
    // The time-price figure, whose numbers have their levels as tooltips.
    static void drawTimePrice(HexagonPage& page, int rings) {
        setSpin(page.se3, rings);
        setSpin(page.se4, 100);
        click(page.btn21);
        runWorker(page.tmr4, workerDelay);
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

    // The wheel's worker is armed for half a second.
    static constexpr int workerDelay = 500;
    static void drawWheels(WheelPage& page, int wheels) {
        setSpin(page.se6, wheels);
        setSpin(page.se7, 2023);
        click(page.btn26);
        runWorker(page.tmr5, workerDelay);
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
        figurePage = showPage<Page>(Figure::caption());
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
