#include "cycle/CycleCircle.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace cycle {

using namespace Qt::StringLiterals;

namespace {

using colors::clBackground;
using colors::clFuchsia;
using colors::clLime;
using colors::clRed;
using colors::clWindowText;

// The heptagon corners are computed at k x 51.4 degrees, so four of them sit a
// little before the angle their caption names (154.2 under "154.3°", ...).
const std::array<DegreeLabel, kDegreeLabelCount> kDegreeLabels = {{
    {u"lbl67"_s, 150, u"15°"_s, 418, 155, clBackground, {}},
    {u"lbl64"_s, 300, u"30°"_s, 398, 108, clBackground, {}},
    {u"lbl60"_s, 450, u"45°"_s, 366, 69, clBackground, {}},
    {u"lbl52"_s, 514, u"51.4°"_s, 350, 51, clFuchsia, {}},
    {u"lbl57"_s, 600, u"60°"_s, 326, 36, clBackground, {}},
    {u"lbl74"_s, 750, u"75°"_s, 275, 15, clBackground, {}},
    // Black on lime: the axis labels stand out without a colour of their own.
    {u"lbl45"_s, 900, u"90°"_s, 216, 3, clWindowText, clLime},
    {u"lbl48"_s, 1028, u"102.8°"_s, 158, 7, clFuchsia, {}},
    {u"lbl75"_s, 1050, u"105°"_s, 153, 20, clBackground, {}},
    {u"lbl51"_s, 1200, u"120°"_s, 109, 32, clRed, {}},
    {u"lbl73"_s, 1350, u"135°"_s, 67, 67, clBackground, {}},
    {u"lbl71"_s, 1500, u"150°"_s, 35, 104, clBackground, {}},
    {u"lbl58"_s, 1542, u"154.3°"_s, 19, 122, clFuchsia, clLime},
    {u"lbl72"_s, 1650, u"165°"_s, 11, 159, clBackground, {}},
    {u"lbl47"_s, 1800, u"180°"_s, 6, 204, clWindowText, clLime},
    {u"lbl62"_s, 1950, u"195°"_s, 14, 252, clBackground, {}},
    {u"lbl49"_s, 2056, u"205.7°"_s, 24, 284, clFuchsia, {}},
    {u"lbl63"_s, 2100, u"210°"_s, 38, 300, clBackground, {}},
    {u"lbl65"_s, 2250, u"225°"_s, 65, 341, clBackground, {}},
    {u"lbl56"_s, 2400, u"240°"_s, 108, 372, clRed, {}},
    {u"lbl76"_s, 2550, u"255°"_s, 145, 389, clBackground, {}},
    {u"lbl44"_s, 2570, u"257.1°"_s, 173, 398, clFuchsia, {}},
    {u"lbl55"_s, 2700, u"270°"_s, 221, 400, clWindowText, clLime},
    {u"lbl50"_s, 2850, u"285°"_s, 278, 398, clBackground, {}},
    {u"lbl66"_s, 3000, u"300°"_s, 329, 372, clBackground, {}},
    {u"lbl46"_s, 3084, u"308.6°"_s, 349, 356, clFuchsia, {}},
    {u"lbl68"_s, 3150, u"315°"_s, 370, 341, clBackground, {}},
    {u"lbl69"_s, 3300, u"330°"_s, 397, 300, clBackground, {}},
    {u"lbl70"_s, 3450, u"345°"_s, 411, 254, clBackground, {}},
}};

constexpr std::array<int, 20> kPeriodTenths = {10,  20,  30,  50,  70,  75,  100, 130, 150, 200,
                                               225, 300, 450, 490, 500, 600, 820, 830, 840, 900};

// Placement per label and column (units 1..6, then 1 y, 2 y, 3 and 5 y, 7 y on).
// Labels not listed keep their place in every column.
struct P {
    int left = -1;
    int top = -1;
};
using Row = std::array<P, 10>;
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

const QString kFullDate = u"yyyy-m-d "_s;
const QString kShortDate = u"yy-m-d "_s;
const QString kClock = u"hh:mm:ss"_s;

QString dateOverClock(const DateTime& moment) {
    return formatDateTime(kFullDate, moment) + u"\r\n"_s + formatDateTime(kClock, moment);
}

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

const StartLabel& startLabel() {
    static const StartLabel label{u"lbl53"_s, u"起始\r\n时间"_s, 418, 198, clRed};
    return label;
}

QString startText(const DateTime& start) {
    return dateOverClock(start);
}

const QStringList& unitEntries() {
    static const QStringList entries = {u"4分钟"_s, u"小时"_s, u"天"_s, u"周"_s, u"月"_s, u"年"_s};
    return entries;
}

const QStringList& periodEntries() {
    static const QStringList entries = {u"1"_s,    u"2"_s,  u"3"_s,  u"5"_s,  u"7"_s,
                                        u"7.5"_s,  u"10"_s, u"13"_s, u"15"_s, u"20"_s,
                                        u"22.5"_s, u"30"_s, u"45"_s, u"49"_s, u"50"_s,
                                        u"60"_s,   u"82"_s, u"83"_s, u"84"_s, u"90"_s};
    return entries;
}

int periodTenthsOfYears(int periodIndex) {
    if (!isPeriodIndex(periodIndex)) throw AppError(u"period index out of range"_s);
    return kPeriodTenths[periodIndex - 1];
}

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
            return corner ? start.addHours(72LL * tenths) : start.addMonths(degrees);
        case 6:  // a year a degree
            return corner ? start.addHours(876LL * tenths) : start.addMonths(12LL * degrees);
        default:
            throw AppError(u"unit index out of range"_s);
    }
}

DateTime periodMoment(int periodIndex, int tenths, const DateTime& start) {
    const std::int64_t years10 = periodTenthsOfYears(periodIndex);
    // One turn is P x 365 days, so a degree is P x 1460 minutes or P x 87600
    // seconds; with the angle and P both in tenths a corner is whole seconds.
    if (isHeptagonCorner(tenths)) return start.addSeconds(876 * tenths * years10);

    const int degrees = tenths / 10;
    const std::int64_t minutes = degrees * years10 * 146;
    // 7.5 and 22.5 years reach the odd multiples of 15 degrees half way through an
    // hour; those moments go by whole hours, the half rounded to the even hour,
    // and the first of the 7.5-year cycle one hour earlier still.
    const bool halfHourPeriod = years10 == 75 || years10 == 225;
    if (halfHourPeriod && (degrees / 15) % 2 == 1) {
        if (years10 == 75 && degrees == 15) return start.addHours(2737);
        std::int64_t hours = minutes / 60;  // the whole hours below x.5
        if (hours % 2 == 1) ++hours;
        return start.addHours(hours);
    }
    return start.addMinutes(minutes);
}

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
            throw AppError(u"unit index out of range"_s);
    }
}

QString periodText(int labelIndex, const DateTime& moment) {
    return formatDateTime(labelIndex == kLastLabel ? kFullDate : kShortDate, moment);
}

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
    if (labelIndex < 0 || labelIndex >= kDegreeLabelCount || column < 1 || column > 10) return {};
    const QString& name = kDegreeLabels[labelIndex].name;
    for (const PlacementRow& row : kPlacements) {
        if (name != QStringView(row.name)) continue;
        const P& p = row.columns[column - 1];
        Placement placement;
        if (p.left >= 0) placement.left = p.left;
        if (p.top >= 0) placement.top = p.top;
        return placement;
    }
    return {};
}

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
    static const QStringList entries = {u"无"_s,     u"三角形"_s, u"四方形"_s, u"六角形"_s,
                                        u"七边形"_s, u"八边形"_s, u"九边形"_s};
    return entries;
}

bool visibleInShape(int shapeIndex, int tenths) {
    if (shapeIndex == 1) return true;
    if (!isShapeIndex(shapeIndex)) return false;
    const std::vector<int>& corners = kShapeCorners[shapeIndex - 2];
    return std::find(corners.begin(), corners.end(), tenths) != corners.end();
}

QPointF pointAt(const CircleFigure& figure, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    // Screen y grows downwards, so counter-clockwise means subtracting the sine.
    return {figure.centre.x() + figure.radius * std::cos(a),
            figure.centre.y() - figure.radius * std::sin(a)};
}

const CircleFigure& circleFigure() {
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
