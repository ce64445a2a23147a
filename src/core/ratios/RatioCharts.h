#pragma once

// Geometry of the three chart pictures and of the labels laid over them. The
// page builds its labels from these tables and the picture draws exactly these
// lines, so a value label always sits next to the line of its level.
//
// Coordinates are pixels relative to the chart box; y grows downwards. A line's
// y follows from the value labels placed on it: a label either sits on its line
// (the line runs just under the label) or hangs under it (just above the label).

#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/base/Colors.h"
#include "core/files/CsvTable.h"

namespace ratios {

enum class RatioView { LowStart, HighStart, Range };

// Height of a value label (Verdana 8 point) as the charts were laid out for.
inline constexpr int kValueLabelHeight = 13;

enum class LineStyle { Solid, Dotted };

// Where a label is against its line.
enum class LabelSide { OnLine, UnderLine };

struct ChartLine {
    QString name;  // written at the line's right end: "1.25L", "0.33H", "3/8R"
    TColor colour = colors::clBlack;
    LineStyle style = LineStyle::Solid;
    int y = 0;
};

struct ValueLabel {
    QString name;         // objectName of the label: "lbl6"
    QString formCaption;  // the placeholder text it has before start-up
    int left = 0;
    int top = 0;
    TColor colour = colors::clRed;
    bool lime = false;   // clLime background instead of the default one
    bool price = false;  // shows a typed price; keeps its caption at start-up
    int line = 0;        // index into RatioChart::lines
    LabelSide side = LabelSide::OnLine;
};

struct TitleLabel {
    QString name;
    QString text;
    int left = 0;
    int top = 0;
};

// A hatched band between two lines (indices into RatioChart::lines).
struct Band {
    int lower = 0;
    int upper = 0;
};

struct RatioChart {
    QString boxName;                               // the chart box: "rzgrpbx1"
    QString pictureName;                           // the picture filling it: "img1"
    int left = 0, top = 0, width = 0, height = 0;  // of the box, relative to the page
    TitleLabel title;
    std::vector<ChartLine> lines;    // bottom to top
    std::vector<ValueLabel> labels;  // in the order the calculator writes them
    std::vector<Band> bands;
    std::vector<QPoint> path;  // the zigzag price path, first point to last
    bool arrow = false;        // an arrow head at the path's last point
    int lineLeft = 0;          // every line runs from lineLeft to lineRight,
    int lineRight = 0;         // its name starts just after lineRight
};

// The y of the line a label sits on or hangs under.
int lineYForLabel(const ValueLabel& label);

// Left end of a line's name.
inline constexpr int kNameGap = 4;

const RatioChart& ratioChart(RatioView view);

// The levels a chart shows as a table of level name and price, from its lowest
// line up, each line once (1.5 L and 3 L have two labels). `shown` are the
// texts of the chart's labels in the order of RatioChart::labels. Nothing
// while a label is empty: the chart has not been calculated.
std::optional<CsvTable> levelTable(RatioView view, const QStringList& shown);

}  // namespace ratios
