// The window links its pages to each other: 行情图 lists the other tools'
// results and hands its pivots to their fields, the figures' popup menu pm4
// sits on the hexagon and the wheel and sets the wheel's line mode.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

#include "support/PageTest.h"
#include "support/UiDriver.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/PriceChart.h"
#include "ui/pages/PriceChartPage.h"
#include "ui/pages/WheelPage.h"

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to PageTest; it only gives these tests a suite name of their own.
class PageLinksTest : public PageTest {};

TEST_F(PageLinksTest, ThePriceChartListsTheToolsInItsOrderWithTheirColours) {
    showPage(u"行情图"_s);
    struct Row {
        QString source;
        QColor colour;
    };
    // The order is part of the check: row i is compared with list item i, so a tool listed in
    // another place fails even with the right text and colour.
    const QList<Row> rows = {
        {u"波动法则·低位"_s, QColor(0, 90, 210)},  {u"波动法则·高位"_s, QColor(190, 0, 170)},
        {u"波动法则·回吐"_s, QColor(230, 120, 0)}, {u"江恩四方形"_s, QColor(120, 60, 190)},
        {u"九九格"_s, QColor(0, 140, 150)},        {u"九方图"_s, QColor(150, 110, 0)},
        {u"周期理论"_s, QColor(40, 40, 160)},      {u"江恩六角形"_s, QColor(110, 110, 110)},
    };
    auto* list = named<QListWidget>(u"overlayList"_s);
    // Asserted, because the loop below indexes rows up to the list's count and would run past the
    // end if the list were longer.
    ASSERT_EQ(list->count(), rows.size());
    for (int i = 0; i < list->count(); ++i) {
        SCOPED_TRACE(rows[i].source.toStdString());
        // Only the part before the full-width bracket is compared. Without a bracket, section
        // returns the whole text, so both kinds of item are covered.
        EXPECT_EQ(list->item(i)->text().section(u'（', 0, 0), rows[i].source);
        EXPECT_EQ(list->item(i)->foreground().color(), rows[i].colour);
    }
    // Asked for what they show, the tools' pages were built; the wheel offers
    // nothing and stays unbuilt.
    for (ToolPage tool : {ToolPage::Ratios, ToolPage::Cycle, ToolPage::Square, ToolPage::Grid9,
                          ToolPage::Hexagon, ToolPage::SquareOfNine})
        EXPECT_TRUE(window.isPageBuilt(tool)) << int(tool);
    EXPECT_FALSE(window.isPageBuilt(ToolPage::Wheel));
}

TEST_F(PageLinksTest, APivotFillsTheToolsInTabOrderAndNamesEachField) {
    showPage(u"行情图"_s);
    auto* chartPage = qobject_cast<PriceChartPage*>(page);
    // The cast gives null if the page shown is of another class, and showBars must not be called
    // through that.
    ASSERT_NE(chartPage, nullptr);
    prices::BarFile file;
    // Like bars: whichever the right click in the chart's middle picks, it is this one.
    file.bars.assign(5, {DateTime::fromParts(2020, 3, 4, 9, 30), 12, 13.75, 11.5, 13, 100});
    // The four prices of the bar all differ, so a mix-up shows: the low action must hand over 11.5
    // and the high action 13.75, neither 12 nor 13.
    chartPage->showBars(file, u"五根.csv"_s);
    auto* chart = named<PriceChart>(u"candleChart"_s);
    auto* status = named<QLabel>(u"statusLabel"_s);
    // The rows run on one window and build on each other: 九方图's price is filled with 11.5 by the
    // first, overwritten with 13.75 by the second and left alone by the third.
    const struct {
        const char* name;
        QAction* action;
        QString shown;
    } rows[] = {
        {"low", chart->setLowAction,
         u"已填入（未计算）：\n波动法则：低位开始的低点价格 = 11.5\n"
         "波动法则：波幅回吐的低点价格 = 11.5\n九方图：基点价格 = 11.5"_s},
        {"high", chart->setHighAction,
         u"已填入（未计算）：\n波动法则：高位开始的高点价格 = 13.75\n"
         "波动法则：波幅回吐的高点价格 = 13.75\n九方图：基点价格 = 13.75"_s},
        {"start", chart->setStartAction,
         u"已填入（未计算）：\n周期理论：起始时间 = 2020-03-04 09:30\n"
         "九方图：基点时间 = 2020-03-04 09:30"_s},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        chooseFromContextMenu(chart, row.action);
        EXPECT_EQ(status->text(), row.shown);
    }
    // Reads the fields themselves, since the status text could name a value that never arrived.
    EXPECT_EQ(control<QLineEdit>(window, u"rzdt3"_s)->text(), u"13.75"_s);
    EXPECT_EQ(control<QLineEdit>(window, u"sqPrice"_s)->text(), u"13.75"_s);
}

TEST_F(PageLinksTest, TheLineModeChosenOnTheHexagonReachesTheWheelNotYetShown) {
    showPage(u"江恩六角形"_s);
    auto* pb1 = named<FigureCanvas>(u"pb1"_s);
    chooseFromContextMenu(pb1, control<QAction>(window, u"N8"_s));  // "划线"
    // Asserted before the lookup, because findChild can only find a wheel page that exists.
    ASSERT_TRUE(window.isPageBuilt(ToolPage::Wheel));
    auto* wheel = window.findChild<WheelPage*>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->twoClickLine().lineMode());
    // Chosen on the hexagon again, so the wheel that is now built must follow the mode back as
    // well.
    chooseFromContextMenu(pb1, control<QAction>(window, u"N5"_s));  // "结束划线"
    EXPECT_FALSE(wheel->twoClickLine().lineMode());
}

TEST_F(PageLinksTest, TheFiguresPopupMenuOpensOnTheHexagonsFigureAndPictureAndTheWheelsFigure) {
    // The rows with false matter as much as the others: they catch a menu attached to every
    // canvas.
    const struct {
        const char* page;
        const char* canvas;
        bool opensPm4;
    } rows[] = {
        {"江恩六角形", "pb1", true}, {"江恩六角形", "img4", true}, {"轮中轮", "pb2", true},
        {"轮中轮", "img7", false},   {"矩阵", "pb3", false},       {"矩阵", "img6", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.canvas);
        showPage(QString::fromUtf8(row.page));
        auto* canvas = named<FigureCanvas>(QString::fromLatin1(row.canvas));
        const QPoint middle = canvas->rect().center();
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, middle, canvas->mapToGlobal(middle));
        // sendEvent returns after the handler has run, so a popup it opened is already active when
        // the next line asks for it.
        QApplication::sendEvent(canvas, &rightClick);
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup && popup->objectName() == u"pm4"_s, row.opensPm4);
        // Closed whatever its name, as a popup left open would be found again in the next row.
        if (popup) popup->close();
    }
}

}  // namespace
