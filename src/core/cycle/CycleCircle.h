#pragma once

// The cycle circle: one market cycle seen as 360 degrees that start at a chosen
// moment. For each marked angle (the multiples of 15 degrees and the six corners
// of a heptagon) this model gives the moment the cycle reaches it, the text its
// label shows, where the label goes, and which labels a polygon leaves visible.
// Angles are kept in tenths of a degree so every moment is exact integer time.

#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Colors.h"
#include "core/base/DateTime.h"
#include "core/files/CsvTable.h"

namespace cycle {

// One of the 29 degree labels round the circle, as the form places it.
struct DegreeLabel {
    QString name;     // objectName, e.g. "lbl67"
    int tenths;       // the angle the moment is computed for, in tenths of a degree
    QString caption;  // shown until the first calculation, e.g. "154.3°"
    int left;
    int top;
    std::optional<TColor> fontColour;  // none: the label's default text colour
    std::optional<TColor> background;  // none: the group box shows through
};

inline constexpr int kDegreeLabelCount = 29;

// The degree labels in increasing angle: the order a calculation writes them.
const std::array<DegreeLabel, kDegreeLabelCount>& degreeLabels();

// Index of the 345-degree label, which shows the full date.
inline constexpr int kLastLabel = kDegreeLabelCount - 1;

// A heptagon corner (51.4, 102.8, ...) rather than a multiple of 15 degrees.
constexpr bool isHeptagonCorner(int tenths) {
    return tenths % 150 != 0;
}

// The label next to 0 degrees that shows the start moment.
struct StartLabel {
    QString name;
    QString caption;  // "起始" and "时间" on two lines
    int left;
    int top;
    TColor fontColour;
};
const StartLabel& startLabel();

// Text of the start label after a calculation: date, CR LF, time.
QString startText(const DateTime& start);

// The unit list of cbb1 ("4分钟" .. "年"); cbb3 offers cyclePeriodWords().
const QStringList& unitEntries();

// A cycle period in tenths of a year (index 1 = 1 year .. 20 = 90 years).
int periodTenthsOfYears(int periodIndex);

// Unit index 1..6 and period index 1..20 are the 1-based positions in the boxes;
// 0 means none. Both throw DateRangeError for a moment past the calendar's end.
DateTime unitMoment(int unitIndex, int tenths, const DateTime& start);
DateTime periodMoment(int periodIndex, int tenths, const DateTime& start);

// The texts the labels show for a moment; `labelIndex` picks the 345-degree
// label's longer pattern.
QString unitText(int unitIndex, int labelIndex, const DateTime& moment);
QString periodText(int labelIndex, const DateTime& moment);

// Placement columns: the units 1..6, then the periods 1 year (7), 2 years (8),
// 3 and 5 years (9), 7 years and longer (10).
constexpr int unitColumn(int unitIndex) {
    return unitIndex;
}
int periodColumn(int periodIndex);

// Where a calculation of that column moves a degree label; an empty field keeps
// the label's current coordinate.
struct Placement {
    std::optional<int> left;
    std::optional<int> top;
};
Placement placementOf(int labelIndex, int column);

// The 90-degree label moves to this left edge on a calculation of every column
// but the years' (6), and only while it still shows its caption.
inline constexpr int kRightAngleLeft = 211;
inline constexpr int kRightAngleLabel = 6;  // index of lbl45 in degreeLabels()
constexpr bool movesRightAngleLabel(int column) {
    return column != 6;
}

// All texts of one calculation, in label order, with the placement column.
struct CyclePass {
    int column = 0;
    QString startText;
    std::array<QString, kDegreeLabelCount> texts;
};

// The passes a calculation writes, in order: the unit's (when the unit index is
// 1..6), then the period's (1..20). Every moment is formed before anything is
// returned, so a moment past 31 December 9999 throws DateRangeError and leaves
// nothing half written.
std::vector<CyclePass> computeCycleCircle(int unitIndex, int periodIndex, const DateTime& start);

// The polygon list of cbb2 ("无" .. "九边形").
const QStringList& shapeEntries();
// Shape indices 1..7 are valid; any other changes no label.
constexpr bool isShapeIndex(int shapeIndex) {
    return shapeIndex >= 1 && shapeIndex <= 7;
}
// Whether a degree label at `tenths` stays visible under the shape.
bool visibleInShape(int shapeIndex, int tenths);

// The moments a calculation shows, as a table of degree, moment
// ("yyyy-mm-dd hh:mm") and weekday: the start at 0°, then each degree label the
// shape leaves visible, in increasing angle, named by its caption. The period's
// moments when a period is given, else the unit's: the labels show the pass
// written last; no rows at all when neither index is valid. Throws
// DateRangeError as computeCycleCircle does.
CsvTable cycleTable(int unitIndex, int periodIndex, int shapeIndex, const DateTime& start);

// The picture behind the labels, drawn by the program.
struct Stroke {
    std::vector<QPointF> corners;  // a closed polygon
    TColor colour;
    Qt::PenStyle style;
};
struct CircleFigure {
    QRect groupBox;  // rzgrpbx7 on the page
    QRect picture;   // img3 in the group box; the labels share its parent
    QSize size;      // of the image; the picture shows it stretched to its own size
    QPointF centre;
    double radius = 0;
    double dotRadius = 0;
    std::vector<QLineF> spokes;    // every 15 degrees, from the centre out
    std::vector<Stroke> polygons;  // triangle, square, heptagon
};
const CircleFigure& circleFigure();

// The point of the circle at an angle counted counter-clockwise from the right.
QPointF pointAt(const CircleFigure& figure, double degrees);

}  // namespace cycle
