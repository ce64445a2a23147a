/*
 * Checks the fixed drawing data of the three ratio charts: lines, value labels, bands, title and
 * price path. Labels and bands refer to lines by index, and the calculators' texts pair with the
 * labels by position, so a reordering on one side shows up here as a wrong height or name. Heights
 * are pixels counted downwards, which is why a higher price must have a smaller y. The checks are
 * geometric, so a chart may be rearranged as long as nothing overlaps and the order holds.
 */
#include "core/ratios/RatioCharts.h"

#include <gtest/gtest.h>

#include <QLineF>
#include <QRectF>
#include <QStringList>
#include <map>

#include "core/ratios/RatioLevels.h"
#include "support/Printers.h"

namespace {

using namespace ratios;

const std::vector<std::pair<const char*, RatioView>> kViews = {
    {"low start", RatioView::LowStart},
    {"high start", RatioView::HighStart},
    {"range", RatioView::Range},
};

// The level texts of the prices the fields hold before any settings exist.
QStringList startUpTexts(RatioView view) {
    // Generic because LevelTexts carries its length in its type: the low and high start
    // calculators give 14 texts, the range calculator 11.
    auto list = [](const auto& texts) { return QStringList(texts.begin(), texts.end()); };
    switch (view) {
        case RatioView::LowStart:
            return list(lowStartLevels(10.0f));
        case RatioView::HighStart:
            return list(highStartLevels(10.0f));
        // Range leaves the switch and uses the return below it, so every path through the function
        // ends in a return.
        case RatioView::Range:
            break;
    }
    return list(rangeLevels(20.0f, 10.0f));
}

// A label's box, its width estimated at 7 pixels a character (Verdana 8 digits).
QRectF labelBox(const ValueLabel& label, const QString& text) {
    return QRectF(label.left, label.top, 7.0 * text.size() + 1, kValueLabelHeight);
}

TEST(RatioCharts, LinesRiseFromBottomToTopInsideTheBox) {
    for (const auto& [name, view] : kViews) {
        const RatioChart& chart = ratioChart(view);
        for (std::size_t i = 0; i < chart.lines.size(); ++i) {
            EXPECT_GT(chart.lines[i].y, 0) << name << " " << chart.lines[i].name.toStdString();
            EXPECT_LT(chart.lines[i].y, chart.height) << name;
            // Line names are Verdana 8 too: neighbours at least a name apart.
            if (i > 0) {
                // The difference is taken as previous minus current, so it also proves the order:
                // a line placed below its predecessor gives a negative value and fails.
                EXPECT_GE(chart.lines[i - 1].y - chart.lines[i].y, kValueLabelHeight)
                    << name << " " << chart.lines[i].name.toStdString();
            }
        }
    }
}

TEST(RatioCharts, EveryValueLabelTouchesItsLineAndNoLineCrossesALabel) {
    for (const auto& [name, view] : kViews) {
        const RatioChart& chart = ratioChart(view);
        for (const ValueLabel& label : chart.labels) {
            // at() throws for an index outside the lines, so a label tied to a line that does not
            // exist cannot pass unnoticed.
            const int y = chart.lines.at(label.line).y;
            const int bottom = label.top + kValueLabelHeight;
            // A label may stand on its line or hang under it, with a gap of 0 or 1 pixel; an
            // overlap makes the difference negative and fails both tests.
            const bool onLine = y - bottom >= 0 && y - bottom <= 1;
            const bool underLine = label.top - y >= 0 && label.top - y <= 1;
            EXPECT_TRUE(onLine || underLine)
                << name << " " << label.name.toStdString() << " top " << label.top << " line " << y;
        }
        // Lines run across the whole chart, so only heights matter; the title
        // counts too, with one text line per line break.
        std::vector<std::pair<QString, std::pair<int, int>>> spans;
        for (const ValueLabel& label : chart.labels)
            spans.push_back({label.name, {label.top, label.top + kValueLabelHeight}});
        // Trimming keeps line breaks at the ends from adding height; a title with one break
        // between words counts as two lines.
        const int titleLines = 1 + int(chart.title.text.trimmed().count(u'\n'));
        spans.push_back({chart.title.name,
                         {chart.title.top, chart.title.top + titleLines * kValueLabelHeight}});
        for (const ChartLine& line : chart.lines)
            for (const auto& [labelName, span] : spans)
                EXPECT_FALSE(span.first < line.y && line.y < span.second)
                    << name << ": line " << line.name.toStdString() << " at " << line.y
                    << " crosses " << labelName.toStdString();
    }
}

TEST(RatioCharts, HigherLevelsSitOnHigherLines) {
    // Ties the calculators' order to the labels: whatever a label shows, its
    // line lies above the lines of all smaller levels.
    for (const auto& [name, view] : kViews) {
        const RatioChart& chart = ratioChart(view);
        const QStringList texts = startUpTexts(view);
        // Text i belongs to label i, so the counts must agree before the loops index one by the
        // other.
        ASSERT_EQ(std::size_t(texts.size()), chart.labels.size()) << name;
        for (std::size_t i = 0; i < chart.labels.size(); ++i)
            for (std::size_t j = 0; j < chart.labels.size(); ++j) {
                // Compared as numbers, because as strings "10" would sort before "2.5".
                const double a = texts[int(i)].toDouble();
                const double b = texts[int(j)].toDouble();
                const int ya = chart.lines[chart.labels[i].line].y;
                const int yb = chart.lines[chart.labels[j].line].y;
                // Equal levels are skipped: the low start texts hold 15 twice and 30 twice. The
                // pair with a below b is covered when i and j change places.
                if (a > b) {
                    EXPECT_LT(ya, yb) << name << " " << chart.labels[i].name.toStdString() << " "
                                      << chart.labels[j].name.toStdString();
                }
            }
    }
}

TEST(RatioCharts, NamesAndBandsOfTheLines) {
    auto names = [](RatioView view) {
        QStringList out;
        for (const ChartLine& line : ratioChart(view).lines) out << line.name;
        return out;
    };
    EXPECT_EQ(names(RatioView::LowStart), QStringList({"L", "1.25L", "1.5L", "1.75L", "2L", "2.25L",
                                                       "2.5L", "2.75L", "3L", "4L", "5L", "6L"}));
    EXPECT_EQ(names(RatioView::HighStart),
              QStringList({"0", "0.25H", "0.33H", "0.5H", "0.67H", "0.75H", "H", "1.25H", "1.33H",
                           "1.5H", "1.67H", "1.75H", "2H", "2.5H", "3H"}));
    EXPECT_EQ(names(RatioView::Range), QStringList({"0", "1/8R", "1/4R", "1/3R", "3/8R", "1/2R",
                                                    "5/8R", "2/3R", "3/4R", "7/8R", "R"}));

    const RatioChart& high = ratioChart(RatioView::HighStart);
    QStringList bands;
    // A band holds the indexes of its two lines, so the names are looked up to show which lines it
    // really joins.
    for (const Band& band : high.bands)
        bands << high.lines[band.lower].name + "-" + high.lines[band.upper].name;
    EXPECT_EQ(bands, QStringList({"0.25H-0.33H", "1.25H-1.33H"}));
}

TEST(RatioCharts, ThePricePathKeepsClearOfTheStartUpLabels) {
    for (const auto& [name, view] : kViews) {
        const RatioChart& chart = ratioChart(view);
        const QStringList texts = startUpTexts(view);
        // A segment needs two points; with fewer, the loop below would check nothing and still
        // pass.
        ASSERT_GE(chart.path.size(), 2u);
        for (std::size_t s = 1; s < chart.path.size(); ++s) {
            const QLineF segment(chart.path[s - 1], chart.path[s]);
            for (std::size_t i = 0; i < chart.labels.size(); ++i) {
                const QRectF box = labelBox(chart.labels[i], texts[int(i)]);
                // 1/512 is exact in binary, so the steps add up without rounding and t reaches
                // exactly 1, which puts both ends of the segment among the 513 points tried.
                for (double t = 0; t <= 1; t += 1.0 / 512) {
                    const QPointF p = segment.pointAt(t);
                    const bool inside = p.x() > box.left() && p.x() < box.right() &&
                                        p.y() > box.top() && p.y() < box.bottom();
                    if (inside) {
                        ADD_FAILURE() << name << ": segment " << s << " crosses "
                                      << chart.labels[i].name.toStdString();
                        // Leaves only the sampling loop, so a segment reports a label once and the
                        // remaining labels are still tried.
                        break;
                    }
                }
            }
        }
    }
}

}  // namespace
