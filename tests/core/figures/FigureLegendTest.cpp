/*
 * Checks the text lines that accompany an exported figure: title, inputs, market and export time,
 * in that order.
 */
#include "core/figures/FigureLegend.h"

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

TEST(FigureLegend, NamesThePageItsInputsTheMarketAndTheExport) {
    const DateTime exported = DateTime::fromParts(2026, 12, 15, 9, 5);
    const struct {
        const char* name;
        LegendInputs inputs;
        QString market;
        QStringList lines;
    } rows[] = {
        {"inputs on one line, in order",
         {{u"循环圈数"_s, u"5"_s}, {u"起始点位"_s, u"1"_s}},
         QString(),
         {u"玄枢策 · 矩阵"_s, u"循环圈数：5　起始点位：1"_s, u"导出于 2026-12-15 09:05"_s}},
        {"a selected market",
         {{u"步长"_s, u"10"_s}},
         u"上证指数"_s,
         {u"玄枢策 · 矩阵"_s, u"步长：10"_s, u"市场：上证指数"_s, u"导出于 2026-12-15 09:05"_s}},
        {"no inputs", {}, QString(), {u"玄枢策 · 矩阵"_s, u"导出于 2026-12-15 09:05"_s}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(figureLegend(u"矩阵"_s, row.inputs, row.market, exported), row.lines) << row.name;
}

}  // namespace
