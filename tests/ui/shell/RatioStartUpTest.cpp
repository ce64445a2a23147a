/*
 * Checks that a newly built window already carries the levels of the ratio charts, and that the
 * labels showing them sit beside the right chart lines. The texts are compared before the window
 * is shown; the positions are compared afterwards, view by view, with the chart descriptions of
 * the core, which are tied to the window by label name.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <map>

#include "core/ratios/RatioCharts.h"
#include "support/UiDriver.h"
#include "ui/shell/TForm5.h"

namespace {

// Without a settings file the price fields keep their form texts (L 10, H 10,
// high 20 over low 10), and start-up shows the levels of those.
TEST(StartUp, RatioChartsShowTheLevelsOfTheFormPricesNextToTheirLines) {
    TForm5 window;
    // Names and texts are paired by position, so both lists of a chart must have the same length.
    // In the last chart the range runs from 10 to 20: 11.25 is an eighth of the way up, 13.33 a
    // third.
    const std::vector<std::pair<QStringList, QStringList>> charts = {
        {{"lbl1", "lbl6", "lbl125", "lbl3", "lbl5", "lbl4", "lbl8", "lbl9", "lbl40", "lbl7",
          "lbl11", "lbl10", "lbl2", "lbl12"},
         {"10", "12.5", "15", "15", "17.5", "20", "22.5", "25", "27.5", "30", "30", "40", "50",
          "60"}},
        {{"lbl22", "lbl16", "lbl19", "lbl17", "lbl67H", "lbl13", "lbl21", "lbl26", "lbl15", "lbl24",
          "lbl14", "lbl23", "lbl20", "lbl25"},
         {"10", "2.5", "3.3", "5", "6.7", "7.5", "12.5", "13.3", "15", "16.7", "17.5", "20", "25",
          "30"}},
        {{"lbl39", "lbl36", "lbl33", "lbl35", "lbl18", "lbl28", "lbl38", "lbl29", "lbl37", "lbl31",
          "lbl34"},
         {"20", "10", "11.25", "12.5", "13.75", "13.33", "15", "16.25", "16.67", "17.5", "18.75"}},
    };
    for (const auto& [names, texts] : charts)
        for (int i = 0; i < names.size(); ++i)
            EXPECT_EQ(control<QLabel>(window, names[i])->text(), texts[i])
                << names[i].toStdString();

    // isVisible holds only for a label whose window and page are shown, so both come before the
    // geometry checks.
    window.show();
    showToolPage(window, "波动法则");
    const std::vector<std::pair<const char*, ratios::RatioView>> views = {
        {"btn1", ratios::RatioView::LowStart},
        {"btn2", ratios::RatioView::HighStart},
        {"btn3", ratios::RatioView::Range}};
    for (const auto& [viewButton, view] : views) {
        click(control<QPushButton>(window, viewButton));
        const ratios::RatioChart& chart = ratios::ratioChart(view);
        for (const ratios::ValueLabel& entry : chart.labels) {
            QLabel* label = control<QLabel>(window, entry.name);
            ASSERT_NE(label, nullptr);
            SCOPED_TRACE(entry.name.toStdString());
            EXPECT_TRUE(label->isVisible());
            EXPECT_EQ(label->parentWidget()->objectName(), chart.boxName);
            EXPECT_EQ(label->pos(), QPoint(entry.left, entry.top));
            // The drawn line runs just under or just over the shown label, never through it.
            const int lineY = chart.lines[entry.line].y;
            // With lineY at 100, the bottom of an OnLine label must lie from 98 to 100, and the
            // top of any other label at 101 or 102.
            if (entry.side == ratios::LabelSide::OnLine) {
                EXPECT_LE(label->y() + label->height(), lineY);
                EXPECT_GE(label->y() + label->height(), lineY - 2);
            } else {
                EXPECT_GT(label->y(), lineY);
                EXPECT_LE(label->y(), lineY + 2);
            }
        }
    }
}

}  // namespace
