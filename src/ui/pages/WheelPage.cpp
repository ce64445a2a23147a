/*
 * Draws the wheel figure on a button click and later, on a timer tick, works out its price table,
 * puts it into the figure's labels as tips and writes it to a file. The constructor builds the
 * inputs and the figure pane; btn26Click checks the inputs, draws through the pane and starts
 * tmr5, whose tick runs WriteWheelTable. The inputs are read again at that tick, so the table
 * follows the controls as they stand then. Left presses on the surface take a separate path: the
 * event filter hands them to m_line, and a finished segment goes to the pane as a red line.
 */
#include "ui/pages/WheelPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "core/base/Rounding.h"
#include "core/files/FileOpener.h"
#include "core/files/TableFile.h"
#include "core/wheel/WheelFigure.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/FigureExport.h"
#include "ui/canvas/FigurePane.h"
#include "ui/controls/ErrorBox.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/Widgets.h"
#include "ui/controls/WorkerTimer.h"

using namespace Qt::StringLiterals;

namespace {

// Starts at x = 137, where the input group of width kLeftWidth ends, and shares its height of 435;
// change these together or the two boxes overlap or leave a gap.
constexpr QRect kFigureBox(137, 0, 484, 435);
constexpr int kLeftWidth = 137;

const QString kWheelsTip = u"轮的圈数，1至30圈；每圈24个数字"_s;
const QString kStartLevelTip = crlfLines({
    u"起始点位：螺旋从该点位开始，逆时针每个数字加1（下降螺旋减1）；"_s,
    u"带小数的价格去掉小数点填写，如3.47填347或34。"_s,
});

}  // namespace

// The opener is kept by reference, so it must outlive the page.
WheelPage::WheelPage(drawing::DrawingSession& session, FigureLabelHost& labels,
                     const FileOpener& opener, QWidget* parent)
    : QWidget(parent), m_opener(opener) {
    setObjectName(u"rztbsht轮中轮"_s);
    setBackground(this, colors::clMoneyGreen);

    rzgrpbx17 = makeGroupBox(this, u"rzgrpbx17"_s, u"时间价位轮"_s, {0, 0, kLeftWidth, 435});
    lbl99 = makeLabel(rzgrpbx17, u"lbl99"_s, u"循环圈数"_s, {6, 25});
    se6 = makeSpinEdit(rzgrpbx17, u"se6"_s, 1, 30, 1, {56, 19, 73, 26});
    se6->setToolTip(kWheelsTip);
    lbl100 = makeLabel(rzgrpbx17, u"lbl100"_s, u"起始点位"_s, {6, 53});
    se7 = makeSpinEdit(rzgrpbx17, u"se7"_s, 0, 100000, 0, {56, 49, 73, 26});
    se7->setToolTip(kStartLevelTip);
    chk7 = makeCheckBox(rzgrpbx17, u"chk7"_s, u"下降螺旋"_s, {8, 88, 89, 17});
    btn26 = makeButton(rzgrpbx17, u"btn26"_s, u"计算点位"_s, {4, 116, 55, 30});
    btn26->setToolTip(u"按下该按钮则画出轮中轮，\r\n并生成时间价位表。"_s);
    connect(btn26, &QPushButton::clicked, this, &WheelPage::btn26Click);
    btn27 = makeButton(rzgrpbx17, u"btn27"_s, u"打开文件"_s, {72, 116, 57, 30});
    btn27->setToolTip(u"打开文件：\r\n则显示每个数字对应的点位表。"_s);
    connect(btn27, &QPushButton::clicked, this, &WheelPage::btn27Click);

    m_pane = new FigurePane(this, rzgrpbx17,
                            {.box = u"rzgrpbx15"_s,
                             .surface = u"pb2"_s,
                             .picture = u"img7"_s,
                             .toolBar = 1,
                             .place = kFigureBox},
                            session, &labels);
    buildFigureActions();
    // These members are shortcuts to what the pane built, so they can be set only after it exists;
    // the event filter below needs pb2.
    rzgrpbx15 = m_pane->box();
    pb2 = m_pane->surface();
    img7 = m_pane->picture();
    rztlbr1 = m_pane->toolBar();
    m_pane->setDrawingButtons({btn26});
    pb2->installEventFilter(this);

    tmr5 = makeWorkerTimer(this, u"tmr5"_s, 500, &WheelPage::tmr5Timer);
}

bool WheelPage::eventFilter(QObject* watched, QEvent* event) {
    // The right button belongs to the popup menu.
    if (watched == pb2 && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) pb2MouseDown(press->position().toPoint());
    }
    // The base filter returns false, so the surface still receives the press itself.
    return QWidget::eventFilter(watched, event);
}

void WheelPage::pb2MouseDown(QPoint point) {
    // The line joins points of the wheel, wherever the view shows them.
    const QPointF figure = pb2->view().toFigure(QPointF(point) + QPointF(0.5, 0.5));
    // Floor, not a plain cast, which rounds toward zero: -0.3 must give -1, while a cast would
    // give 0 and merge two columns at the origin.
    const QPoint at(int(std::floor(figure.x())), int(std::floor(figure.y())));
    // Each left press is passed on; without a segment in return nothing is drawn.
    if (const std::optional<QLine> segment = m_line.press(at))
        m_pane->addFigureLine(*segment, colors::clRed);
}

void WheelPage::DrawWheelFigure(int wheels) {
    const wheel::WheelFigure figure = wheel::wheelFigure(wheels, figureCentre(pb2->size()));
    m_pane->showFigure(figure.shapes, figure.labels);
}

void WheelPage::btn26Click() {
    // se7 is read by the worker; a start it would refuse draws no wheel either.
    if (!holdWholeNumbers(this, {se6, se7})) return;
    using enum FigurePane::Step;
    m_pane->drawFigure({ShowSurface, DeleteSnapshots, DisableButtons},
                       FigurePane::Failure::ErrorBox, [this] {
                           m_pane->clearFigure();
                           DrawWheelFigure(se6->value());
                           // Started last, so a drawing that throws schedules no table. A second
                           // click before the tick restarts the wait.
                           tmr5->start();
                       });
}

void WheelPage::btn27Click() {
    // Opens the same file WriteWheelTable writes; between a click on btn26 and the tick it still
    // holds the earlier content.
    runGuarded(this, [this] { m_opener.openTableFile(wheel::kTableFile); });
}

void WheelPage::tmr5Timer() {
    // Stopped before the work, so one start gives one run even when the writing fails.
    tmr5->stop();
    runGuarded(this, [this] { WriteWheelTable(); });
}

void WheelPage::WriteWheelTable() {
    // The page was left before the tick: no wheel, no table.
    if (!m_pane->holdsFigure()) return;
    // Read again at the tick: a text typed since the click is refused, not
    // read as the minimum.
    const int wheels = se6->checkedValue();
    // Both numbers are checked before anything changes, so a refused input leaves the labels and
    // the file as they were.
    const NodeTips tips = wheel::wheelTips(wheels, se7->checkedValue(), chk7->isChecked());
    m_pane->changeLabels(
        [&](FigureLabels& labels) { applyTips(labels, wheel::numberCount(wheels), tips); });
    // Written after the labels, so they keep the new tips even if the file cannot be written.
    writeTableFile(wheel::kTableFile, tableFileText(tips));
}

void WheelPage::buildFigureActions() {
    // The box and the legend are passed as functions, so the legend takes the values se6 and se7
    // have when it is asked for.
    addFigureActions(
        this, u"轮中轮"_s, [this] { return m_pane->box(); },
        [this] {
            return legendNow(u"轮中轮"_s, {{QStringLiteral("循环圈数"), se6},
                                           {QStringLiteral("起始点位"), se7}});
        });
}

const SettingsSection* WheelPage::settingsRows() {
    // Static, so the returned pointer stays valid without a page. chk7 has no row here, so this
    // section does not keep it.
    static const SettingsSection section{u"江恩轮中轮",
                                         SectionWriting::Always,
                                         {
                                             {u"循环数", u"se6", ValueForm::Integer, u"8", 1},
                                             {u"起始点位", u"se7", ValueForm::Integer, u"0", 2},
                                         }};
    return &section;
}
