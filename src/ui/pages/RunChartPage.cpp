/*
 * Builds the input panel and chart area of the run charts and draws a price or a time chart from
 * the inputs. A draw button checks its number fields, then lets the FigurePane run the drawing:
 * the old chart is cleared, a new m_chart is laid out for the present size of pb3, and a repaint
 * is requested. The chart is painted as an overlay on pb3 from m_chart and m_selection, so
 * changing either needs an update() to become visible. The selection is built from the chart's
 * rings and has to be dropped whenever the chart is replaced.
 */
#include "ui/pages/RunChartPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/base/TimeUnits.h"
#include "core/figures/DrawingSession.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/FigureExport.h"
#include "ui/canvas/FigurePane.h"
#include "ui/canvas/FigureSelection.h"
#include "ui/canvas/RunChartPainter.h"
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
// The model places the cells in the chart area where the pane puts pb3 in the box.
static_assert(FigurePane::kCanvasCorner == kRunChartAreaOrigin);
constexpr TColor kInfoBk = 0x00E1FFFF;        // the pale yellow of hint windows
constexpr TColor kBtnHighlight = 0x00FFFFFF;  // white, as on the systems the page was made for

}  // namespace

// The panel comes before the chart box, which needs rzgrpbx20 and both draw buttons. The session
// is held by reference in the chk3 connection and must outlive the page's use of it.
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
    // The box starts 10 pixels above the panel's edge, so its children sit 10 higher in the panel
    // than their own numbers say. It ends at 369, just above the draw buttons at 376.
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
    // Both pickers start from the same moment. One shows its date and the other its time, and
    // btn28Click() joins the two.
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

// The pane creates the surface, picture and tool bar; the members set from it are shortcuts for
// the rest of the page. They must be assigned before pb3 is used below.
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
        [this](QPainter& painter, const QRect& exposed) {
            // A painter object is made for each repaint from the chart as it is then. The null
            // pointer stands for no selected cell.
            RunChartPainter(m_chart, pb3->fillColour())
                .paint(painter, exposed, pb3->view(), m_selection ? &*m_selection : nullptr);
        },
        [this](QPoint point) { return chartToolTipAt(point); });
    // The capture takes the cells and the star as pb3 shows them; once they
    // are pixels of img6 the chart's cells are gone. A chart drawn after the
    // box grew is centred in the grown area; the one shown stays where it was.
    m_pane->setFigureRemover([this] { clearChart(); });
    addFigureSelection(
        pb3, session,
        [this](QPoint point) {
            // Returns whether the point hit a cell. A miss leaves the present selection alone;
            // dropping it is left to the second callback.
            const std::optional<std::int64_t> cell = m_chart.cellAt(point);
            if (cell) selectCell(cell);
            return cell.has_value();
        },
        [this] { selectCell(std::nullopt); });
    m_pane->setDrawingButtons({btn28, btn29});
}

// Chart and selection go together, since a star kept from the old chart would refer to rings that
// are no longer there. The empty chart also makes chk5Click() return early.
void RunChartPage::clearChart() {
    m_chart = RunChart();
    m_selection.reset();
    pb3->clear();
}

// Outside the cells the text is empty. Over a cell it is the cell's own tip, followed on a new
// line by the selection's turn text if that cell has one.
QString RunChartPage::chartToolTipAt(QPoint point) const {
    const std::optional<std::int64_t> cell = m_chart.cellAt(point);
    if (!cell) return {};
    const QString turn = m_selection ? m_selection->turnTextOf(*cell) : QString();
    return turn.isEmpty() ? m_chart.cellToolTip(*cell)
                          : m_chart.cellToolTip(*cell) + u"\n"_s + turn;
}

std::optional<std::int64_t> RunChartPage::selectedCell() const {
    if (!m_selection) return std::nullopt;
    return m_selection->selected();
}

// Selecting the cell that is already selected, or clearing when nothing is selected, returns
// without rebuilding or repainting. Otherwise the old figure is dropped first, and a new one is
// built from the rings of the current chart only if a cell was given.
void RunChartPage::selectCell(std::optional<std::int64_t> n) {
    if (n == selectedCell()) return;
    m_selection.reset();
    if (n) m_selection.emplace(spiralRingFigure(m_chart.rings()), *n);
    pb3->update();
}

// Replaces the chart but does not touch m_selection, so callers run clearChart() first. The extent
// of the new chart is handed to pb3 before fitWhenCut() is called.
void RunChartPage::DrawPriceRunChart(const PriceRunChartInputs& inputs) {
    m_chart = RunChart::price(inputs, pb3->size());
    pb3->setFigureExtent(m_chart.extent());
    pb3->fitWhenCut();
    pb3->update();
}

// The same steps as for the price chart, with the cells laid out by RunChart::time(); a change to
// one of the two usually belongs in the other.
void RunChartPage::DrawTimeRunChart(const TimeRunChartInputs& inputs) {
    m_chart = RunChart::time(inputs, pb3->size());
    pb3->setFigureExtent(m_chart.extent());
    pb3->fitWhenCut();
    pb3->update();
}

void RunChartPage::btn29Click() {
    // Only the fields this chart reads are checked, so se9, the time interval, is not among them.
    // If the check fails the method returns before drawing, and the old chart stays.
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
    // The time chart takes its start from the pickers and its step from se9, so se8 and se10 are
    // not checked here.
    if (!holdWholeNumbers(this, {se5, se9, se112})) return;
    using enum FigurePane::Step;
    m_pane->drawFigure({DisableButtons, DeleteSnapshots}, FigurePane::Failure::ErrorBox, [this] {
        // The date picker then holds the start moment itself.
        rzdtmpckr8->setMoment(rzdtmpckr8->moment().withTimeOf(rzdtmpckr9->moment()));
        // Called here and not given as a step, so the surface is shown only after the start moment
        // has been put together.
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
        // Without a chart there is nothing to recolour. Otherwise the present chart is changed in
        // place, so its layout and the selected cell remain.
        if (m_chart.isEmpty()) return;
        m_chart.applyGoldenSeries(chk5->isChecked());
        pb3->update();
    });
}

// The callbacks ask for the box and the chart kind at the time of the action. The legend goes by
// the kind of m_chart, not by the button clicked last.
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

// The second text of each row is the name its control gets in the build methods, so the two must
// be renamed together. The time picker rzdtmpckr9 and the check boxes have no row here.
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
