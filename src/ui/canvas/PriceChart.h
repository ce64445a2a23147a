#pragma once

#include <QPoint>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "core/prices/BarSeries.h"
#include "core/prices/ChartOverlay.h"
#include "core/prices/PriceView.h"

class QAction;
class QMenu;
class QPainter;

// A market's bars as candles (red up, green down), a price axis on the right
// and a time axis below, the checked overlays' levels and moments, and a
// crosshair whose tooltip names the bar under the pointer. The wheel zooms
// about the pointer, a left drag pans. Everything it places comes from its
// PriceView; when bars are narrower than a pixel it draws one low-high line
// per pixel column. A right click on a bar offers the pivots.
class PriceChart : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPriceAxisWidth = 70;
    static constexpr int kTimeAxisHeight = 22;

    explicit PriceChart(QWidget* parent = nullptr);

    void setSeries(std::shared_ptr<const prices::BarSeries> series);
    bool hasBars() const { return m_view.hasBars(); }
    const prices::PriceView& view() const { return m_view; }
    // The plot area in the chart's pixels: the view's (0, 0) is its top-left.
    QRect plotRect() const;

    void setOverlays(std::vector<prices::Overlay> overlays);
    const std::vector<prices::Overlay>& overlays() const { return m_overlays; }
    const prices::NearestLevels& nearest() const { return m_nearest; }

    // Shows all bars.
    void fit();
    // A wheel step about x (factor > 1 widens the bars) and a drag by dx
    // pixels, as the mouse does them.
    void zoomAbout(double x, double factor);
    void panBy(double dx);

    // The crosshair's text for the bar under a point of the chart; empty off the bars.
    QString barText(QPoint at) const;

    // The pivots of the context menu: "设为低点", "设为高点", "设为起始时间".
    QAction* setLowAction = nullptr;
    QAction* setHighAction = nullptr;
    QAction* setStartAction = nullptr;
    // Further entries of the context menu after the pivots (the page's actions).
    void setMoreActions(QMenu* menu) { m_more = menu; }

signals:
    void pivotChosen(prices::PivotKind kind, const prices::PriceBar& bar);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void paintBars(QPainter& painter) const;
    void paintOverlays(QPainter& painter) const;
    void paintAxes(QPainter& painter) const;
    void paintCrosshair(QPainter& painter) const;
    void choosePivot(prices::PivotKind kind);
    void updateNearest();
    std::optional<std::size_t> barUnder(QPoint at) const;

    prices::PriceView m_view;
    std::vector<prices::Overlay> m_overlays;
    prices::NearestLevels m_nearest;
    bool m_intraday = false;  // some bar has a time of day: the crosshair shows it
    std::optional<QPoint> m_cross;
    std::optional<QPoint> m_dragFrom;
    std::optional<std::size_t> m_pivotBar;
    QMenu* m_menu = nullptr;
    QMenu* m_more = nullptr;
};
