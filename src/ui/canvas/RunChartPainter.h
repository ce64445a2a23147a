#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class RingSelection;
class RunChart;
struct FigureView;

// Paints a run chart on its surface: only the cells a repaint exposes, then the
// star, then a selection's outlines. The chart's places are the surface's at
// 1:1, so the view alone maps them. At 1:1 each cell is drawn as a label of its
// fixed size would be; zoomed, at the view's scale; too small to see one by one,
// as blocks of pixels, so a fitted chart of 300000 rings paints as fast as one
// of 5.
class RunChartPainter {
public:
    // `fill` is the surface's colour where no cell lies.
    RunChartPainter(const RunChart& chart, const QColor& fill) : m_chart(chart), m_fill(fill) {}

    // The selection, if any, is of a cell of this chart.
    void paint(QPainter& painter, const QRect& exposed, const FigureView& view,
               const RingSelection* selection) const;

private:
    void paintAsDrawn(QPainter& painter, const QRect& exposed) const;
    void paintZoomed(QPainter& painter, const QRect& exposed, const FigureView& view) const;
    void paintScaledCells(QPainter& painter, const QRect& cellsRect, const FigureView& view) const;
    void paintCellBlocks(QPainter& painter, const QRect& exposed, const FigureView& view) const;
    void paintStarCellsAtLeastAPixel(QPainter& painter, const QRect& exposed,
                                     const FigureView& view) const;
    void paintSelection(QPainter& painter, const QRect& exposed, const FigureView& view,
                        const RingSelection& selection) const;

    const RunChart& m_chart;
    QColor m_fill;
};
