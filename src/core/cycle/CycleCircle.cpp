/*
 * Works out when a cycle starting at a given moment reaches each marked angle, and the text,
 * position and visibility of the label there. The degree label table drives everything: its index
 * selects a text slot, its tenths of a degree give the moment, and its name finds the placement
 * row. computeCycleCircle and cycleTable both walk that table and take their moments from
 * unitMoment or periodMoment, so labels and table agree. The geometry of the drawn circle is built
 * separately, once, on first use.
 */
#include "core/cycle/CycleCircle.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/Rounding.h"

namespace cycle {

namespace {

using colors::clBackground;
using colors::clFuchsia;
using colors::clLime;
using colors::clRed;
using colors::clWindowText;

// The heptagon corners are computed at k x 51.4 degrees, so four of them sit a
// little before the angle their caption names (154.2 under "154.3°", ...).
const std::array<DegreeLabel, kDegreeLabelCount> kDegreeLabels = {{
    {QStringLiteral("lbl67"), 150, QStringLiteral("15°"), 418, 155, clBackground, {}},
    {QStringLiteral("lbl64"), 300, QStringLiteral("30°"), 398, 108, clBackground, {}},
    {QStringLiteral("lbl60"), 450, QStringLiteral("45°"), 366, 69, clBackground, {}},
    {QStringLiteral("lbl52"), 514, QStringLiteral("51.4°"), 350, 51, clFuchsia, {}},
    {QStringLiteral("lbl57"), 600, QStringLiteral("60°"), 326, 36, clBackground, {}},
    {QStringLiteral("lbl74"), 750, QStringLiteral("75°"), 275, 15, clBackground, {}},
    // Black on lime: the axis labels stand out without a colour of their own.
    {QStringLiteral("lbl45"), 900, QStringLiteral("90°"), 216, 3, clWindowText, clLime},
    {QStringLiteral("lbl48"), 1028, QStringLiteral("102.8°"), 158, 7, clFuchsia, {}},
    {QStringLiteral("lbl75"), 1050, QStringLiteral("105°"), 153, 20, clBackground, {}},
    {QStringLiteral("lbl51"), 1200, QStringLiteral("120°"), 109, 32, clRed, {}},
    {QStringLiteral("lbl73"), 1350, QStringLiteral("135°"), 67, 67, clBackground, {}},
    {QStringLiteral("lbl71"), 1500, QStringLiteral("150°"), 35, 104, clBackground, {}},
    {QStringLiteral("lbl58"), 1542, QStringLiteral("154.3°"), 19, 122, clFuchsia, clLime},
    {QStringLiteral("lbl72"), 1650, QStringLiteral("165°"), 11, 159, clBackground, {}},
    {QStringLiteral("lbl47"), 1800, QStringLiteral("180°"), 6, 204, clWindowText, clLime},
    {QStringLiteral("lbl62"), 1950, QStringLiteral("195°"), 14, 252, clBackground, {}},
    {QStringLiteral("lbl49"), 2056, QStringLiteral("205.7°"), 24, 284, clFuchsia, {}},
    {QStringLiteral("lbl63"), 2100, QStringLiteral("210°"), 38, 300, clBackground, {}},
    {QStringLiteral("lbl65"), 2250, QStringLiteral("225°"), 65, 341, clBackground, {}},
    {QStringLiteral("lbl56"), 2400, QStringLiteral("240°"), 108, 372, clRed, {}},
    {QStringLiteral("lbl76"), 2550, QStringLiteral("255°"), 145, 389, clBackground, {}},
    {QStringLiteral("lbl44"), 2570, QStringLiteral("257.1°"), 173, 398, clFuchsia, {}},
    {QStringLiteral("lbl55"), 2700, QStringLiteral("270°"), 221, 400, clWindowText, clLime},
    {QStringLiteral("lbl50"), 2850, QStringLiteral("285°"), 278, 398, clBackground, {}},
    {QStringLiteral("lbl66"), 3000, QStringLiteral("300°"), 329, 372, clBackground, {}},
    {QStringLiteral("lbl46"), 3084, QStringLiteral("308.6°"), 349, 356, clFuchsia, {}},
    {QStringLiteral("lbl68"), 3150, QStringLiteral("315°"), 370, 341, clBackground, {}},
    {QStringLiteral("lbl69"), 3300, QStringLiteral("330°"), 397, 300, clBackground, {}},
    {QStringLiteral("lbl70"), 3450, QStringLiteral("345°"), 411, 254, clBackground, {}},
}};

// The same periods as cyclePeriodWords(), entry for entry, in tenths so that 7.5 and 22.5 years
// stay integers (75 and 225). A change to one list needs the same change to the other.
constexpr std::array<int, 20> kPeriodTenths = {10,  20,  30,  50,  70,  75,  100, 130, 150, 200,
                                               225, 300, 450, 490, 500, 600, 820, 830, 840, 900};

// Placement per label and column (units 1..6, then 1 y, 2 y, 3 and 5 y, 7 y on).
// Labels not listed keep their place in every column.
struct P {
    // -1 stands for "keep the current coordinate". Zero cannot, because it is a real position:
    // lbl72 goes to left edge 0 in column 1.
    int left = -1;
    int top = -1;
};
using Row = std::array<P, 10>;
// The row is tied to its label by name and not by index, so the rows may stand in another order
// than kDegreeLabels, but a renamed label loses its placements without any error.
struct PlacementRow {
    const char16_t* name;
    Row columns;
};

// clang-format off
const PlacementRow kPlacements[] = {
    {u"lbl67", {P{}, {}, {}, {}, {}, {}, {}, {}, {413}, {413}}},
    {u"lbl64", {P{}, {}, {}, {}, {}, {}, {}, {}, {394}, {394}}},
    {u"lbl48", {P{}, {}, {}, {}, {}, {166}, {}, {}, {}, {}}},
    {u"lbl75", {P{143}, {143}, {143}, {143}, {143}, {159}, {143}, {143}, {143}, {143}}},
    {u"lbl51", {P{98, 37}, {98, 37}, {98, 37}, {98}, {98, 37}, {117, 37}, {98, 37}, {94, 37}, {94, 37}, {98, 37}}},
    {u"lbl73", {P{56, 72}, {56, 72}, {62}, {56}, {56}, {75}, {62, 72}, {56, 72}, {62, 72}, {62, 72}}},
    {u"lbl71", {P{24, 109}, {24, 109}, {30, 109}, {}, {}, {43}, {30, 109}, {30, 109}, {30, 109}, {30, 109}}},
    {u"lbl58", {P{14, 125}, {14, 125}, {17}, {21}, {14}, {32}, {19, 125}, {19, 125}, {19, 125}, {19, 125}}},
    {u"lbl72", {P{0, 164}, {5, 155}, {16}, {6}, {6}, {19}, {9, 155}, {9, 155}, {9, 155}, {9, 155}}},
    {u"lbl47", {P{0}, {0}, {0}, {7}, {}, {12}, {0}, {0}, {0}, {0}}},
    {u"lbl62", {P{3}, {9, 260}, {3}, {3}, {9}, {25}, {9, 260}, {9, 260}, {9, 260}, {9, 260}}},
    {u"lbl49", {P{13}, {18, 294}, {13}, {13}, {19}, {35}, {18, 294}, {18, 294}, {18, 294}, {18, 294}}},
    {u"lbl63", {P{27}, {32, 310}, {27}, {27}, {27}, {44}, {32, 310}, {32, 310}, {32, 310}, {32, 310}}},
    {u"lbl65", {P{54}, {59, 346}, {54}, {54}, {54}, {76}, {59, 346}, {59, 346}, {59, 346}, {59, 346}}},
    {u"lbl56", {P{97}, {97}, {97}, {97}, {97}, {114}, {97}, {97}, {97}, {97}}},
    {u"lbl76", {P{134}, {134}, {134}, {}, {}, {156}, {134}, {134}, {134}, {134}}},
    {u"lbl44", {P{162}, {162}, {162}, {162}, {162}, {181}, {162}, {162}, {162}, {162}}},
    {u"lbl55", {P{210}, {210}, {210}, {210}, {210}, {229}, {210}, {210}, {210}, {210}}},
    {u"lbl70", {P{}, {}, {}, {}, {}, {}, {}, {}, {415, 257}, {}}},
};
// clang-format on

// Visible degree labels per shape index 2..7 (index 1 shows all).
const std::vector<int> kShapeCorners[] = {
    {1200, 2400},
    {900, 1800, 2700},
    {600, 1200, 1800, 2400, 3000},
    {514, 1028, 1542, 2056, 2570, 3084},
    {450, 900, 1350, 1800, 2250, 2700, 3150},
    {300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700, 3000, 3300},
};

// The blank at the end of both date patterns is part of the label text; cycleTable uses a pattern
// of its own without it.
const QString kFullDate = QStringLiteral("yyyy-m-d ");
const QString kShortDate = QStringLiteral("yy-m-d ");
const QString kClock = QStringLiteral("hh:mm:ss");

QString dateOverClock(const DateTime& moment) {
    return formatDateTime(kFullDate, moment) + QStringLiteral("\r\n") +
           formatDateTime(kClock, moment);
}

// The index checks let computeCycleCircle and cycleTable skip a box with no choice (0), where
// unitMoment and periodMoment would throw.
bool isUnitIndex(int unitIndex) {
    return unitIndex >= 1 && unitIndex <= 6;
}
bool isPeriodIndex(int periodIndex) {
    return periodIndex >= 1 && periodIndex <= 20;
}

}  // namespace

const std::array<DegreeLabel, kDegreeLabelCount>& degreeLabels() {
    return kDegreeLabels;
}

// Kept apart from the degree labels: a pass carries this label's text in startText and not in its
// texts array.
const StartLabel& startLabel() {
    static const StartLabel label{QStringLiteral("lbl53"), QStringLiteral("起始\r\n时间"), 418, 198,
                                  clRed};
    return label;
}

QString startText(const DateTime& start) {
    return dateOverClock(start);
}

// The position in this list plus one is the unit index that unitMoment and unitText switch on, so
// the order here and the cases there must match. The first entry counts 4 minutes a degree, which
// makes a full turn one day.
const QStringList& unitEntries() {
    static const QStringList entries = {QStringLiteral("4分钟"), QStringLiteral("小时"),
                                        QStringLiteral("天"),    QStringLiteral("周"),
                                        QStringLiteral("月"),    QStringLiteral("年")};
    return entries;
}

// Checks the index before the array is read, and so guards periodMoment as well, which calls this
// first. Index 6 gives 75, that is 7.5 years.
int periodTenthsOfYears(int periodIndex) {
    if (!isPeriodIndex(periodIndex)) throw AppError(QStringLiteral("period index out of range"));
    return kPeriodTenths[periodIndex - 1];
}

// Takes the angle in tenths, so each corner factor is a tenth of a degree's worth: for hours 360
// seconds, and 514 tenths give 185040 seconds, or 51.4 hours. Each moment is reckoned straight
// from the start and not from the label before, so nothing accumulates from label to label.
DateTime unitMoment(int unitIndex, int tenths, const DateTime& start) {
    const bool corner = isHeptagonCorner(tenths);
    const int degrees = tenths / 10;  // whole for the multiples of 15
    // The heptagon corners are fractions of a degree, so they go by seconds (or,
    // for months and years, by 30-day months and 365-day years of hours).
    switch (unitIndex) {
        case 1:  // 4 minutes a degree: 240 seconds
            return corner ? start.addSeconds(24LL * tenths) : start.addMinutes(4LL * degrees);
        case 2:  // an hour a degree
            return corner ? start.addSeconds(360LL * tenths) : start.addMinutes(60LL * degrees);
        case 3:  // a day a degree
            return corner ? start.addSeconds(8640LL * tenths) : start.addHours(24LL * degrees);
        case 4:  // a week a degree
            return corner ? start.addSeconds(60480LL * tenths) : start.addDays(7LL * degrees);
        case 5:  // a month a degree
            // Multiples of 15 degrees go by calendar months, but a corner by 72 hours a tenth: 514
            // tenths are 37008 hours, or 1542 days. The two scales differ slightly, because
            // calendar months average more than 30 days.
            return corner ? start.addHours(72LL * tenths) : start.addMonths(degrees);
        case 6:  // a year a degree
            // 876 hours a tenth make 8760 hours, or 365 days, a degree. Leap days therefore count
            // only on the calendar branch.
            return corner ? start.addHours(876LL * tenths) : start.addMonths(12LL * degrees);
        default:
            throw AppError(QStringLiteral("unit index out of range"));
    }
}

// One turn is the period in years of 365 days, with no leap days. An invalid period index throws
// before any moment is formed.
DateTime periodMoment(int periodIndex, int tenths, const DateTime& start) {
    const std::int64_t years10 = periodTenthsOfYears(periodIndex);
    // One turn is P x 365 days, so a degree is P x 1460 minutes or P x 87600
    // seconds; with the angle and P both in tenths a corner is whole seconds.
    if (isHeptagonCorner(tenths)) return start.addSeconds(876 * tenths * years10);

    const int degrees = tenths / 10;
    // 146 is 1460 minutes divided by ten, because the period is in tenths of a year: one year at
    // 15 degrees gives 15 * 10 * 146 = 21900 minutes, or 365 hours.
    const std::int64_t minutes = degrees * years10 * 146;
    // 7.5 and 22.5 years reach the odd multiples of 15 degrees half way through an
    // hour; those moments go by whole hours, the half rounded to the even hour,
    // and the first of the 7.5-year cycle one hour earlier still.
    const bool halfHourPeriod = years10 == 75 || years10 == 225;
    // Each 15 degrees take 36.5 hours per tenth of a year. Only an odd number of tenths times an
    // odd multiple of 15 leaves a half hour, and 75 and 225 are the only odd entries in
    // kPeriodTenths.
    if (halfHourPeriod && (degrees / 15) % 2 == 1) {
        // 15 * 75 * 146 = 164250 minutes are 2737.5 hours, which the rounding below would take to
        // 2738. This case must therefore be tested first.
        if (years10 == 75 && degrees == 15) return start.addHours(2737);
        // At 45 degrees of the 7.5-year cycle, 492750 minutes are 8212.5 hours and become 8212; at
        // 75 degrees 13687.5 becomes 13688. A half is exact in binary, so the tie is recognised
        // reliably.
        return start.addHours(std::int64_t(roundHalfEven(minutes / 60.0L)));
    }
    return start.addMinutes(minutes);
}

// Only the two shortest units give the last label a longer text, date over clock; days, weeks and
// months show the short date on each label, and years the bare year.
QString unitText(int unitIndex, int labelIndex, const DateTime& moment) {
    const bool last = labelIndex == kLastLabel;
    switch (unitIndex) {
        case 1:
            return last ? dateOverClock(moment) : formatDateTime(kClock, moment);
        case 2:
            return last ? dateOverClock(moment) : formatDateTime(u"m-d hh", moment);
        case 3:
        case 4:
        case 5:
            return formatDateTime(kShortDate, moment);
        case 6:
            return formatDateTime(u"yyyy", moment);
        default:
            throw AppError(QStringLiteral("unit index out of range"));
    }
}

// Unlike the unit texts, the last label here gets the four-digit year but no clock, whatever the
// period.
QString periodText(int labelIndex, const DateTime& moment) {
    return formatDateTime(labelIndex == kLastLabel ? kFullDate : kShortDate, moment);
}

// Takes the position in the period box, not the years: index 4 is 5 years and shares column 9 with
// 3 years, while index 5 is 7 years and starts column 10.
int periodColumn(int periodIndex) {
    switch (periodIndex) {
        case 1:
            return 7;
        case 2:
            return 8;
        case 3:
        case 4:
            return 9;
        default:
            return 10;
    }
}

Placement placementOf(int labelIndex, int column) {
    // A bad label index or column yields an empty placement, which moves nothing, instead of
    // reading outside the arrays.
    if (labelIndex < 0 || labelIndex >= kDegreeLabelCount || column < 1 || column > 10) return {};
    const QString& name = kDegreeLabels[labelIndex].name;
    for (const PlacementRow& row : kPlacements) {
        if (name != QStringView(row.name)) continue;
        const P& p = row.columns[column - 1];
        Placement placement;
        // The coordinates are independent: an entry such as {413} sets the left edge and keeps the
        // top.
        if (p.left >= 0) placement.left = p.left;
        if (p.top >= 0) placement.top = p.top;
        return placement;
    }
    return {};
}

// The result holds no pass, one or two, both reckoned from the same start. The passes are
// collected in a local vector, so an exception in the second also discards the finished first.
std::vector<CyclePass> computeCycleCircle(int unitIndex, int periodIndex, const DateTime& start) {
    std::vector<CyclePass> passes;
    if (isUnitIndex(unitIndex)) {
        CyclePass pass{unitColumn(unitIndex), startText(start), {}};
        for (int i = 0; i < kDegreeLabelCount; ++i)
            pass.texts[i] =
                unitText(unitIndex, i, unitMoment(unitIndex, kDegreeLabels[i].tenths, start));
        passes.push_back(pass);
    }
    if (isPeriodIndex(periodIndex)) {
        CyclePass pass{periodColumn(periodIndex), startText(start), {}};
        for (int i = 0; i < kDegreeLabelCount; ++i)
            pass.texts[i] =
                periodText(i, periodMoment(periodIndex, kDegreeLabels[i].tenths, start));
        passes.push_back(pass);
    }
    return passes;
}

const QStringList& shapeEntries() {
    static const QStringList entries = {QStringLiteral("无"),     QStringLiteral("三角形"),
                                        QStringLiteral("四方形"), QStringLiteral("六角形"),
                                        QStringLiteral("七边形"), QStringLiteral("八边形"),
                                        QStringLiteral("九边形")};
    return entries;
}

// Index 1 has no entry in kShapeCorners, hence the offset of 2 below. Angles are compared exactly,
// so the heptagon's corners must be listed with the tenths of the label table: 1028, although the
// caption's neighbours are rounded differently.
bool visibleInShape(int shapeIndex, int tenths) {
    if (shapeIndex == 1) return true;
    if (!isShapeIndex(shapeIndex)) return false;
    const std::vector<int>& corners = kShapeCorners[shapeIndex - 2];
    return std::find(corners.begin(), corners.end(), tenths) != corners.end();
}

CsvTable cycleTable(int unitIndex, int periodIndex, int shapeIndex, const DateTime& start) {
    const bool byPeriod = isPeriodIndex(periodIndex);
    // Without a valid index the table comes back without even its header, so the caller can tell
    // this from a table that has only the start row.
    if (!byPeriod && !isUnitIndex(unitIndex)) return {};
    auto row = [](const QString& degree, const DateTime& moment) {
        return QStringList{degree, formatDateTime(u"yyyy-mm-dd hh:mm", moment),
                           chineseWeekday(moment)};
    };
    // The start row is added before the shape is consulted, so it stays even when the shape index
    // is invalid and hides each degree label.
    CsvTable table{{QStringLiteral("角度"), QStringLiteral("时间"), QStringLiteral("星期")},
                   {row(QStringLiteral("0°"), start)}};
    for (const DegreeLabel& label : kDegreeLabels) {
        if (!visibleInShape(shapeIndex, label.tenths)) continue;
        // The moment comes from the label's tenths but the row is named by its caption, so the row
        // "154.3°" holds the moment of 154.2 degrees.
        const DateTime moment = byPeriod ? periodMoment(periodIndex, label.tenths, start)
                                         : unitMoment(unitIndex, label.tenths, start);
        table.rows.append(row(label.caption, moment));
    }
    return table;
}

// Gives picture coordinates, not group box ones. With centre (232, 210) and radius 185, 0 degrees
// is (417, 210) and 90 degrees is (232, 25), up to floating-point error.
QPointF pointAt(const CircleFigure& figure, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    // Screen y grows downwards, so counter-clockwise means subtracting the sine.
    return {figure.centre.x() + figure.radius * std::cos(a),
            figure.centre.y() - figure.radius * std::sin(a)};
}

const CircleFigure& circleFigure() {
    // Built by the first call and shared by later ones through the reference. Centre and radius
    // must be set before the spokes and polygons, because pointAt reads them from the half-built
    // figure.
    static const CircleFigure figure = [] {
        CircleFigure f;
        // The centre (227, 210 in the group box; the picture starts 5 pixels to the
        // left) lies between the labels of 0 and 180 degrees and of 90 and 270, and
        // the radius leaves the labels just outside the circle.
        f.groupBox = QRect(144, 0, 460, 414);
        f.picture = QRect(-5, 0, 465, 423);
        f.size = f.picture.size();
        f.centre = QPointF(232, 210);
        f.radius = 185;
        f.dotRadius = 3;
        for (int degrees = 0; degrees < 360; degrees += 15)
            f.spokes.emplace_back(f.centre, pointAt(f, degrees));
        auto polygon = [&f](int sides, TColor colour, Qt::PenStyle style) {
            Stroke stroke{{}, colour, style};
            // The first corner lies at 0 degrees and is not repeated at the end. The angles are
            // exact fractions of the turn, so the heptagon's first step is about 51.43 degrees,
            // not the 51.4 its label is computed for.
            for (int k = 0; k < sides; ++k) stroke.corners.push_back(pointAt(f, 360.0 * k / sides));
            return stroke;
        };
        f.polygons.push_back(polygon(3, colors::clRed, Qt::DashDotLine));
        f.polygons.push_back(polygon(4, colors::clAqua, Qt::SolidLine));
        f.polygons.push_back(polygon(7, colors::clFuchsia, Qt::DotLine));
        return f;
    }();
    return figure;
}

}  // namespace cycle
