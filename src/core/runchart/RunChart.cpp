/*
 * Computes what a run chart shows and where: a square spiral of cells numbered from 1 at the
 * centre, carrying prices or moments. The factories price() and time() both go through shaped(),
 * which checks the input and fills the common fields, and then set the cell size and their own
 * start and step. Rectangles, star lines, clipping and hit tests are all worked out on demand from
 * the centre, the cell size and the ring count. Colours follow from a cell's place in the spiral,
 * unless applyGoldenSeries has stored an override for that cell, which takes precedence.
 */
#include "core/runchart/RunChart.h"

#include <algorithm>
#include <cstdlib>

#include "core/base/AppError.h"
#include "core/base/Rounding.h"

namespace {

// Even rings up to this one are sky blue; beyond it even rings take money green like the odd ones,
// so on a price chart ring 24 is sky blue and ring 26 is not.
constexpr int kPriceSkyBlueLastRing = 24;
constexpr int kTimeSkyBlueLastRing = 22;
// The centre cell's top edge lies 16 px below the centre in the box's coordinates.
constexpr int kCentreCellDrop = 16;

// Must stay in ascending order: applyGoldenSeries stops at the first number beyond the chart. A
// further entry such as 1597 would lie in ring 20, so the ring bound in cellBackgroundAt would
// have to grow with it.
constexpr std::array<std::int64_t, 13> kGoldenCells = {3,  5,   8,   13,  21,  34, 55,
                                                       89, 144, 233, 377, 610, 987};
// These cells lie in odd rings and the other golden cells in even ones, so clearing gives back the
// plain ring colour: 34 is in ring 3, 55 in ring 4.
constexpr std::array<std::int64_t, 5> kGoldenMoneyGreenWhenCleared = {3, 5, 8, 34, 89};

// Plain division rounds towards zero, which would put a pixel just left of the centre cell into
// column 0. Here -1 / 29 gives -1, and -29 / 29 stays -1 because nothing is left over.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Runs before anything is computed from the values. A font size of at least 1 also keeps the cell
// size above zero, which cellsMeeting divides by.
void requireChartShape(int rings, int fontSize) {
    if (rings < 1 || rings > kRunChartMaxRings)
        throw AppError(QStringLiteral("a run chart of %1 rings cannot be drawn").arg(rings));
    if (fontSize < 1)
        throw AppError(QStringLiteral("a run chart at font size %1 cannot be drawn").arg(fontSize));
}

}  // namespace

// Wider numbers need wider cells, and the width is judged by start + cellCount, one past the last
// level at step 1. At font size 9, a start of 100 with 81 cells reaches 181 and gives 29 px; a
// start of 950 reaches 1031 and gives 36 px.
int priceRunChartCellSize(int fontSize, std::int64_t start, std::int64_t cellCount) {
    const std::int64_t reach = start + cellCount;
    if (reach <= 1000) return 3 * fontSize + 2;
    if (reach <= 10000) return 4 * fontSize;
    return 5 * fontSize;
}

int timeRunChartCellSize(int fontSize) {
    return 6 * fontSize + 1;
}

// The order of the tests decides: the centre has no colour, then star cells win over the ring
// colours unless marking is off. cellBackgroundAt repeats this rule for offsets, so a change here
// must be made there too.
std::optional<TColor> runChartCellColour(RunChartKind kind, std::int64_t n, bool noStarMarking) {
    if (n == 1) return std::nullopt;
    const auto [dx, dy] = spiralOffset(n);
    if (!noStarMarking && (dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)))
        return kRunChartStarCellColour;
    const std::int64_t ring = std::max(std::abs(dx), std::abs(dy));
    const int lastSkyBlue =
        kind == RunChartKind::Price ? kPriceSkyBlueLastRing : kTimeSkyBlueLastRing;
    if (ring % 2 == 0 && ring <= lastSkyBlue) return colors::clSkyBlue;
    return colors::clMoneyGreen;
}

// Cell 1 holds the start itself. With start 100 and step 5, cell 4 shows 115, or 85 when
// descending. The arithmetic is unchecked because RunChart::price tests the range beforehand.
std::int64_t priceRunChartValue(std::int64_t start, std::int64_t step, bool descending,
                                std::int64_t n) {
    const std::int64_t offset = step * (n - 1);
    return descending ? start - offset : start + offset;
}

TimeUnit runChartTimeUnit(const QString& unitText) {
    return timeUnitFromWord(unitText).value_or(TimeUnit::Minute);
}

// The final return serves a value that matches no enumerator and falls back to the minute pattern,
// just as runChartTimeUnit falls back to minutes.
QStringView runChartTimePattern(TimeUnit unit) {
    switch (unit) {
        case TimeUnit::Minute:
            return u"d-hh:mm";
        case TimeUnit::Hour:
            return u"m-d-hh";
        case TimeUnit::Day:
        case TimeUnit::Week:
            return u"yy-m-d";
        case TimeUnit::Month:
            return u"yyyy-m";
        case TimeUnit::Year:
            return u"yyyy";
    }
    return u"d-hh:mm";
}

std::optional<DateTime> timeRunChartMoment(const DateTime& start, TimeUnit unit, int interval,
                                           bool descending, std::int64_t n) {
    std::int64_t count = 0;
    // Cell 4 at interval 15 lies 45 units after the start, or 45 before it when descending. A
    // product too large for 64 bits is treated like a date outside the calendar.
    if (__builtin_mul_overflow(std::int64_t(interval), descending ? 1 - n : n - 1, &count))
        return std::nullopt;
    try {
        return addTimeUnits(start, unit, count);
    } catch (const DateRangeError&) {
        // No moment is an ordinary result: cellText marks that one cell, and the rest of the chart
        // stays usable.
        return std::nullopt;
    }
}

// Leaves the cell size for the caller to set, since price and time charts size their cells by
// different rules. No geometry may be asked of the chart before that.
RunChart RunChart::shaped(RunChartKind kind, int rings, int fontSize, bool descending,
                          bool noStarMarking, QSize chartArea) {
    requireChartShape(rings, fontSize);
    RunChart chart;
    chart.m_kind = kind;
    chart.m_rings = rings;
    chart.m_cellCount = spiralCellCount(rings);
    chart.m_fontSize = fontSize;
    chart.m_descending = descending;
    chart.m_noStarMarking = noStarMarking;
    chart.m_centre = figureCentre(chartArea);
    return chart;
}

RunChart RunChart::price(const PriceRunChartInputs& inputs, QSize chartArea) {
    RunChart chart = shaped(RunChartKind::Price, inputs.rings, inputs.fontSize, inputs.descending,
                            inputs.noStarMarking, chartArea);
    chart.m_cellSize = priceRunChartCellSize(inputs.fontSize, inputs.start, chart.m_cellCount);
    chart.m_priceStart = inputs.start;
    chart.m_priceStep = inputs.step;
    // Levels of ints over at most 3.6e11 cells stay far inside 64 bits, but
    // the last level is checked so a wider input can never wrap.
    std::int64_t reach = 0;
    // Tests the distance to the last cell plus the size of the start without its sign, so for a
    // step of zero or more it covers both rising and descending charts.
    if (__builtin_mul_overflow(std::int64_t(inputs.step), chart.m_cellCount - 1, &reach) ||
        __builtin_add_overflow(reach, std::abs(std::int64_t(inputs.start)), &reach))
        throw AppError(QStringLiteral("the run chart's levels exceed 64 bits"));
    return chart;
}

RunChart RunChart::time(const TimeRunChartInputs& inputs, QSize chartArea) {
    RunChart chart = shaped(RunChartKind::Time, inputs.rings, inputs.fontSize, inputs.descending,
                            inputs.noStarMarking, chartArea);
    chart.m_cellSize = timeRunChartCellSize(inputs.fontSize);
    chart.m_timeStart = inputs.start;
    chart.m_timeUnit = runChartTimeUnit(inputs.unitText);
    chart.m_interval = inputs.interval;
    return chart;
}

QPoint RunChart::centreCellTopLeft() const {
    // The rule's place in the chart box, moved into the chart area's coordinates.
    const int half = halfRoundedToEven(m_cellSize);
    return QPoint(m_centre.x() - half, m_centre.y() - half + kCentreCellDrop) - kRunChartAreaOrigin;
}

void RunChart::requireCell(std::int64_t n) const {
    if (n < 1 || n > m_cellCount)
        throw AppError(QStringLiteral("cell %1 is not on the run chart").arg(n));
}

QRect RunChart::cellRect(std::int64_t n) const {
    requireCell(n);
    return cellRectAt(spiralOffset(n));
}

// Takes the offset unchecked, unlike cellRect. dy counts upwards while pixels count downwards,
// hence the minus: at 29 px, offset (2, 1) lies 58 px right of the centre cell and 29 px above it.
QRect RunChart::cellRectAt(SpiralOffset offset) const {
    // Coordinates stay within int: 300000 rings of 85 px reach 2.6e7.
    const QPoint centreCell = centreCellTopLeft();
    return {centreCell.x() + int(offset.dx) * m_cellSize,
            centreCell.y() - int(offset.dy) * m_cellSize, m_cellSize, m_cellSize};
}

std::optional<TColor> RunChart::cellBackground(std::int64_t n) const {
    requireCell(n);
    // An override also wins over the star colour, so it has to be looked up before the general
    // rule.
    for (const auto& [cell, colour] : m_colourOverrides)
        if (cell == n) return colour;
    return runChartCellColour(m_kind, n, m_noStarMarking);
}

// Gives the same colour as cellBackground but skips working out the cell number where no override
// can apply. The offset must be on the chart: the path through cellBackground throws for a cell
// outside it, while the direct path does not check.
std::optional<TColor> RunChart::cellBackgroundAt(SpiralOffset offset) const {
    const std::int64_t ax = std::abs(offset.dx);
    const std::int64_t ay = std::abs(offset.dy);
    const std::int64_t ring = std::max(ax, ay);
    // Overrides sit on the golden-section cells, all inside ring 16.
    if (!m_colourOverrides.empty() && ring <= 16)
        return cellBackground(spiralNumberAtOffset(offset));
    if (ring == 0) return std::nullopt;
    if (!m_noStarMarking && (ax == 0 || ay == 0 || ax == ay)) return kRunChartStarCellColour;
    const int lastSkyBlue =
        m_kind == RunChartKind::Price ? kPriceSkyBlueLastRing : kTimeSkyBlueLastRing;
    if (ring % 2 == 0 && ring <= lastSkyBlue) return colors::clSkyBlue;
    return colors::clMoneyGreen;
}

TColor RunChart::cellTextColour(std::int64_t n) const {
    requireCell(n);
    return n == 1 ? colors::clRed : colors::clWindowText;
}

RunChartCellText RunChart::cellText(std::int64_t n) const {
    requireCell(n);
    if (m_kind == RunChartKind::Price)
        return {QString::number(priceRunChartValue(m_priceStart, m_priceStep, m_descending, n))};
    const std::optional<DateTime> moment =
        timeRunChartMoment(m_timeStart, m_timeUnit, m_interval, m_descending, n);
    // The flag tells a moment beyond the calendar from ordinary text, and cellToolTip words its
    // message by it.
    if (!moment) return {QString(), true};
    return {formatDateTime(runChartTimePattern(m_timeUnit), *moment)};
}

QString RunChart::cellToolTip(std::int64_t n) const {
    const RunChartCellText text = cellText(n);
    if (text.outOfCalendar) return QStringLiteral("第%1格：超出日历范围").arg(n);
    return QStringLiteral("第%1格：%2").arg(n).arg(text.text);
}

// The arms are a whole number of cells long, while the cells end half a cell sooner: with 5 rings,
// 5 cells against 4.5 from the middle of the centre cell. extent() relies on the fourth line being
// the diagonal from top left to bottom right.
std::array<QLine, 4> RunChart::starLines() const {
    const int cx = m_centre.x();
    const int cy = m_centre.y();
    const int l = m_rings * m_cellSize;
    return {{
        {cx - l, cy, cx + l, cy},
        {cx, cy + l, cx, cy - l},
        {cx + l, cy - l, cx - l, cy + l},
        {cx - l, cy - l, cx + l, cy + l},
    }};
}

// Cuts the star lines down to the pixels inside rect by narrowing a range of k. For a horizontal
// line from x = 10 to 300 and a rect covering x = 50 to 99, k runs from 40 to 89.
std::vector<QLine> RunChart::starSegmentsWithin(const QRect& rect) const {
    std::vector<QLine> segments;
    if (isEmpty() || rect.isEmpty()) return segments;
    for (const QLine& line : starLines()) {
        // Every star line runs along an axis or a diagonal, so its pixels are
        // start + k * step for k = 0 .. length - 1.
        const std::int64_t x0 = line.x1();
        const std::int64_t y0 = line.y1();
        const std::int64_t stepX = (line.x2() > line.x1()) - (line.x2() < line.x1());
        const std::int64_t stepY = (line.y2() > line.y1()) - (line.y2() < line.y1());
        const std::int64_t length =
            std::max(std::abs(std::int64_t(line.dx())), std::abs(std::int64_t(line.dy())));
        std::int64_t first = 0;
        std::int64_t last = length - 1;
        // Narrows first and last to the pixels whose coordinate lies in [lo, hi]; the bounds swap
        // roles when the line runs backwards. A line that does not move on this axis is kept whole
        // or dropped by last = -1, which the second call cannot undo because it never raises last.
        auto keep = [&](std::int64_t start, std::int64_t step, std::int64_t lo, std::int64_t hi) {
            if (step == 0) {
                if (start < lo || start > hi) last = -1;
            } else if (step > 0) {
                first = std::max(first, lo - start);
                last = std::min(last, hi - start);
            } else {
                first = std::max(first, start - hi);
                last = std::min(last, start - lo);
            }
        };
        keep(x0, stepX, rect.left(), rect.right());
        keep(y0, stepY, rect.top(), rect.bottom());
        if (first > last) continue;
        segments.emplace_back(int(x0 + first * stepX), int(y0 + first * stepY),
                              int(x0 + last * stepX), int(y0 + last * stepY));
    }
    return segments;
}

QRect RunChart::cellsExtent() const {
    if (isEmpty()) return {};
    const std::int64_t last = m_rings - 1;
    // Opposite corners of the outermost ring are enough: top left is (-last, last) and bottom
    // right (last, -last), as dy grows upwards.
    return cellRectAt({-last, last}).united(cellRectAt({last, -last}));
}

QRect RunChart::extent() const {
    if (isEmpty()) return {};
    const std::array<QLine, 4> star = starLines();
    // The star is added because its arms stick out past the cells; its falling diagonal alone
    // spans the whole star.
    return cellsExtent().united(QRect(star[3].p1(), star[3].p2()).normalized());
}

RunChartCellRange RunChart::cellsMeeting(const QRect& rect) const {
    if (isEmpty() || rect.isEmpty()) return {};
    const std::int64_t s = m_cellSize;
    const QPoint centreCell = centreCellTopLeft();
    const std::int64_t left = centreCell.x();
    const std::int64_t top = centreCell.y();
    const std::int64_t last = m_rings - 1;
    // Columns count from the centre cell rightwards, rows downwards; dy is the
    // negated row.
    RunChartCellRange range;
    range.minDx = std::max(-last, floorDiv(rect.left() - left, s));
    range.maxDx = std::min(last, floorDiv(rect.right() - left, s));
    // The signs turn the edges round: the bottom of rect gives the smallest dy and the top the
    // largest. Clamping a rect wholly beside the chart leaves a minimum above its maximum.
    range.minDy = std::max(-last, -floorDiv(rect.bottom() - top, s));
    range.maxDy = std::min(last, -floorDiv(rect.top() - top, s));
    if (range.isEmpty()) return {};
    // The distance from 0 to the nearest value in the range, 0 if the range spans it. For dx 3 to
    // 5 and dy -1 to 2, the rings run from max(3, 0) = 3 to 5.
    auto nearestToZero = [](std::int64_t lo, std::int64_t hi) {
        return lo > 0 ? lo : hi < 0 ? -hi : 0;
    };
    range.minRing =
        std::max(nearestToZero(range.minDx, range.maxDx), nearestToZero(range.minDy, range.maxDy));
    range.maxRing = std::max({std::abs(range.minDx), std::abs(range.maxDx), std::abs(range.minDy),
                              std::abs(range.maxDy)});
    return range;
}

std::optional<std::int64_t> RunChart::cellAt(QPoint point) const {
    // A rect of one pixel meets at most one cell, so the minimum and maximum offsets coincide and
    // either names the cell.
    const RunChartCellRange range = cellsMeeting(QRect(point, QSize(1, 1)));
    if (range.isEmpty()) return std::nullopt;
    return spiralNumberAtOffset({range.minDx, range.minDy});
}

// Clearing stores the ring colour as an override instead of removing the entry, so on a cleared
// golden cell it still outranks the star colour.
void RunChart::applyGoldenSeries(bool checked) {
    if (isEmpty()) return;
    for (const std::int64_t cell : kGoldenCells) {
        if (cell > m_cellCount) break;
        TColor colour = colors::clYellow;
        if (!checked) {
            const bool moneyGreen =
                std::find(kGoldenMoneyGreenWhenCleared.begin(), kGoldenMoneyGreenWhenCleared.end(),
                          cell) != kGoldenMoneyGreenWhenCleared.end();
            colour = moneyGreen ? colors::clMoneyGreen : colors::clSkyBlue;
        }
        // Replaces an existing entry, so switching back and forth never leaves two colours for one
        // cell.
        auto it = std::find_if(m_colourOverrides.begin(), m_colourOverrides.end(),
                               [cell](const auto& entry) { return entry.first == cell; });
        if (it != m_colourOverrides.end())
            it->second = colour;
        else
            m_colourOverrides.emplace_back(cell, colour);
    }
}
