/*
 * Draws a price series as bars with axes, overlay lines and a crosshair, and lets the user zoom,
 * pan and pick a bar. m_view does the conversion between slots, prices and pixels; the widget
 * passes it the series, the plot size and the user's gestures, then asks for a repaint. Painting
 * goes from the grid through bars and overlays to the crosshair, so later layers cover earlier
 * ones. The pointer position, the drag point and the bar under the context menu are kept between
 * events. Code that reads the last bar relies on hasBars() having been checked first.
 */
#include "ui/canvas/PriceChart.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "core/base/NumberText.h"

namespace {

// Chinese traders' colours: red rises, green falls.
const QColor kRising(214, 10, 10);
const QColor kFalling(0, 150, 64);
const QColor kGrid(232, 232, 232);
const QColor kAxisText(60, 60, 60);
constexpr double kZoomStep = 1.25;  // one wheel notch

QString priceText(double price) {
    return formatGeneral(price);
}

}  // namespace

PriceChart::PriceChart(QWidget* parent) : QWidget(parent) {
    // Without tracking, move events come only while a button is held, and the crosshair and tool
    // tip would not follow the pointer.
    setMouseTracking(true);
    setMinimumSize(200, 150);
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("priceChartMenu"));
    auto addPivot = [this](const QString& name, const QString& caption, prices::PivotKind kind) {
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        // Only the kind is bound here; the bar is read from m_pivotBar when the action fires, so
        // the same actions serve every opening of the menu.
        connect(action, &QAction::triggered, this, [this, kind] { choosePivot(kind); });
        return action;
    };
    setLowAction = addPivot(QStringLiteral("setLowAction"), QStringLiteral("设为低点"),
                            prices::PivotKind::Low);
    setHighAction = addPivot(QStringLiteral("setHighAction"), QStringLiteral("设为高点"),
                             prices::PivotKind::High);
    setStartAction = addPivot(QStringLiteral("setStartAction"), QStringLiteral("设为起始时间"),
                              prices::PivotKind::Start);
    // Gives the view a usable plot size before the first resize event arrives.
    m_view.setPlotSize(plotRect().size());
}

QRect PriceChart::plotRect() const {
    // The axes take their strips from the right and the bottom; the floor of 1 keeps the plot from
    // becoming empty or negative in a tiny widget.
    return QRect(0, 0, std::max(width() - kPriceAxisWidth, 1),
                 std::max(height() - kTimeAxisHeight, 1));
}

void PriceChart::setSeries(std::shared_ptr<const prices::BarSeries> series) {
    m_intraday = false;
    // One bar with a time other than midnight makes the series intraday, and moments are then
    // shown with hours and minutes. This scan has to come before the move below, which empties the
    // pointer.
    if (series)
        for (const prices::PriceBar& bar : series->bars())
            if (bar.moment.msOfDay() != 0) {
                m_intraday = true;
                break;
            }
    m_view.setSeries(std::move(series));
    m_cross.reset();
    // Needs the new series in m_view, since the nearest levels are measured from its last close.
    updateNearest();
    update();
}

void PriceChart::setOverlays(std::vector<prices::Overlay> overlays) {
    m_overlays = std::move(overlays);
    updateNearest();
    update();
}

void PriceChart::updateNearest() {
    // Must run after every change of the series or the overlays, or the highlighted lines would
    // belong to old data. Without bars there is no last close to read, so the result is empty.
    m_nearest = hasBars() ? prices::nearestLevels(m_overlays, m_view.series()->bars().back().close)
                          : prices::NearestLevels{};
}

void PriceChart::fit() {
    m_view.fit();
    update();
}

void PriceChart::zoomAbout(double x, double factor) {
    m_view.zoomAbout(x, factor);
    update();
}

void PriceChart::panBy(double dx) {
    m_view.panBy(dx);
    update();
}

void PriceChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Read before setPlotSize below replaces it; the test for a fitted chart needs the width the
    // bars were laid out for.
    const double oldWidth = m_view.plotSize().width();
    // Fitted means that the view starts half a slot before bar 0 and the bars exactly fill the old
    // width: 200 bars of width 4 on a plot 800 wide. The small tolerances absorb floating-point
    // rounding.
    const bool wasFitted =
        std::abs(m_view.firstSlot() + 0.5) < 1e-9 && hasBars() &&
        std::abs(m_view.barWidth() * double(m_view.series()->size()) - oldWidth) < 1e-6;
    m_view.setPlotSize(plotRect().size());
    // A chart that showed all bars keeps showing all of them.
    if (wasFitted) m_view.fit();
}

std::optional<std::size_t> PriceChart::barUnder(QPoint at) const {
    if (!hasBars() || !plotRect().contains(at)) return std::nullopt;
    return m_view.series()->barAt(m_view.slotOfX(at.x()));
}

QString PriceChart::barText(QPoint at) const {
    // An empty string stands for no bar under the point; mouseMoveEvent hides the tool tip on it.
    const std::optional<std::size_t> index = barUnder(at);
    if (!index) return QString();
    const prices::PriceBar& bar = (*m_view.series())[*index];
    const QString moment =
        formatDateTime(m_intraday ? u"yyyy-mm-dd hh:nn" : u"yyyy-mm-dd", bar.moment);
    // The texts go in through a single arg() call, which replaces all the markers at once, so a %
    // inside one value is not taken for a marker.
    return QStringLiteral("%1 %2\n开盘 %3\n最高 %4\n最低 %5\n收盘 %6\n成交量 %7")
        .arg(moment, chineseWeekday(bar.moment), priceText(bar.open), priceText(bar.high),
             priceText(bar.low), priceText(bar.close), formatGeneral(bar.volume));
}

void PriceChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!hasBars()) {
        painter.setPen(kAxisText);
        painter.drawText(rect(), Qt::AlignCenter,
                         QStringLiteral("请载入行情文件（右键或“载入行情…”）"));
        return;
    }
    paintAxes(painter);
    painter.save();
    // The clip keeps bars and overlay lines off the axis strips. It is lifted before the
    // crosshair, whose tags are drawn on those strips.
    painter.setClipRect(plotRect());
    paintBars(painter);
    paintOverlays(painter);
    painter.restore();
    paintCrosshair(painter);
}

void PriceChart::paintAxes(QPainter& painter) const {
    const QRect plot = plotRect();
    const QFontMetrics metrics(font());
    painter.setPen(kGrid);
    const std::vector<prices::AxisTick> priceTicks = m_view.priceTicks();
    const std::vector<prices::AxisTick> timeTicks = m_view.timeTicks();
    // The grid lines of both axes come first, so no grid line crosses a tick label.
    for (const prices::AxisTick& tick : priceTicks)
        painter.drawLine(QPointF(0, tick.at), QPointF(plot.right(), tick.at));
    for (const prices::AxisTick& tick : timeTicks)
        painter.drawLine(QPointF(tick.at, 0), QPointF(tick.at, plot.bottom()));
    painter.setPen(kAxisText);
    painter.drawLine(plot.topRight(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    for (const prices::AxisTick& tick : priceTicks) {
        painter.drawLine(QPointF(plot.right(), tick.at), QPointF(plot.right() + 4, tick.at));
        // drawText takes the baseline, so moving down by about half the ascent centres the digits
        // on the tick.
        painter.drawText(QPointF(plot.right() + 7, tick.at + metrics.ascent() / 2.0 - 1),
                         tick.text);
    }
    for (const prices::AxisTick& tick : timeTicks) {
        painter.drawLine(QPointF(tick.at, plot.bottom()), QPointF(tick.at, plot.bottom() + 4));
        const int textWidth = metrics.horizontalAdvance(tick.text);
        // Centred on the tick but kept within the plot: a label 60 wide at x = 10 would start at
        // -20 and is moved to 0.
        const double left =
            std::clamp(tick.at - textWidth / 2.0, 0.0, double(plot.right() - textWidth));
        painter.drawText(QPointF(left, plot.bottom() + 5 + metrics.ascent()), tick.text);
    }
}

void PriceChart::paintBars(QPainter& painter) const {
    const prices::BarSeries& bars = *m_view.series();
    const double width = m_view.barWidth();
    // Lines and bodies gathered by colour and drawn in two calls each.
    QVector<QLineF> lines[2];
    // Index 0 collects the rising bars and index 1 the falling ones.
    QVector<QRectF> bodies[2];
    // Below one pixel per bar several bars share a pixel column, so one line per column, from its
    // high to its low, replaces the single bars.
    if (width < 1) {
        for (const prices::ColumnSpan& column : m_view.columns()) {
            const double x = column.x + 0.5;
            lines[column.rising ? 0 : 1].append(
                QLineF(x, m_view.yOfPrice(column.high), x, m_view.yOfPrice(column.low) + 1));
        }
    } else {
        // The body takes 70 percent of the slot in whole pixels: width 10 gives 7, width 3 gives
        // 2. Below 3 there is no room, and only the high-low line is drawn.
        const double bodyWidth = width >= 3 ? std::max(1.0, std::floor(width * 0.7)) : 0;
        for (std::size_t i = m_view.visibleBegin(); i < m_view.visibleEnd(); ++i) {
            const prices::PriceBar& bar = bars[i];
            // A bar that closes where it opened counts as rising.
            const int side = bar.close >= bar.open ? 0 : 1;
            // Snaps to the middle of a pixel, 12.3 to 12.5, so that a one-pixel line stays sharp.
            const double x = std::floor(m_view.xOfSlot(double(i))) + 0.5;
            // y grows downwards, so the low has the larger y; the added pixel keeps a bar with
            // equal high and low visible.
            lines[side].append(
                QLineF(x, m_view.yOfPrice(bar.high), x, m_view.yOfPrice(bar.low) + 1));
            if (bodyWidth > 0) {
                const double top = m_view.yOfPrice(std::max(bar.open, bar.close));
                const double bottom = m_view.yOfPrice(std::min(bar.open, bar.close));
                // A bar with equal open and close still gets a body one pixel high.
                bodies[side].append(
                    QRectF(x - bodyWidth / 2, top, bodyWidth, std::max(bottom - top, 1.0)));
            }
        }
    }
    for (int side = 0; side < 2; ++side) {
        const QColor colour = side == 0 ? kRising : kFalling;
        painter.setPen(QPen(colour, 1));
        painter.drawLines(lines[side]);
        // Without a pen the bodies keep the exact width worked out above.
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRects(bodies[side]);
    }
    painter.setBrush(Qt::NoBrush);
}

void PriceChart::paintOverlays(QPainter& painter) const {
    const QRect plot = plotRect();
    const QFontMetrics metrics(font());
    // The nearest level is recognised by source, name and price together, so lines that agree in
    // all three are highlighted alike.
    auto isNearest = [this](const prices::Overlay& overlay, const prices::OverlayLine& line) {
        for (const auto& side : {m_nearest.above, m_nearest.below})
            if (side && side->source == overlay.source && side->line.name == line.name &&
                side->line.price == line.price)
                return true;
        return false;
    };
    for (const prices::Overlay& overlay : m_overlays) {
        if (!overlay.checked) continue;
        // Moments closer than their names are wide keep their lines, and the
        // names that would overlap the one before are left out.
        double labelEnd = -1e9;
        for (const prices::OverlayLine& line : overlay.lines) {
            if (line.isMoment()) {
                const double x = std::floor(m_view.xOfMoment(*line.moment)) + 0.5;
                // A line outside the plot is skipped before its name is considered, so it takes no
                // label space from the visible ones.
                if (x < 0 || x > plot.right()) continue;
                painter.setPen(QPen(overlay.colour, 1, Qt::DashLine));
                painter.drawLine(QPointF(x, 0), QPointF(x, plot.bottom()));
                // With a name 40 wide at x = 100.5, labelEnd becomes 146.5: a line at 120.5 stays
                // unnamed and one at 150.5 is named. This compares only with the last name drawn,
                // so it relies on the moments coming in rising order, and it starts afresh for
                // each overlay.
                if (x + 2 > labelEnd) {
                    painter.setPen(overlay.colour);
                    painter.drawText(QPointF(x + 2, metrics.ascent() + 1), line.name);
                    labelEnd = x + 2 + metrics.horizontalAdvance(line.name) + 4;
                }
                continue;
            }
            const double y = std::floor(m_view.yOfPrice(line.price)) + 0.5;
            if (y < 0 || y > plot.bottom()) continue;
            const bool nearest = isNearest(overlay, line);
            painter.setPen(QPen(overlay.colour, nearest ? 3 : 1));
            painter.drawLine(QPointF(0, y), QPointF(plot.right(), y));
            // Named at its right end, on white so bars behind do not hide it.
            QString label = overlay.source + u' ' + line.name + u' ' + line.text;
            // The distance is the line's price minus the last close: a line at 103 over a close of
            // 100 passes 3, one at 98 passes -2.
            if (nearest)
                label += QStringLiteral("（距收盘 %1）")
                             .arg(prices::distanceText(line.price -
                                                       m_view.series()->bars().back().close));
            const int textWidth = metrics.horizontalAdvance(label);
            // The box ends one pixel above the line and two pixels left of the plot's edge, so the
            // label does not cover its own line.
            const QRectF box(plot.right() - textWidth - 6, y - metrics.height() - 1, textWidth + 4,
                             metrics.height());
            painter.fillRect(box, QColor(255, 255, 255, 200));
            painter.setPen(overlay.colour);
            painter.drawText(box, Qt::AlignCenter, label);
        }
    }
    // The last close, dotted, with its price on the axis.
    const double close = m_view.series()->bars().back().close;
    const double y = std::floor(m_view.yOfPrice(close)) + 0.5;
    painter.setPen(QPen(QColor(90, 90, 90), 1, Qt::DotLine));
    painter.drawLine(QPointF(0, y), QPointF(plot.right(), y));
}

void PriceChart::paintCrosshair(QPainter& painter) const {
    const QRect plot = plotRect();
    // No crosshair while dragging, when the chart moves along with the pointer.
    if (!m_cross || !plot.contains(*m_cross) || m_dragFrom) return;
    const QFontMetrics metrics(font());
    const QPoint at = *m_cross;
    painter.setPen(QPen(QColor(80, 80, 80), 1, Qt::DashLine));
    painter.drawLine(QPointF(at.x() + 0.5, 0), QPointF(at.x() + 0.5, plot.bottom()));
    painter.drawLine(QPointF(0, at.y() + 0.5), QPointF(plot.right(), at.y() + 0.5));
    // The price at the pointer on the axis, the bar's moment below.
    const double price = m_view.priceOfY(at.y());
    // The step follows from the visible price range and the plot height, so the tag's text adapts
    // to the zoom.
    const double step = prices::niceStep(m_view.highPrice() - m_view.lowPrice(), plot.height());
    const QString priceTag = prices::tickText(price, step);
    const QRect priceBox(plot.right() + 1, at.y() - metrics.height() / 2, kPriceAxisWidth - 1,
                         metrics.height());
    painter.fillRect(priceBox, QColor(60, 60, 60));
    painter.setPen(Qt::white);
    painter.drawText(priceBox, Qt::AlignCenter, priceTag);
    // Where no bar lies under the pointer the price tag is still drawn, but there is no moment to
    // show.
    if (const std::optional<std::size_t> index = barUnder(at)) {
        const QString moment = formatDateTime(m_intraday ? u"yyyy-mm-dd hh:nn" : u"yyyy-mm-dd",
                                              (*m_view.series())[*index].moment);
        const int textWidth = metrics.horizontalAdvance(moment) + 8;
        // Centred under the pointer but pushed inwards near the edges, so the whole moment stays
        // readable.
        const QRect timeBox(std::clamp(at.x() - textWidth / 2, 0, plot.right() - textWidth),
                            plot.bottom() + 1, textWidth, kTimeAxisHeight - 1);
        painter.fillRect(timeBox, QColor(60, 60, 60));
        painter.drawText(timeBox, Qt::AlignCenter, moment);
    }
}

void PriceChart::wheelEvent(QWheelEvent* event) {
    if (!hasBars()) return;
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) return;
    // Powers make the steps reversible: two notches up zoom by 1.5625, one down by 0.8, and up
    // then down returns to the start.
    zoomAbout(event->position().x(), std::pow(kZoomStep, notches));
    event->accept();
}

void PriceChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && hasBars()) m_dragFrom = event->pos();
    QWidget::mousePressEvent(event);
}

void PriceChart::mouseMoveEvent(QMouseEvent* event) {
    // Updated during a drag too, so the crosshair has a current position when it comes back.
    m_cross = event->pos();
    if (m_dragFrom && (event->buttons() & Qt::LeftButton)) {
        panBy(event->pos().x() - m_dragFrom->x());
        // The view has already moved by this distance, so the next move must count from here;
        // otherwise the pan would speed up.
        m_dragFrom = event->pos();
    } else {
        // Also ends a drag whose release never arrived here: the first move without the left
        // button drops it.
        m_dragFrom.reset();
        const QString text = barText(event->pos());
        // The widget's own tool tip gets the same text, so Qt's delayed hover tip agrees with the
        // one shown directly below.
        setToolTip(text);
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPosition().toPoint() + QPoint(16, 16), text, this);
    }
    update();
}

void PriceChart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_dragFrom.reset();
    QWidget::mouseReleaseEvent(event);
}

void PriceChart::leaveEvent(QEvent* event) {
    // Without this the crosshair would stay at the last position after the pointer has left.
    m_cross.reset();
    update();
    QWidget::leaveEvent(event);
}

void PriceChart::contextMenuEvent(QContextMenuEvent* event) {
    // Remembered now, because the pointer has moved on to the menu by the time an entry is chosen.
    m_pivotBar = barUnder(event->pos());
    // clear() deletes only actions the menu itself owns. The pivot actions belong to the chart and
    // survive, so they can be added again each time.
    m_menu->clear();
    for (QAction* pivot : {setLowAction, setHighAction, setStartAction}) {
        pivot->setEnabled(m_pivotBar.has_value());
        m_menu->addAction(pivot);
    }
    // m_more is read at every opening, so changes to its actions show up the next time the menu
    // appears.
    if (m_more && !m_more->actions().isEmpty()) {
        m_menu->addSeparator();
        m_menu->addActions(m_more->actions());
    }
    // popup() returns at once and the choice arrives later through the actions' signals.
    m_menu->popup(event->globalPos());
    event->accept();
}

void PriceChart::choosePivot(prices::PivotKind kind) {
    // The series can be replaced while the menu is open, so the remembered index is checked
    // against the current one: index 250 is ignored once only 100 bars remain.
    if (!m_pivotBar || !hasBars() || *m_pivotBar >= m_view.series()->size()) return;
    emit pivotChosen(kind, (*m_view.series())[*m_pivotBar]);
}
