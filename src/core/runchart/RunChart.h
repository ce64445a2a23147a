#pragma once

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/Colors.h"
#include "core/base/DateTime.h"
#include "core/base/TimeUnits.h"
#include "core/figures/SquareSpiral.h"

// The run charts of the page 矩阵: a square spiral of (2R - 1)^2 coloured cells
// with price levels or moments, and a star of axis and diagonal lines. A chart is
// virtual: a cell's ring, place, colour and text are computed from its number
// when asked, so a painter asks only for the cells it can see and any ring count
// costs the same. The only per-cell state is the few colours that the
// golden-section highlight sets.
//
// The placement rule puts the cells in the chart box's coordinates and the star
// in the chart area's, which lies at kRunChartAreaOrigin in the box. Every place
// this model takes or gives is in the chart area's coordinates, the surface's
// at 1:1: the cells are moved into them once, where the centre cell is placed.

enum class RunChartKind { Price, Time };

inline constexpr int kRunChartMaxRings = 300000;
inline constexpr QPoint kRunChartAreaOrigin{1, 14};

// Light pink of the axes and diagonals.
inline constexpr TColor kRunChartStarCellColour = 0x00FFBBFF;

// Price chart: 3f + 2, 4f or 5f pixels by how far the levels reach (the start
// plus the cell count, thresholds 1000 and 10000; the step does not count).
int priceRunChartCellSize(int fontSize, std::int64_t start, std::int64_t cellCount);
// Time chart: 6f + 1 whatever the count.
int timeRunChartCellSize(int fontSize);

// Base background of cell n: none for the centre (the box shows through), the
// page's money green, sky blue on the even rings 2 .. 24 (price) or 2 .. 22
// (time), and pink on the axes and diagonals unless the star marking is off.
std::optional<TColor> runChartCellColour(RunChartKind kind, std::int64_t n, bool noStarMarking);

// The level of cell n: start plus (n - 1) steps, or minus when descending.
std::int64_t priceRunChartValue(std::int64_t start, std::int64_t step, bool descending,
                                std::int64_t n);

// The unit a unit box's text stands for; a text that is none of the six words
// draws minutes.
TimeUnit runChartTimeUnit(const QString& unitText);
// The pattern a unit's cells are written in.
QStringView runChartTimePattern(TimeUnit unit);
// The moment of cell n, always computed from the start: interval x (n - 1)
// units later, or earlier when descending. Nothing when it leaves the calendar.
std::optional<DateTime> timeRunChartMoment(const DateTime& start, TimeUnit unit, int interval,
                                           bool descending, std::int64_t n);

struct PriceRunChartInputs {
    int rings = 5;
    int start = 1;
    int step = 1;
    int fontSize = 6;
    bool descending = false;
    bool noStarMarking = false;
};

struct TimeRunChartInputs {
    int rings = 5;
    DateTime start;
    int interval = 1;
    QString unitText;
    int fontSize = 6;
    bool descending = false;
    bool noStarMarking = false;
};

struct RunChartCellText {
    QString text;
    bool outOfCalendar = false;  // a time cell whose moment has no date
};

// The block of cells a rectangle meets: offsets minDx .. maxDx, minDy .. maxDy,
// rings minRing .. maxRing. Every offset of the block is a cell of the chart.
struct RunChartCellRange {
    std::int64_t minDx = 0;
    std::int64_t maxDx = -1;
    std::int64_t minDy = 0;
    std::int64_t maxDy = -1;
    std::int64_t minRing = 0;
    std::int64_t maxRing = -1;

    bool isEmpty() const { return maxDx < minDx || maxDy < minDy; }
    std::int64_t cellCount() const {
        return isEmpty() ? 0 : (maxDx - minDx + 1) * (maxDy - minDy + 1);
    }
};

class RunChart {
public:
    // No chart: no cells, nothing to paint.
    RunChart() = default;

    // Throws AppError for a ring count outside 1 .. kRunChartMaxRings or a font
    // size below 1.
    static RunChart price(const PriceRunChartInputs& inputs, QSize chartArea);
    static RunChart time(const TimeRunChartInputs& inputs, QSize chartArea);

    bool isEmpty() const { return m_cellCount == 0; }
    RunChartKind kind() const { return m_kind; }
    int rings() const { return m_rings; }
    std::int64_t cellCount() const { return m_cellCount; }
    int cellSize() const { return m_cellSize; }
    int fontSize() const { return m_fontSize; }
    QPoint centre() const { return m_centre; }

    // Where a cell lies.
    QRect cellRect(std::int64_t n) const;
    QRect cellRectAt(SpiralOffset offset) const;

    std::optional<TColor> cellBackground(std::int64_t n) const;
    // The same for the cell at an offset of the chart, without its number: a
    // zoomed-out chart asks it for every pixel.
    std::optional<TColor> cellBackgroundAt(SpiralOffset offset) const;
    TColor cellTextColour(std::int64_t n) const;
    RunChartCellText cellText(std::int64_t n) const;
    // The cell's number and its whole text, for cells too small to read.
    QString cellToolTip(std::int64_t n) const;

    // The four star lines, half a cell beyond the outermost ring.
    std::array<QLine, 4> starLines() const;
    // The star's pixels inside a rectangle, as lines whose both ends are drawn.
    // A star line covers its start and every pixel up to, not including, its
    // end, as a line drawn with move-to and line-to does. Clipping here keeps the
    // lines of a huge chart (tens of millions of pixels long) out of the
    // painter's fixed-point range.
    std::vector<QLine> starSegmentsWithin(const QRect& rect) const;

    // Where all the cells lie.
    QRect cellsExtent() const;
    // The cells and the star: what a fitted view shows whole.
    QRect extent() const;

    // The cells whose squares meet a rectangle.
    RunChartCellRange cellsMeeting(const QRect& rect) const;
    // The cell under a point.
    std::optional<std::int64_t> cellAt(QPoint point) const;

    // The golden-section highlight: checked turns the golden-section cells that
    // exist yellow; cleared gives them money green or sky blue, not their
    // earlier colours. A new chart starts without it.
    void applyGoldenSeries(bool checked);

private:
    // The spiral, centre and options that both charts share; the caller sets the
    // cell size and its own inputs.
    static RunChart shaped(RunChartKind kind, int rings, int fontSize, bool descending,
                           bool noStarMarking, QSize chartArea);
    void requireCell(std::int64_t n) const;
    QPoint centreCellTopLeft() const;

    RunChartKind m_kind = RunChartKind::Price;
    int m_rings = 0;
    std::int64_t m_cellCount = 0;
    int m_cellSize = 0;
    int m_fontSize = 0;
    QPoint m_centre;
    bool m_descending = false;
    bool m_noStarMarking = false;
    std::int64_t m_priceStart = 0;
    std::int64_t m_priceStep = 0;
    DateTime m_timeStart;
    TimeUnit m_timeUnit = TimeUnit::Minute;
    int m_interval = 1;
    std::vector<std::pair<std::int64_t, TColor>> m_colourOverrides;
};
