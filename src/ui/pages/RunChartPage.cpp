#include "ui/pages/RunChartPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <array>
#include <cmath>
#include <limits>

#include "core/base/TimeUnits.h"
#include "core/figures/DrawingSession.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/FigureExport.h"
#include "ui/canvas/FigurePane.h"
#include "ui/canvas/FigureSelection.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/ErrorBox.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/Widgets.h"

using namespace Qt::StringLiterals;

namespace {

// The panel and the chart box have their designed sizes in the window of fixed
// size: the chart area is then 458 x 420 as the charts were laid out for, and
// the strip right of the box is the tool bar's. A maximised window gives the
// chart box what the page gained.
constexpr int kPanelWidth = 161;
constexpr int kPageHeight = 435;
constexpr QSize kChartBoxSize{460, kPageHeight};
// The cells are placed in the chart box's coordinates around the pane's chart area.
static_assert(FigurePane::kCanvasCorner == kRunChartAreaOrigin);
constexpr TColor kInfoBk = 0x00E1FFFF;        // the pale yellow of hint windows
constexpr TColor kBtnHighlight = 0x00FFFFFF;  // white, as on the systems the page was made for

// Cells smaller than this many pixels are painted as blocks of pixels, each the
// colour of the cell under its middle: the cost follows the pixels, not the
// cells, so a fitted chart of 300000 rings paints as fast as one of 5.
constexpr double kBlockCellPixels = 4.0;

// Font sizes are points on a 96 dpi screen, rounded as the platform does.
int pointsToPixels(int points) {
    return (points * 96 + 36) / 72;
}

}  // namespace

RunChartPage::RunChartPage(drawing::DrawingSession& session, QWidget* parent) : QWidget(parent) {
    setObjectName(u"rztbshtTabSheet1"_s);
    setBackground(this, colors::clMoneyGreen);
    buildPanel();
    buildChartBox(session);

    connect(btn29, &QPushButton::clicked, this, &RunChartPage::btn29Click);
    connect(btn28, &QPushButton::clicked, this, &RunChartPage::btn28Click);
    // Only a click recolours; a program setting the box does not.
    connect(chk5, &QCheckBox::clicked, this, &RunChartPage::chk5Click);
    // The rays count on every picture, however the box changes.
    connect(chk3, &QCheckBox::toggled, this, [&session](bool rays) { session.rays = rays; });
}

void RunChartPage::buildPanel() {
    rzgrpbx20 = makeGroupBox(this, u"rzgrpbx20"_s, QString(), {0, 0, kPanelWidth, kPageHeight});
    rzgrpbx21 = makeGroupBox(rzgrpbx20, u"rzgrpbx21"_s, QString(), {1, -10, 160, 379});
    buildPriceBox();
    buildTimeBox();
    buildAidBox();

    chk2 = makeCheckBox(rzgrpbx21, u"chk2"_s, u"下降螺旋"_s, {2, 351, 73, 17});
    chk4 = makeCheckBox(rzgrpbx21, u"chk4"_s, u"跑图无米字"_s, {74, 351, 79, 17});

    btn29 = makeButton(rzgrpbx20, u"btn29"_s, u"点位跑图"_s, {6, 376, 67, 49});
    btn28 = makeButton(rzgrpbx20, u"btn28"_s, u"时间跑图"_s, {80, 376, 73, 49});
}

void RunChartPage::buildPriceBox() {
    rzgrpbx23 = makeGroupBox(rzgrpbx21, u"rzgrpbx23"_s, u"点位设置"_s, {0, 19, 161, 105});
    lbl112 = makeLabel(rzgrpbx23, u"lbl112"_s, u"循环圈数"_s, {6, 26});
    se5 = makeSpinEdit(rzgrpbx23, u"se5"_s, 5, kRunChartMaxRings, 5, {62, 19, 89, 26});
    lbl113 = makeLabel(rzgrpbx23, u"lbl113"_s, u"起始点位"_s, {6, 53});
    se8 = makeSpinEdit(rzgrpbx23, u"se8"_s, 1, 99999, 1, {62, 47, 89, 26});
    lbl117 = makeLabel(rzgrpbx23, u"lbl117"_s, u"步长"_s, {6, 80});
    se10 = makeSpinEdit(rzgrpbx23, u"se10"_s, 1, 1000, 1, {62, 74, 89, 26});
}

void RunChartPage::buildTimeBox() {
    rzgrpbx24 = makeGroupBox(rzgrpbx21, u"rzgrpbx24"_s, u"时间设置"_s, {0, 126, 161, 134});
    lbl118 = makeLabel(rzgrpbx24, u"lbl118"_s, u"起始时间"_s, {4, 24});
    const DateTime start = DateTime::fromParts(2017, 3, 21);
    rzdtmpckr8 = makeDateTimePicker(rzgrpbx24, u"rzdtmpckr8"_s, DateTimePicker::Shows::Date,
                                    {62, 19, 89, 24}, start);
    rzdtmpckr8->setToolTip(u"以天为单位的循环从春分（3月21日）开始。"_s);
    rzdtmpckr9 = makeDateTimePicker(rzgrpbx24, u"rzdtmpckr9"_s, DateTimePicker::Shows::Time,
                                    {62, 45, 89, 25}, start);

    lbl119 = makeLabel(rzgrpbx24, u"lbl119"_s, u"时间间隔"_s, {4, 80});
    se9 = makeSpinEdit(rzgrpbx24, u"se9"_s, 1, 500, 1, {62, 73, 89, 26});
    setBackground(se9, kInfoBk);
    cbb10 = makeComboBox(rzgrpbx24, u"cbb10"_s, timeUnitWords(), {62, 101, 89, 24});
    cbb10->setTextWithoutSelection(u"天"_s);
}

void RunChartPage::buildAidBox() {
    rzgrpbx22 = makeGroupBox(rzgrpbx21, u"rzgrpbx22"_s, u"辅助设置"_s, {-1, 263, 162, 82});
    chk3 = makeCheckBox(rzgrpbx22, u"chk3"_s, u"画射线"_s, {8, 24, 57, 17});
    chk5 = makeCheckBox(rzgrpbx22, u"chk5"_s, u"黄金分割数列"_s, {64, 24, 97, 17});
    lbl114 = makeLabel(rzgrpbx22, u"lbl114"_s, u"调整字体"_s, {12, 53});
    se112 = makeSpinEdit(rzgrpbx22, u"se112"_s, 3, 14, 6, {70, 48, 75, 26});
    setBackground(se112, kBtnHighlight);
}

void RunChartPage::buildChartBox(drawing::DrawingSession& session) {
    m_pane = new FigurePane(this, rzgrpbx20,
                            {.box = u"rzgrpbx19"_s,
                             .surface = u"pb3"_s,
                             .picture = u"img6"_s,
                             .toolBar = 3,
                             .place = QRect(QPoint(kPanelWidth, 0), kChartBoxSize),
                             .fill = tColor(colors::clMoneyGreen)},
                            session);
    buildFigureActions();
    rzgrpbx19 = m_pane->box();
    pb3 = m_pane->surface();
    img6 = m_pane->picture();
    rztlbr3 = m_pane->toolBar();
    pb3->setOverlay(
        [this](QPainter& painter, const QRect& exposed) { paintChart(painter, exposed); },
        [this](QPoint point) { return chartToolTipAt(point); });
    // The capture takes the cells and the star as pb3 shows them; once they
    // are pixels of img6 the chart's cells are gone. A chart drawn after the
    // box grew is centred in the grown area; the one shown stays where it was.
    m_pane->setFigureRemover([this] { clearChart(); });
    addFigureSelection(
        pb3, session,
        [this](QPoint areaPoint) {
            const std::optional<std::int64_t> cell =
                m_chart.cellAt(areaPoint + kRunChartAreaOrigin);
            if (cell) selectCell(cell);
            return cell.has_value();
        },
        [this] { selectCell(std::nullopt); });
    m_pane->setDrawingButtons({btn28, btn29});
}

void RunChartPage::clearChart() {
    m_chart = RunChart();
    m_selected.reset();
    pb3->clear();
}

QString RunChartPage::chartToolTipAt(QPoint areaPoint) const {
    const std::optional<std::int64_t> cell = m_chart.cellAt(areaPoint + kRunChartAreaOrigin);
    if (!cell) return {};
    const QString turn = selectionTurnText(*cell);
    return turn.isEmpty() ? m_chart.cellToolTip(*cell)
                          : m_chart.cellToolTip(*cell) + u"\n"_s + turn;
}

void RunChartPage::selectCell(std::optional<std::int64_t> n) {
    if (n == m_selected) return;
    m_selected = n;
    pb3->update();
}

QString RunChartPage::selectionTurnText(std::int64_t n) const {
    if (!m_selected || n == *m_selected) return {};
    const std::int64_t selectedRing = spiralRing(*m_selected);
    if (selectedRing == 0) return {};
    for (const TurnRelative& relative : spiralTurnRelatives(*m_selected, m_chart.rings()))
        if (relative.n == n) return turnText(relative.degrees);
    const std::int64_t ring = spiralRing(n);
    if (ring == 0 || spiralCellAtAngle(ring, spiralCellAngle(*m_selected)) != n) return {};
    return turnText(int(360 * (ring - selectedRing)));
}

void RunChartPage::DrawPriceRunChart(const PriceRunChartInputs& inputs) {
    m_chart = RunChart::price(inputs, pb3->size());
    pb3->setFigureExtent(chartExtent());
    pb3->fitWhenCut();
    pb3->update();
}

void RunChartPage::DrawTimeRunChart(const TimeRunChartInputs& inputs) {
    m_chart = RunChart::time(inputs, pb3->size());
    pb3->setFigureExtent(chartExtent());
    pb3->fitWhenCut();
    pb3->update();
}

QRect RunChartPage::chartExtent() const {
    if (m_chart.isEmpty()) return {};
    const std::array<QLine, 4> star = m_chart.starLines();
    const QRect starBox = QRect(star[3].p1(), star[3].p2()).normalized();
    return m_chart.cellsExtent().translated(-kRunChartAreaOrigin).united(starBox);
}

void RunChartPage::btn29Click() {
    if (!holdWholeNumbers(this, {se5, se8, se10, se112})) return;
    using enum FigurePane::Step;
    m_pane->drawFigure({DeleteSnapshots, DisableButtons, ShowSurface},
                       FigurePane::Failure::ErrorBox, [this] {
                           // The old chart goes with its star: the area is repainted empty.
                           clearChart();
                           DrawPriceRunChart({.rings = se5->value(),
                                              .start = se8->value(),
                                              .step = se10->value(),
                                              .fontSize = se112->value(),
                                              .descending = chk2->isChecked(),
                                              .noStarMarking = chk4->isChecked()});
                       });
}

void RunChartPage::btn28Click() {
    if (!holdWholeNumbers(this, {se5, se9, se112})) return;
    using enum FigurePane::Step;
    m_pane->drawFigure({DisableButtons, DeleteSnapshots}, FigurePane::Failure::ErrorBox, [this] {
        // The date picker then holds the start moment itself.
        rzdtmpckr8->setMoment(rzdtmpckr8->moment().withTimeOf(rzdtmpckr9->moment()));
        m_pane->showSurface();
        clearChart();
        DrawTimeRunChart({.rings = se5->value(),
                          .start = rzdtmpckr8->moment(),
                          .interval = se9->value(),
                          .unitText = cbb10->currentText(),
                          .fontSize = se112->value(),
                          .descending = chk2->isChecked(),
                          .noStarMarking = chk4->isChecked()});
    });
}

void RunChartPage::chk5Click() {
    runGuarded(this, [this] {
        if (m_chart.isEmpty()) return;
        m_chart.applyGoldenSeries(chk5->isChecked());
        pb3->update();
    });
}

void RunChartPage::paintChart(QPainter& painter, const QRect& exposed) const {
    if (m_chart.isEmpty()) return;
    const FigureView& view = pb3->view();
    if (view.isIdentity())
        paintChartAsDrawn(painter, exposed);
    else
        paintZoomedChart(painter, exposed, view);
    paintSelection(painter, exposed, view);
}

void RunChartPage::paintChartAsDrawn(QPainter& painter, const QRect& exposed) const {
    // Cells are placed in the chart box's coordinates; the area lies inside it.
    const QPoint origin = kRunChartAreaOrigin;
    const RunChartCellRange cells = m_chart.cellsMeeting(exposed.translated(origin));
    painter.save();
    painter.translate(-origin);
    painter.setFont(vclFont(u"Verdana"_s, pointsToPixels(m_chart.fontSize())));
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
    painter.restore();

    painter.setPen(QPen(tColor(colors::clYellow), 1));
    for (const QLine& segment : m_chart.starSegmentsWithin(exposed)) painter.drawLine(segment);
}

void RunChartPage::paintZoomedChart(QPainter& painter, const QRect& exposed,
                                    const FigureView& view) const {
    // The figure's coordinates are the chart area's at 1:1; the cells lie in the box's.
    const QPointF origin(kRunChartAreaOrigin);
    const QRectF seen =
        view.toFigure(QRectF(exposed)).translated(origin) & QRectF(m_chart.cellsExtent());
    if (!seen.isEmpty()) {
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
    const QRectF room = QRectF(exposed).adjusted(-2, -2, 2, 2);
    const QTransform pixels = view.pixelTransform();
    for (const QLine& line : m_chart.starLines()) {
        const QLineF shown = pixels.map(QLineF(line));
        if (const std::optional<QLineF> part = clippedLine(shown, room)) painter.drawLine(*part);
    }
}

void RunChartPage::paintScaledCells(QPainter& painter, const QRect& boxRect,
                                    const FigureView& view) const {
    const RunChartCellRange cells = m_chart.cellsMeeting(boxRect);
    if (cells.isEmpty()) return;
    const QPointF corner = QPointF(m_chart.cellRectAt({0, 0}).topLeft() - kRunChartAreaOrigin);
    const double size = m_chart.cellSize();
    // Neighbouring cells share their edges, rounded once, so no gap opens between them.
    const auto left = [&](std::int64_t dx) {
        return int(std::lround(view.toSurface({corner.x() + double(dx) * size, 0.0}).x()));
    };
    const auto top = [&](std::int64_t dy) {
        return int(std::lround(view.toSurface({0.0, corner.y() - double(dy) * size}).y()));
    };
    const int textPixels = scaledTextPixels(pointsToPixels(m_chart.fontSize()), view.scale);
    if (textPixels > 0) painter.setFont(vclFont(u"Verdana"_s, textPixels));
    for (std::int64_t dy = cells.maxDy; dy >= cells.minDy; --dy) {
        const int y = top(dy);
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

void RunChartPage::paintCellBlocks(QPainter& painter, const QRect& exposed,
                                   const FigureView& view) const {
    const QPointF corner = QPointF(m_chart.cellRectAt({0, 0}).topLeft() - kRunChartAreaOrigin);
    const double size = m_chart.cellSize();
    const std::int64_t last = m_chart.rings() - 1;
    constexpr std::int64_t kOff = std::numeric_limits<std::int64_t>::min();
    // The cell column under each pixel's middle, and the cell row; kOff off the chart.
    const auto cellIndex = [&](double figure, double cellCorner, double sign) {
        const double index = sign * std::floor((figure - cellCorner) / size);
        return std::abs(index) <= double(last) ? std::int64_t(index) : kOff;
    };
    std::vector<std::int64_t> columns(std::size_t(exposed.width()));
    for (int x = 0; x < exposed.width(); ++x) {
        const double figure = view.toFigure({exposed.left() + x + 0.5, 0.0}).x();
        columns[std::size_t(x)] = cellIndex(figure, corner.x(), 1.0);
    }
    const QRgb fill = pb3->fillColour().rgb();
    // The few colours of a chart, each turned into a pixel once.
    std::array<std::pair<TColor, QRgb>, 6> known{};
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
            line[x] = dy == kOff || dx == kOff ? fill : pixelOf(m_chart.cellBackgroundAt({dx, dy}));
        }
    }
    painter.drawImage(exposed.topLeft(), blocks);
}

void RunChartPage::paintStarCellsAtLeastAPixel(QPainter& painter, const QRect& exposed,
                                               const FigureView& view) const {
    // Cells far below a pixel would drop the axes and diagonals out of the blocks;
    // they are drawn again as strips at least one pixel wide.
    if (!m_chart.cellBackgroundAt({0, 1}) ||
        *m_chart.cellBackgroundAt({0, 1}) != kRunChartStarCellColour)
        return;
    const QRectF cells = QRectF(m_chart.cellsExtent()).translated(-QPointF(kRunChartAreaOrigin));
    const QRectF centre =
        QRectF(m_chart.cellRectAt({0, 0})).translated(-QPointF(kRunChartAreaOrigin));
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
    const QRectF room = QRectF(exposed).adjusted(-width, -width, width, width);
    for (const QLineF& diagonal : {QLineF(shownCells.topLeft(), shownCells.bottomRight()),
                                   QLineF(shownCells.topRight(), shownCells.bottomLeft())}) {
        if (const std::optional<QLineF> part = clippedLine(diagonal, room)) painter.drawLine(*part);
    }
}

namespace {

// Chebyshev distance from the centre to the nearest index of a range.
std::int64_t nearestRing(std::int64_t low, std::int64_t high) {
    if (low <= 0 && high >= 0) return 0;
    return std::min(std::abs(low), std::abs(high));
}

}  // namespace

void RunChartPage::paintSelection(QPainter& painter, const QRect& exposed,
                                  const FigureView& view) const {
    if (!m_selected) return;
    const QPointF origin(kRunChartAreaOrigin);
    const auto shown = [&](SpiralOffset offset) {
        return view.toSurface(QRectF(m_chart.cellRectAt(offset)).translated(-origin));
    };
    const QColor rayColour = QColor::fromRgba(kSelectionRayColour);
    const QColor relativeColour = QColor::fromRgba(kSelectionRelativeColour);
    const std::int64_t selected = *m_selected;
    const std::int64_t selectedRing = spiralRing(selected);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double cellPixels = m_chart.cellSize() * view.scale;
    if (selectedRing > 0) {
        const long double angle = spiralCellAngle(selected);
        if (cellPixels < kBlockCellPixels) {
            // Cells below a few pixels: the ray's cells lie on a straight line
            // from the centre, so a line stands for them.
            const std::int64_t outer = spiralCellAtAngle(m_chart.rings() - 1, angle);
            const QLineF ray(shown({0, 0}).center(), shown(spiralOffset(outer)).center());
            const double width = std::max(1.0, cellPixels);
            painter.setPen(QPen(rayColour, width, Qt::SolidLine, Qt::FlatCap));
            const QRectF room = QRectF(exposed).adjusted(-width, -width, width, width);
            if (const std::optional<QLineF> part = clippedLine(ray, room)) painter.drawLine(*part);
        } else {
            // Only the rings the exposed cells meet are looked at.
            const QRect seen = view.toFigure(QRectF(exposed)).translated(origin).toAlignedRect();
            const RunChartCellRange cells = m_chart.cellsMeeting(seen);
            if (!cells.isEmpty()) {
                const std::int64_t first =
                    std::max<std::int64_t>(1, std::max(nearestRing(cells.minDx, cells.maxDx),
                                                       nearestRing(cells.minDy, cells.maxDy)));
                const std::int64_t last = std::max({std::abs(cells.minDx), std::abs(cells.maxDx),
                                                    std::abs(cells.minDy), std::abs(cells.maxDy)});
                for (std::int64_t ring = first; ring <= last; ++ring) {
                    const SpiralOffset at = spiralOffset(spiralCellAtAngle(ring, angle));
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
        if (box.width() < 5.0) box = QRectF(box.center() - QPointF(2.5, 2.5), QSizeF(5.0, 5.0));
        if (box.intersects(QRectF(exposed))) outlineSelection(painter, box, colour);
    };
    for (const TurnRelative& relative : spiralTurnRelatives(selected, m_chart.rings()))
        mark(relative.n, relativeColour);
    mark(selected, rayColour);
    painter.restore();
}

void RunChartPage::buildFigureActions() {
    addFigureActions(
        this, u"矩阵"_s, [this] { return m_pane->box(); },
        [this] {
            // Only the inputs of the chart drawn: a price chart has no time.
            if (m_chart.kind() == RunChartKind::Time)
                return legendNow(u"矩阵"_s, {{QStringLiteral("循环圈数"), se5},
                                             {QStringLiteral("起始时间"), rzdtmpckr8},
                                             {QStringLiteral("时间间隔"), se9},
                                             {QStringLiteral("单位"), cbb10}});
            return legendNow(u"矩阵"_s, {{QStringLiteral("循环圈数"), se5},
                                         {QStringLiteral("起始点位"), se8},
                                         {QStringLiteral("步长"), se10}});
        });
}

const SettingsSection* RunChartPage::settingsRows() {
    using enum ValueForm;
    static const SettingsSection section{u"矩阵",
                                         SectionWriting::Always,
                                         {
                                             {u"单位", u"cbb10", Text, u"天", 1},
                                             {u"起始日期", u"rzdtmpckr8", Date, std::nullopt, 2},
                                             {u"循环数", u"se5", Integer, u"5", 3},
                                             {u"起始点位", u"se8", Integer, u"1", 4},
                                             {u"步长", u"se10", Integer, u"1", 6},
                                             {u"时间间隔", u"se9", Integer, u"1", 7},
                                             {u"字体大小", u"se112", Integer, u"6", 5},
                                         }};
    return &section;
}
