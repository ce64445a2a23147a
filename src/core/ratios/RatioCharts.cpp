#include "core/ratios/RatioCharts.h"

#include <algorithm>
#include <stdexcept>

namespace ratios {

namespace {

using colors::clBlack;
using colors::clBlue;
using colors::clFuchsia;
using colors::clGreen;
using colors::clRed;
using colors::clTeal;

constexpr int kLineLeft = 4;
constexpr int kLineRight = 405;

// The tables below are written as UTF-8 literals.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

ChartLine solid(const char* name, TColor colour) {
    return {text(name), colour, LineStyle::Solid, 0};
}
ChartLine dotted(const char* name) {
    return {text(name), clFuchsia, LineStyle::Dotted, 0};
}

// A line with no value label on it gets its y from here.
ChartLine unlabelled(const char* name, TColor colour, int y) {
    return {text(name), colour, LineStyle::Solid, y};
}

ValueLabel label(const char* name, const char* caption, int left, int top, TColor colour, int line,
                 LabelSide side = LabelSide::OnLine) {
    ValueLabel out;
    out.name = text(name);
    out.formCaption = text(caption);
    out.left = left;
    out.top = top;
    out.colour = colour;
    out.line = line;
    out.side = side;
    return out;
}

ValueLabel lime(ValueLabel value) {
    value.lime = true;
    return value;
}

ValueLabel price(ValueLabel value) {
    value.price = true;
    return value;
}

// Lines take their y from the labels on them, so moving a label moves its line.
// A y of 0 means no label placed the line and the table gave no y either.
void placeLines(RatioChart& chart) {
    for (const ValueLabel& value : chart.labels)
        chart.lines.at(value.line).y = lineYForLabel(value);
    for (const ChartLine& line : chart.lines)
        if (line.y == 0)
            throw std::logic_error("chart line without a place: " + line.name.toStdString());
}

RatioChart makeLowStart() {
    RatioChart c;
    c.boxName = QStringLiteral("rzgrpbx1");
    c.pictureName = QStringLiteral("img低位开始波动比率");
    c.left = 136, c.top = 0, c.width = 473, c.height = 409;
    c.title = {QStringLiteral("lbl41"), QStringLiteral("市场低位开始的比率波动图"), 8, 24};
    c.lines = {solid("L", clGreen),     solid("1.25L", clBlack), solid("1.5L", clBlack),
               solid("1.75L", clBlack), solid("2L", clGreen),    solid("2.25L", clBlack),
               solid("2.5L", clBlack),  solid("2.75L", clBlack), solid("3L", clGreen),
               solid("4L", clGreen),    solid("5L", clGreen),    solid("6L", clGreen)};
    c.labels = {
        price(label("lbl1", "L：低点价格", 84, 388, clRed, 0)),
        lime(label("lbl6", "125LAB", 126, 364, clGreen, 1)),
        label("lbl125", "15LAB1", 78, 348, clRed, 2),
        lime(label("lbl3", "15LAB2", 198, 348, clGreen, 2)),
        label("lbl5", "175LAB", 102, 324, clRed, 3),
        label("lbl4", "2LAB", 140, 308, clRed, 4),
        lime(label("lbl8", "225LAB", 230, 292, clGreen, 5)),
        label("lbl9", "25LAB", 181, 268, clRed, 6),
        lime(label("lbl40", "275LAB", 270, 252, clGreen, 7)),
        label("lbl7", "3LAB1", 205, 228, clRed, 8),
        lime(label("lbl11", "3LAB2", 309, 228, clGreen, 8)),
        label("lbl10", "4LAB", 252, 156, clRed, 9),
        label("lbl2", "5LAB", 276, 76, clRed, 10),
        // Under its line: sitting on it, the 6 L line would cross the title.
        label("lbl12", "6LAB", 276, 20, clRed, 11, LabelSide::UnderLine),
    };
    // Rallies and pull-backs between the red labels (left) and the lime ones
    // (right), ending in an arrow up at 6 L.
    c.path = {{110, 402}, {118, 338}, {150, 362}, {165, 282}, {200, 322}, {240, 242},
              {255, 282}, {300, 170}, {292, 242}, {330, 90},  {350, 170}, {375, 19}};
    c.arrow = true;
    c.lineLeft = kLineLeft;
    c.lineRight = kLineRight;
    placeLines(c);
    return c;
}

RatioChart makeHighStart() {
    RatioChart c;
    c.boxName = QStringLiteral("rzgrpbx3");
    c.pictureName = QStringLiteral("img1");
    c.left = 137, c.top = 0, c.width = 473, c.height = 414;
    c.title = {QStringLiteral("lbl42"), QStringLiteral("市场高位开始的比率波动图"), 8, 24};
    c.lines = {unlabelled("0", clBlue, 404), solid("0.25H", clBlack), solid("0.33H", clBlack),
               solid("0.5H", clBlack),       solid("0.67H", clBlack), dotted("0.75H"),
               solid("H", clGreen),          solid("1.25H", clBlack), solid("1.33H", clBlack),
               solid("1.5H", clBlack),       solid("1.67H", clBlack), dotted("1.75H"),
               solid("2H", clGreen),         solid("2.5H", clBlack),  solid("3H", clGreen)};
    // 0.5 H and 1.67 H hang under their lines: their labels overlap the labels
    // of the next lower level in height, so sitting on the line would strike
    // through those. 1.75 H hangs too, to keep its line apart from 1.67 H.
    c.labels = {
        price(label("lbl22", "H：高点价格", 76, 260, clRed, 6)),
        lime(label("lbl16", "0.25LAB", 214, 372, clGreen, 1)),
        lime(label("lbl19", "0.33LAB", 214, 348, clGreen, 2)),
        label("lbl17", "0.5LAB", 102, 340, clRed, 3, LabelSide::UnderLine),
        // Right of the path, where it leaves the line free.
        label("lbl67H", "0.67LAB", 214, 308, clRed, 4),
        label("lbl13", "0.75LAB", 125, 292, clRed, 5),
        label("lbl21", "1.25LAB2", 286, 244, clTeal, 7),
        label("lbl26", "1.33LAB1", 286, 220, clTeal, 8),
        label("lbl15", "1.5LAB", 205, 196, clRed, 9),
        lime(label("lbl24", "1.67LAB2", 341, 188, clGreen, 10, LabelSide::UnderLine)),
        lime(label("lbl14", "1.75LAB", 350, 164, clGreen, 11, LabelSide::UnderLine)),
        label("lbl23", "2LAB", 268, 132, clRed, 12),
        label("lbl20", "2.5LAB", 316, 84, clRed, 13),
        label("lbl25", "3LAB", 356, 20, clRed, 14, LabelSide::UnderLine),
    };
    c.bands = {{1, 2}, {7, 8}};
    // From 0.33 H up through H towards 2.5 H.
    c.path = {{60, 362},  {110, 306}, {150, 339}, {190, 258},
              {220, 274}, {260, 187}, {275, 234}, {305, 100}};
    c.arrow = true;
    c.lineLeft = kLineLeft;
    c.lineRight = kLineRight;
    placeLines(c);
    return c;
}

RatioChart makeRange() {
    RatioChart c;
    c.boxName = QStringLiteral("rzgrpbx5");
    c.pictureName = QStringLiteral("img2");
    c.left = 137, c.top = 5, c.width = 473, c.height = 409;
    c.title = {QStringLiteral("lbl43"), QStringLiteral("市场由低位到高位波幅R的回吐比率图\r\n"), 0,
               32};
    c.lines = {solid("0", clGreen),    solid("1/8R", clBlack), solid("1/4R", clGreen),
               dotted("1/3R"),         solid("3/8R", clBlack), solid("1/2R", clGreen),
               solid("5/8R", clBlack), dotted("2/3R"),         solid("3/4R", clGreen),
               solid("7/8R", clBlack), solid("R", clGreen)};
    c.labels = {
        price(label("lbl39", "高点价格", 204, 12, clRed, 10)),
        price(label("lbl36", "低点价格", 12, 380, clRed, 0)),
        lime(label("lbl33", "1/8R", 206, 324, clRed, 1)),
        label("lbl35", "1/4R", 206, 284, clRed, 2),
        label("lbl18", "3/8R", 205, 236, clRed, 4),
        lime(label("lbl28", "1/3R", 206, 260, clRed, 3)),
        lime(label("lbl38", "1/2R", 205, 188, clRed, 5)),
        label("lbl29", "5/8R", 205, 148, clRed, 6),
        label("lbl37", "2/3R", 204, 124, clRed, 7),
        label("lbl31", "3/4R", 206, 100, clRed, 8),
        label("lbl34", "7/8R", 204, 60, clRed, 9),
    };
    // Right of the value labels: climbs from the low to the high, then turns down.
    c.path = {{245, 394}, {265, 298}, {282, 338}, {305, 202}, {322, 250},
              {345, 114}, {360, 162}, {380, 26},  {396, 58}};
    c.lineLeft = kLineLeft;
    c.lineRight = kLineRight;
    placeLines(c);
    return c;
}

}  // namespace

int lineYForLabel(const ValueLabel& label) {
    return label.side == LabelSide::OnLine ? label.top + kValueLabelHeight + 1 : label.top - 1;
}

const RatioChart& ratioChart(RatioView view) {
    static const RatioChart lowStart = makeLowStart();
    static const RatioChart highStart = makeHighStart();
    static const RatioChart range = makeRange();
    switch (view) {
        case RatioView::LowStart:
            return lowStart;
        case RatioView::HighStart:
            return highStart;
        case RatioView::Range:
            break;
    }
    return range;
}

std::optional<CsvTable> levelTable(RatioView view, const QStringList& shown) {
    const RatioChart& chart = ratioChart(view);
    if (shown.size() != qsizetype(chart.labels.size())) return std::nullopt;
    if (std::any_of(shown.begin(), shown.end(), [](const QString& t) { return t.isEmpty(); }))
        return std::nullopt;
    CsvTable table{{QStringLiteral("比率"), QStringLiteral("价格")}, {}};
    for (int line = 0; line < int(chart.lines.size()); ++line) {
        const auto label = std::find_if(chart.labels.begin(), chart.labels.end(),
                                        [line](const ValueLabel& l) { return l.line == line; });
        if (label == chart.labels.end()) continue;
        table.rows.append({chart.lines[line].name, shown[label - chart.labels.begin()]});
    }
    return table;
}

}  // namespace ratios
