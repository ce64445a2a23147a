/*
 * Draws the part of a run chart that lies in the exposed rectangle, choosing one of three ways by
 * the view: whole cells at 1:1, scaled cells with text, or an image filled pixel by pixel once
 * cells get too small. Cells are addressed by their offset from the centre cell, with dy growing
 * upwards, and a cell's spiral number gives its text and colours. The order of painting is the
 * order of covering: cells first, then the star's lines, then the selection. The painter object
 * keeps no state between calls beyond its chart reference and fill colour, so the chart must
 * outlive it.
 */
#include "ui/canvas/RunChartPainter.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "core/figures/FigureView.h"
#include "core/figures/RingSelection.h"
#include "core/runchart/RunChart.h"
#include "ui/canvas/FigureSelection.h"
#include "ui/controls/Widgets.h"

using namespace Qt::StringLiterals;

namespace {

// Cells smaller than this many pixels are painted as blocks of pixels, each the
// colour of the cell under its middle: the cost follows the pixels, not the
// cells.
constexpr double kBlockCellPixels = 4.0;

// Font sizes are points on a 96 dpi screen, rounded as the platform does.
int pointsToPixels(int points) {
    // Adding 36, half of the divisor 72, makes the integer division round to the nearest pixel: 8
    // points give 804 / 72 = 11, and 10 points give 996 / 72 = 13.
    return (points * 96 + 36) / 72;
}

}  // namespace

void RunChartPainter::paint(QPainter& painter, const QRect& exposed, const FigureView& view,
                            const RingSelection* selection) const {
    if (m_chart.isEmpty()) return;
    // At the identity view surface and chart pixels coincide, so the exposed rectangle can be used
    // as chart coordinates without any mapping.
    if (view.isIdentity())
        paintAsDrawn(painter, exposed);
    else
        paintZoomed(painter, exposed, view);
    if (selection) paintSelection(painter, exposed, view, *selection);
}

void RunChartPainter::paintAsDrawn(QPainter& painter, const QRect& exposed) const {
    const RunChartCellRange cells = m_chart.cellsMeeting(exposed);
    painter.save();
    painter.setFont(vclFont(u"Verdana"_s, pointsToPixels(m_chart.fontSize())));
    // Counting dy down paints the rows from top to bottom, because a larger dy lies higher on the
    // surface.
    for (std::int64_t dy = cells.maxDy; dy >= cells.minDy; --dy) {
        for (std::int64_t dx = cells.minDx; dx <= cells.maxDx; ++dx) {
            const std::int64_t n = spiralNumberAtOffset({dx, dy});
            const QRect box = m_chart.cellRectAt({dx, dy});
            if (const std::optional<TColor> background = m_chart.cellBackground(n))
                painter.fillRect(box, tColor(*background));
            const RunChartCellText text = m_chart.cellText(n);
            if (text.text.isEmpty()) continue;
            painter.setPen(tColor(m_chart.cellTextColour(n)));
            // Drawn inside the cell and cut at its edges, like a fixed-size label.
            painter.drawText(box, Qt::AlignCenter, text.text);
        }
    }
    // Drops the label font and the last text pen before the star is drawn. The yellow pen set next
    // is left on the painter when the method returns.
    painter.restore();

    painter.setPen(QPen(tColor(colors::clYellow), 1));
    for (const QLine& segment : m_chart.starSegmentsWithin(exposed)) painter.drawLine(segment);
}

void RunChartPainter::paintZoomed(QPainter& painter, const QRect& exposed,
                                  const FigureView& view) const {
    // The exposed area in chart coordinates, cut to the cells. It is empty when the repaint
    // touches only the surroundings, and then just the star lines are tried.
    const QRectF seen = view.toFigure(QRectF(exposed)) & QRectF(m_chart.cellsExtent());
    if (!seen.isEmpty()) {
        // Cells of 20 pixels at scale 0.1 come to 2 pixels and go to the blocks; at scale 0.5 they
        // come to 10 and are drawn one by one. In the second case the aligned rectangle rounds
        // outwards, so cells exposed only in part are still included.
        if (m_chart.cellSize() * view.scale < kBlockCellPixels) {
            paintCellBlocks(painter, exposed, view);
            paintStarCellsAtLeastAPixel(painter, exposed, view);
        } else {
            paintScaledCells(painter, seen.toAlignedRect(), view);
        }
    }
    // The star as lines one pixel wide at every zoom, through the pixels' middles.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(tColor(colors::clYellow), 1));
    // Lines are cut to the exposed area before drawing, which keeps their coordinates small at a
    // deep zoom. The margin of 2 pixels puts the cut ends outside the area, where they can't show.
    const QRectF room = QRectF(exposed).adjusted(-2, -2, 2, 2);
    const QTransform pixels = view.pixelTransform();
    for (const QLine& line : m_chart.starLines()) {
        const QLineF shown = pixels.map(QLineF(line));
        if (const std::optional<QLineF> part = clippedLine(shown, room)) painter.drawLine(*part);
    }
}

void RunChartPainter::paintScaledCells(QPainter& painter, const QRect& cellsRect,
                                       const FigureView& view) const {
    const RunChartCellRange cells = m_chart.cellsMeeting(cellsRect);
    if (cells.isEmpty()) return;
    // All edges are computed from the centre cell's top-left corner plus a whole number of cell
    // sizes, so rounding errors don't add up with the distance from the centre.
    const QPointF corner = QPointF(m_chart.cellRectAt({0, 0}).topLeft());
    const double size = m_chart.cellSize();
    // Neighbouring cells share their edges, rounded once, so no gap opens between them.
    const auto left = [&](std::int64_t dx) {
        // Each edge is rounded by itself and widths come from differences. Edges mapped to 12.5,
        // 25 and 37.5 become 13, 25 and 38, so the two cells are 12 and 13 pixels wide and still
        // touch.
        return int(std::lround(view.toSurface({corner.x() + double(dx) * size, 0.0}).x()));
    };
    const auto top = [&](std::int64_t dy) {
        return int(std::lround(view.toSurface({0.0, corner.y() - double(dy) * size}).y()));
    };
    // A result of 0 means that no text is drawn at this scale. The font is then left alone, since
    // Qt accepts only pixel sizes above 0, and the loop below stops after each cell's background.
    const int textPixels = scaledTextPixels(pointsToPixels(m_chart.fontSize()), view.scale);
    if (textPixels > 0) painter.setFont(vclFont(u"Verdana"_s, textPixels));
    for (std::int64_t dy = cells.maxDy; dy >= cells.minDy; --dy) {
        const int y = top(dy);
        // The row below has offset dy - 1, and its top edge is this row's bottom edge.
        const int height = top(dy - 1) - y;
        for (std::int64_t dx = cells.minDx; dx <= cells.maxDx; ++dx) {
            const int x = left(dx);
            const QRect box(x, y, left(dx + 1) - x, height);
            const std::int64_t n = spiralNumberAtOffset({dx, dy});
            if (const std::optional<TColor> background = m_chart.cellBackground(n))
                painter.fillRect(box, tColor(*background));
            if (textPixels == 0) continue;
            const RunChartCellText text = m_chart.cellText(n);
            if (text.text.isEmpty()) continue;
            painter.setPen(tColor(m_chart.cellTextColour(n)));
            painter.drawText(box, Qt::AlignCenter, text.text);
        }
    }
}

// Looks up one cell for each exposed pixel and writes the colours into an image, which is drawn in
// one call. The work is bounded by width times height of the exposed area, however many cells fall
// on it.
void RunChartPainter::paintCellBlocks(QPainter& painter, const QRect& exposed,
                                      const FigureView& view) const {
    const QPointF corner = QPointF(m_chart.cellRectAt({0, 0}).topLeft());
    const double size = m_chart.cellSize();
    // Offsets run from -last to last on both axes: 5 rings give -4 to 4, a square of 9 by 9 cells.
    const std::int64_t last = m_chart.rings() - 1;
    constexpr std::int64_t kOff = std::numeric_limits<std::int64_t>::min();
    // The cell column under each pixel's middle, and the cell row; kOff off the chart.
    const auto cellIndex = [&](double figure, double cellCorner, double sign) {
        // Sign is -1 for rows because surface y grows downwards while dy grows upwards. With cells
        // of 20, a point 30 below the corner gives floor(1.5) = 1 and so dy = -1; a point 5 above
        // it gives floor(-0.25) = -1 and so dy = 1. The range is checked while the index is still
        // a double, because converting a value too large for the integer would be undefined.
        const double index = sign * std::floor((figure - cellCorner) / size);
        return std::abs(index) <= double(last) ? std::int64_t(index) : kOff;
    };
    // A pixel's column doesn't depend on its row, so the mapping is done once per column here and
    // reused for every row.
    std::vector<std::int64_t> columns(std::size_t(exposed.width()));
    for (int x = 0; x < exposed.width(); ++x) {
        const double figure = view.toFigure({exposed.left() + x + 0.5, 0.0}).x();
        columns[std::size_t(x)] = cellIndex(figure, corner.x(), 1.0);
    }
    const QRgb fill = m_fill.rgb();
    // The few colours of a chart, each turned into a pixel once.
    std::array<std::pair<TColor, QRgb>, 6> known{};
    // Only the first knownCount entries are compared, so the zeroed rest can't match a colour by
    // accident. Once the table is full, a further colour is still right, just converted again at
    // each use.
    std::size_t knownCount = 0;
    const auto pixelOf = [&](std::optional<TColor> colour) {
        if (!colour) return fill;
        for (std::size_t i = 0; i < knownCount; ++i)
            if (known[i].first == *colour) return known[i].second;
        const QRgb rgb = tColor(*colour).rgb();
        if (knownCount < known.size()) known[knownCount++] = {*colour, rgb};
        return rgb;
    };

    QImage blocks(exposed.size(), QImage::Format_RGB32);
    for (int y = 0; y < exposed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(blocks.scanLine(y));
        const double figure = view.toFigure({0.0, exposed.top() + y + 0.5}).y();
        const std::int64_t dy = cellIndex(figure, corner.y(), -1.0);
        for (int x = 0; x < exposed.width(); ++x) {
            const std::int64_t dx = columns[std::size_t(x)];
            // kOff must be ruled out before the lookup, as it is no real offset. Every pixel gets
            // a value here, which matters because a new QImage starts with undefined contents.
            line[x] = dy == kOff || dx == kOff ? fill : pixelOf(m_chart.cellBackgroundAt({dx, dy}));
        }
    }
    painter.drawImage(exposed.topLeft(), blocks);
}

// The background of the cell just above the centre decides for the whole star: unless it has the
// star colour, no strips are drawn.
void RunChartPainter::paintStarCellsAtLeastAPixel(QPainter& painter, const QRect& exposed,
                                                  const FigureView& view) const {
    // Cells far below a pixel would drop the axes and diagonals out of the blocks;
    // they are drawn again as strips at least one pixel wide.
    if (!m_chart.cellBackgroundAt({0, 1}) ||
        *m_chart.cellBackgroundAt({0, 1}) != kRunChartStarCellColour)
        return;
    const QRectF cells = QRectF(m_chart.cellsExtent());
    const QRectF centre = QRectF(m_chart.cellRectAt({0, 0}));
    // Cells of 20 at scale 0.01 would be 0.2 pixels wide and are raised to 1; at scale 0.15 the
    // strips keep the true 3 pixels.
    const double width = std::max(1.0, m_chart.cellSize() * view.scale);
    const QColor pink = tColor(kRunChartStarCellColour);
    const QPointF middle = view.toSurface(centre.center());
    const QRectF shownCells = view.toSurface(cells);
    painter.fillRect(QRectF(shownCells.left(), middle.y() - width / 2, shownCells.width(), width),
                     pink);
    painter.fillRect(QRectF(middle.x() - width / 2, shownCells.top(), width, shownCells.height()),
                     pink);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(pink, width, Qt::SolidLine, Qt::FlatCap));
    // The margin grows with the pen width, so the flat ends left by the cut stay out of the
    // exposed area.
    const QRectF room = QRectF(exposed).adjusted(-width, -width, width, width);
    for (const QLineF& diagonal : {QLineF(shownCells.topLeft(), shownCells.bottomRight()),
                                   QLineF(shownCells.topRight(), shownCells.bottomLeft())}) {
        if (const std::optional<QLineF> part = clippedLine(diagonal, room)) painter.drawLine(*part);
    }
}

void RunChartPainter::paintSelection(QPainter& painter, const QRect& exposed,
                                     const FigureView& view, const RingSelection& selection) const {
    const auto shown = [&](SpiralOffset offset) {
        return view.toSurface(QRectF(m_chart.cellRectAt(offset)));
    };
    const QColor rayColour = QColor::fromRgba(kSelectionRayColour);
    const QColor relativeColour = QColor::fromRgba(kSelectionRelativeColour);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double cellPixels = m_chart.cellSize() * view.scale;
    if (selection.hasRay()) {
        if (cellPixels < kBlockCellPixels) {
            // Cells below a few pixels: the ray's cells lie on a straight line
            // from the centre, so a line stands for them.
            const std::int64_t outer = selection.rayNumber(m_chart.rings() - 1);
            // The ray's cell in the outermost ring fixes the far end of the line.
            const QLineF ray(shown({0, 0}).center(), shown(spiralOffset(outer)).center());
            const double width = std::max(1.0, cellPixels);
            painter.setPen(QPen(rayColour, width, Qt::SolidLine, Qt::FlatCap));
            const QRectF room = QRectF(exposed).adjusted(-width, -width, width, width);
            if (const std::optional<QLineF> part = clippedLine(ray, room)) painter.drawLine(*part);
        } else {
            // Only the rings the exposed cells meet are looked at.
            const RunChartCellRange cells =
                m_chart.cellsMeeting(view.toFigure(QRectF(exposed)).toAlignedRect());
            if (!cells.isEmpty()) {
                // Starts at ring 1 because the centre cell is not part of the outlined ray.
                for (std::int64_t ring = std::max<std::int64_t>(1, cells.minRing);
                     ring <= cells.maxRing; ++ring) {
                    const SpiralOffset at = spiralOffset(selection.rayNumber(ring));
                    // The ring range alone isn't enough: a ray running to the left passes through
                    // the same ring numbers as exposed cells on the right, so the cell's offset is
                    // tested too.
                    if (at.dx < cells.minDx || at.dx > cells.maxDx || at.dy < cells.minDy ||
                        at.dy > cells.maxDy)
                        continue;
                    outlineSelection(painter, shown(at), rayColour);
                }
            }
        }
    }
    // The few turn relatives and the selected cell, at least a few pixels large.
    const auto mark = [&](std::int64_t n, const QColor& colour) {
        QRectF box = shown(spiralOffset(n));
        // Enlarged about its centre, so the mark stays on its cell: a box 2 pixels wide around
        // (10, 10) becomes 7.5 to 12.5 on both axes. This comes before the exposure test, which
        // must see the size really drawn.
        if (box.width() < 5.0) box = QRectF(box.center() - QPointF(2.5, 2.5), QSizeF(5.0, 5.0));
        if (box.intersects(QRectF(exposed))) outlineSelection(painter, box, colour);
    };
    for (const TurnRelative& relative : selection.relatives()) mark(relative.n, relativeColour);
    // The selected cell comes last, so its outline lies on top where it meets a relative's.
    mark(selection.selected(), rayColour);
    painter.restore();
}
