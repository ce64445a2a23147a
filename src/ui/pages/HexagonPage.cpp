/*
 * Draws a ring figure of numbers in three variants and, for two of them, works out what each
 * number stands for. A draw button checks its inputs, draws through m_pane and, unless it is the
 * study figure, starts a timer. The tick reads the inputs again, puts the results into the labels'
 * tooltips and writes them to a table file. A clicked number is outlined together with its related
 * numbers, and some of their tooltips are extended for as long as it stays selected. Since the
 * tables and the selection both change tooltips, the selection's additions must be taken off
 * before other text is written.
 */
#include "ui/pages/HexagonPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/base/Rounding.h"
#include "core/base/TimeUnits.h"
#include "core/files/FileOpener.h"
#include "core/files/TableFile.h"
#include "core/hexagon/HexagonTables.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/FigureExport.h"
#include "ui/canvas/FigurePane.h"
#include "ui/canvas/FigureSelection.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/ErrorBox.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/Widgets.h"
#include "ui/controls/WorkerTimer.h"

using namespace Qt::StringLiterals;
using hexagon::Variant;

namespace {

// The figure box's place on the page; it grows with the page, leaving the
// right edge to the line tools' bar.
constexpr QRect kFigureBox(137, 0, 478, 429);
// Equal to the left edge of kFigureBox, so the input column ends where the figure begins; change
// both together.
constexpr int kLeftWidth = 137;
// Both pickers start from this one moment, so their dates agree before the first pick; the two
// change handlers carry later picks across.
const DateTime kPickerStart = DateTime::fromParts(2017, 3, 21);

// The first example follows from six numbers on one ring: a cycle of 24 hours divided by 6 gives
// the 4 hours between corners.
const QString kTimeGroupTip = crlfLines({
    u"时间六角形：把六角形上的每个数字看作一段时间。"_s,
    u"例1：1圈、循环周期为1天时，六个角分别为0(24)、4、8、12、16、20点；"_s,
    u"例2：循环周期为1年时，0°为3月21日，每30°为一个月；"_s,
    u"例3：多圈、每个数字为1个月时，6为半年，18为1.5年，36为3年，"_s,
    u"     90为7.5年，126为10年6个月。"_s,
});

const QString kPeriodTip = crlfLines({
    u"循环周期：整个循环（全部圈数）所经历的总时间，单位为年。"_s,
    u"市场常见的循环：1、2、3、5、7、7.5、10、13、15、20、22.5、30、"_s,
    u"45、49、50、60、82至84、90年。"_s,
});

// The tooltip's example in numbers: 360 degrees of 4 minutes are 1440 minutes, which is 24 hours.
const QString kUnitTip = crlfLines({
    u"循环单位：每个数字（圆周上的每一度）所代表的时间长度，"_s,
    u"如选择“4分钟”，则每一度为4分钟，一圈为24小时。"_s,
});

const QString kStartDateTip = crlfLines({
    u"起始日期：循环单位为分钟时只看下方的时间；"_s,
    u"为天、周时看日期；为月时看月份；为年时看年份。"_s,
});

const QString kStartTimeTip = crlfLines({
    u"起始时间：循环单位为4分钟时使用，"_s,
    u"一般为一天中重要顶部或底部出现的时刻，24小时制。"_s,
});

const QString kTimePriceGroupTip = crlfLines({
    u"时间：0°为3月21日，每30°为一个月，每一度约为一天；"_s,
    u"市场到达该时间时，该处数字对应的点位构成支撑或阻力。"_s,
    u"点位：螺旋从0开始，逆时针每格加1，无穷无尽；"_s,
    u"数字可按任意小数位读取，1可读作0.1、10或100，345可读作3.45、34.5或3450。"_s,
});

// The offsets in the tooltip are ring ends, 3r(r + 1) for ring r: ring 1 closes at 6 and ring 8 at
// 3 * 8 * 9 = 216.
const QString kStartLevelTip = crlfLines({
    u"起始点位：如指数低点2023.5可填2023，则第1圈末为2023+6，第8圈末为2023+216；"_s,
    u"也可填20235，则为20235+6、20235+216；"_s,
    u"股票低点3.47可填34或347，依此类推。"_s,
});

}  // namespace

HexagonPage::HexagonPage(drawing::DrawingSession& session, FigureLabelHost& labels,
                         const FileOpener& opener, QWidget* parent)
    : QWidget(parent), m_opener(opener) {
    setObjectName(u"rztbsht江恩六角形"_s);
    setBackground(this, colors::clMoneyGreen);
    // The order matters. This call makes rzgrpbx12, the parent of the next two groups, and
    // buildFigurePane hands btn12, btn19 and btn21 to the pane, which would be null pointers if it
    // ran earlier.
    buildStudyInputs();
    buildTimeInputs();
    buildTimePriceInputs();
    buildFigurePane(session, labels);

    // btn12Click starts tmr2 for a period or tmr3 for a unit, and btn21Click starts tmr4. Each
    // slot stops its own timer, so one start leads to one table.
    tmr2 = makeWorkerTimer(this, u"tmr2"_s, 1000, &HexagonPage::tmr2Timer);
    tmr3 = makeWorkerTimer(this, u"tmr3"_s, 1000, &HexagonPage::tmr3Timer);
    tmr4 = makeWorkerTimer(this, u"tmr4"_s, 1000, &HexagonPage::tmr4Timer);
}

void HexagonPage::buildStudyInputs() {
    rzgrpbx12 = makeGroupBox(this, u"rzgrpbx12"_s, u"六角形结构绘制"_s, {0, 0, kLeftWidth, 429});
    // The study figure needs at least 8 rings, while se2 and se3 go down to 1.
    se1 = makeSpinEdit(rzgrpbx12, u"se1"_s, 8, hexagon::kMaxRings, 8, {8, 18, 73, 26});
    se1->setToolTip(u"学习图的圈数，8至30圈"_s);
    lbl90 = makeLabel(rzgrpbx12, u"lbl90"_s, u"个循环"_s, {84, 24});
    btn19 = makeButton(rzgrpbx12, u"btn19"_s, u"画图学习"_s, {4, 46, 117, 30});
    connect(btn19, &QPushButton::clicked, this, &HexagonPage::btn19Click);
}

void HexagonPage::buildTimeInputs() {
    // A child of rzgrpbx12, so its place counts from that box's corner, not from the page's.
    rzgrpbx13 = makeGroupBox(rzgrpbx12, u"rzgrpbx13"_s, u"时间六角形"_s, {0, 81, 137, 181});
    rzgrpbx13->setToolTip(kTimeGroupTip);
    QWidget* box = rzgrpbx13;

    lbl91 = makeLabel(box, u"lbl91"_s, u"循环圈数"_s, {6, 24});
    se2 = makeSpinEdit(box, u"se2"_s, 1, hexagon::kMaxRings, 8, {56, 19, 73, 26});
    se2->setToolTip(u"单循环为1圈，\r\n\r\n多循环的圈数根据实际情况设定"_s);

    // Both radios share the group box, so checking one unchecks the other.
    rb4 = makeRadioButton(box, u"rb4"_s, u"循环周期"_s, {3, 51, 65, 17});
    rb4->setToolTip(u"该选项和循环单位二选一"_s);
    cbb8 = makeComboBox(box, u"cbb8"_s, cyclePeriodWords(), {72, 49, 41, 21});
    cbb8->setCurrentIndex(0);
    cbb8->setToolTip(kPeriodTip);
    lbl81 = makeLabel(box, u"lbl81"_s, u"年"_s, {115, 52});

    rb3 = makeRadioButton(box, u"rb3"_s, u"循环单位"_s, {4, 74, 65, 17});
    rb3->setToolTip(u"该选项和循环周期二选一"_s);
    // Unit mode is the starting state. btn12Click asks only rb4, so whenever rb4 is unchecked the
    // unit counts.
    rb3->setChecked(true);
    cbb9 = makeComboBox(box, u"cbb9"_s, hexagon::unitEntries(), {72, 73, 57, 21});
    cbb9->setCurrentIndex(0);
    cbb9->setToolTip(kUnitTip);

    lbl80 = makeLabel(box, u"lbl80"_s, u"起始\r\n时间"_s, {8, 94});
    rzdtmpckr4 = makeDateTimePicker(box, u"rzdtmpckr4"_s, DateTimePicker::Shows::Date,
                                    {40, 97, 89, 19}, kPickerStart);
    rzdtmpckr4->setToolTip(kStartDateTip);
    rzdtmpckr5 = makeDateTimePicker(box, u"rzdtmpckr5"_s, DateTimePicker::Shows::Time,
                                    {40, 119, 89, 18}, kPickerStart);
    rzdtmpckr5->setToolTip(kStartTimeTip);
    // The signal stands for the user's own picks, so the setMoment calls in the two handlers do
    // not set each other off.
    connect(rzdtmpckr4, &DateTimePicker::userChanged, this, &HexagonPage::rzdtmpckr4Change);
    connect(rzdtmpckr5, &DateTimePicker::userChanged, this, &HexagonPage::rzdtmpckr5Change);

    btn12 = makeButton(box, u"btn12"_s, u"计算节点"_s, {4, 144, 55, 30});
    btn12->setToolTip(u"按下该按钮则生成\r\n重要变盘时间节点表。"_s);
    connect(btn12, &QPushButton::clicked, this, &HexagonPage::btn12Click);
    btn20 = makeButton(box, u"btn20"_s, u"打开文件"_s, {76, 144, 55, 30});
    btn20->setToolTip(u"打开文件：\r\n\r\n详细的时间和数字对应节点表。"_s);
    connect(btn20, &QPushButton::clicked, this, &HexagonPage::btn20Click);
}

void HexagonPage::buildTimePriceInputs() {
    rzgrpbx14 = makeGroupBox(rzgrpbx12, u"rzgrpbx14"_s, u"时间价位六角形"_s, {0, 261, 137, 164});
    rzgrpbx14->setToolTip(kTimePriceGroupTip);
    QWidget* box = rzgrpbx14;

    lbl93 = makeLabel(box, u"lbl93"_s, u"循环圈数"_s, {6, 25});
    se3 = makeSpinEdit(box, u"se3"_s, 1, hexagon::kMaxRings, 1, {56, 19, 73, 26});
    se3->setToolTip(u"循环的圈数根据实际情况设定"_s);
    lbl95 = makeLabel(box, u"lbl95"_s, u"起始点位"_s, {6, 53});
    // Whole numbers from 0 to 100000 only, so a level with decimals has to be cut or scaled first,
    // as the tooltip does with 2023 or 20235 for 2023.5.
    se4 = makeSpinEdit(box, u"se4"_s, 0, 100000, 0, {56, 49, 73, 26});
    se4->setToolTip(kStartLevelTip);
    chk6 = makeCheckBox(box, u"chk6"_s, u"下降螺旋"_s, {8, 80, 89, 17});

    btn21 = makeButton(box, u"btn21"_s, u"计算点位"_s, {4, 108, 55, 30});
    btn21->setToolTip(u"按下该按钮则生成\r\n重要时间价位表。"_s);
    connect(btn21, &QPushButton::clicked, this, &HexagonPage::btn21Click);
    btn22 = makeButton(box, u"btn22"_s, u"打开文件"_s, {76, 108, 55, 30});
    btn22->setToolTip(u"打开文件：\r\n则显示详细的时间价位对应表。"_s);
    connect(btn22, &QPushButton::clicked, this, &HexagonPage::btn22Click);
}

void HexagonPage::buildFigurePane(drawing::DrawingSession& session, FigureLabelHost& labels) {
    m_pane = new FigurePane(this, rzgrpbx12,
                            {.box = u"rzgrpbx8"_s,
                             .surface = u"pb1"_s,
                             .picture = u"img4"_s,
                             .toolBar = 2,
                             .place = kFigureBox},
                            session, &labels);
    // The actions reach the figure's box through m_pane, so this has to follow its creation.
    buildFigureActions();
    rzgrpbx8 = m_pane->box();
    pb1 = m_pane->surface();
    img4 = m_pane->picture();
    rztlbr2 = m_pane->toolBar();
    m_pane->setDrawingButtons({btn12, btn19, btn21});
    addFigureSelection(
        pb1, session,
        [this](QPoint figurePoint) {
            // Returning false means that no number was hit. Besides a click beside the labels,
            // that covers a page without a figure and labels whose number is 0 or less, which are
            // never selected.
            if (!m_pane->holdsFigure()) return false;
            const std::optional<std::size_t> hit = hitTest(pb1->labels(), figurePoint);
            if (!hit || pb1->labels()[*hit].number <= 0) return false;
            selectNumber(pb1->labels()[*hit].number);
            return true;
        },
        [this] { selectNumber(std::nullopt); });
}

void HexagonPage::selectNumber(std::optional<std::int64_t> number) {
    // Picking the selected number again, or clearing when nothing is selected, leaves labels and
    // overlay untouched.
    if (number == m_selected) return;
    // The old additions go first because addSelectionTips saves whatever tooltip it finds. A
    // number marked in both selections would otherwise keep the old turn as part of its original
    // text.
    removeSelectionTips();
    m_selected = number;
    if (!m_selected) {
        pb1->clearOverlay();
        return;
    }
    addSelectionTips();
    // Painted only while there is a selection: without one the labels stay composed.
    pb1->setOverlay(
        [this](QPainter& painter, const QRect& exposed) { paintSelection(painter, exposed); });
}

std::vector<RingSelection::Highlight> HexagonPage::selectionHighlights() const {
    // Uses the ring count of the figure as drawn, not the spin box, which may have been changed
    // since.
    if (!m_selected || m_rings == 0) return {};
    return RingSelection(hexagon::ringFigure(m_rings), *m_selected).highlights();
}

void HexagonPage::paintSelection(QPainter& painter, const QRect& exposed) const {
    const FigureLabels& labels = pb1->labels();
    const FigureView& view = pb1->view();
    const QColor rayColour = QColor::fromRgba(kSelectionRayColour);
    const QColor relativeColour = QColor::fromRgba(kSelectionRelativeColour);
    // The antialiasing hint is changed below, so the painter's state is put back for whatever is
    // painted after the overlay.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const RingSelection::Highlight& mark : selectionHighlights()) {
        const FigureLabel* label = findLabel(labels, int(mark.n));
        if (!label) continue;
        // The margin of 1 is added in figure coordinates, before the mapping, so it scales with
        // the view: a label 10 wide is outlined at 12, which is 24 on the surface at double size.
        const QRectF box = view.toSurface(QRectF(labelRect(*label)).adjusted(-1, -1, 1, 1));
        const bool relative = mark.role == RingSelection::Role::Relative;
        // Marks outside the exposed part are skipped, since their pixels are not being repainted.
        if (box.intersects(QRectF(exposed)))
            outlineSelection(painter, box, relative ? relativeColour : rayColour);
    }
    painter.restore();
}

void HexagonPage::addSelectionTips() {
    const std::vector<RingSelection::Highlight> marks = selectionHighlights();
    m_pane->changeLabels([&](FigureLabels& labels) {
        for (const RingSelection::Highlight& mark : marks) {
            // A mark without a turn is outlined by paintSelection but gets no tooltip.
            if (mark.turn.isEmpty()) continue;
            // Number n is expected at index n - 1, so 7 is looked up at 6. The next line guards
            // this: for n = 0 the cast wraps to a huge index and the mark is skipped, as is a
            // label that carries another number.
            const std::size_t index = std::size_t(mark.n - 1);
            if (index >= labels.size() || labels[index].number != mark.n) continue;
            FigureLabel& label = labels[index];
            // Text and visibility are saved before either changes, hidden text included, so that
            // removeSelectionTips can restore both exactly.
            m_savedTips.push_back({label.number, label.tooltip, label.showTooltip});
            // A visible tooltip keeps its text and gets the turn on a new line. A hidden one is
            // replaced by the turn alone, so its text does not come to light through the
            // selection.
            const bool hasTip = label.showTooltip && !label.tooltip.isEmpty();
            label.tooltip = hasTip ? label.tooltip + u'\n' + mark.turn : mark.turn;
            label.showTooltip = true;
        }
    });
}

void HexagonPage::removeSelectionTips() {
    // Avoids a pass over the labels when nothing was added.
    if (m_savedTips.empty()) return;
    m_pane->changeLabels([&](FigureLabels& labels) {
        for (const SavedTip& saved : m_savedTips) {
            const std::size_t index = std::size_t(saved.number - 1);
            if (index >= labels.size() || labels[index].number != saved.number) continue;
            labels[index].tooltip = saved.tooltip;
            labels[index].showTooltip = saved.show;
        }
    });
    // Forgotten once restored; a later call would otherwise write these old texts over newer ones.
    m_savedTips.clear();
}

DateTime HexagonPage::startMoment() const {
    // The day comes from the date picker and the time of day from the time picker: 21 March in one
    // and 08:30 in the other give 21 March, 08:30.
    return rzdtmpckr4->moment().withTimeOf(rzdtmpckr5->moment());
}

void HexagonPage::DrawHexagonFigure(Variant variant, int rings) {
    // The old figure's labels go with it, and its selection.
    m_savedTips.clear();
    // Saved tooltips are dropped, not restored, as restoring them later would put old text on the
    // new figure's labels. m_nodeMoments is left alone, so the chart keeps the moments of the last
    // time table until a new one replaces them.
    m_selected.reset();
    pb1->clearOverlay();
    m_pane->clearFigure();
    // Recorded for later use: the highlights are computed from m_rings, and the legend chooses its
    // inputs by m_variant.
    m_rings = rings;
    m_variant = variant;
    const hexagon::HexagonFigure figure =
        hexagon::hexagonFigure(variant, rings, figureCentre(pb1->size()));
    m_pane->showFigure(figure.shapes, figure.labels);
}

// The three figures end silently when drawing fails; the buttons come back and
// the new figure counts as not captured all the same.
void HexagonPage::btn19Click() {
    // No timer is started here, because the study figure has no table.
    if (!holdWholeNumbers(this, {se1})) return;
    using enum FigurePane::Step;
    m_pane->drawFigure({DeleteSnapshots, ShowSurface, DisableButtons}, FigurePane::Failure::Silent,
                       [this] { DrawHexagonFigure(Variant::Study, se1->value()); });
}

void HexagonPage::btn12Click() {
    // The unit is checked only when the period radio is off, so an unsuitable entry in cbb9 does
    // not hinder a calculation by period.
    if (!holdWholeNumbers(this, {se2}) || (!rb4->isChecked() && !unitChosen())) return;
    using enum FigurePane::Step;
    m_pane->drawFigure({DisableButtons, ShowSurface, DeleteSnapshots}, FigurePane::Failure::Silent,
                       [this] {
                           // Drawing comes first: if it throws, the timer is not started and no
                           // table follows a figure that was not drawn.
                           DrawHexagonFigure(Variant::Time, se2->value());
                           (rb4->isChecked() ? tmr2 : tmr3)->start();
                       });
}

void HexagonPage::btn21Click() {
    // se4 is read by the worker; a start it would refuse draws no figure either.
    if (!holdWholeNumbers(this, {se3, se4})) return;
    using enum FigurePane::Step;
    m_pane->drawFigure({ShowSurface, DisableButtons}, FigurePane::Failure::Silent, [this] {
        DrawHexagonFigure(Variant::TimePrice, se3->value());
        tmr4->start();
    });
}

void HexagonPage::btn20Click() {
    // The name is the constant under which WriteTimeHexagonTable writes, so the button opens the
    // file of the last time table.
    runGuarded(this, [this] { m_opener.openTableFile(hexagon::kTimeTableFile); });
}

void HexagonPage::btn22Click() {
    runGuarded(this, [this] { m_opener.openTableFile(hexagon::kTimePriceTableFile); });
}

void HexagonPage::rzdtmpckr4Change() {
    // Only the date is carried over and the time picker keeps its time. Without this, the next
    // time pick would put the old date back, because rzdtmpckr5Change copies the whole moment.
    rzdtmpckr5->setMoment(rzdtmpckr5->moment().withDateOf(rzdtmpckr4->moment()));
}

void HexagonPage::rzdtmpckr5Change() {
    rzdtmpckr4->setMoment(rzdtmpckr5->moment());
}

void HexagonPage::tmr2Timer() {
    // Stopped before the work, so that nothing handling events in the meantime, such as a message,
    // can bring a second tick.
    tmr2->stop();
    runGuarded(this, [this] { WriteTimeHexagonTable(TimeMode::Period); });
}

void HexagonPage::tmr3Timer() {
    tmr3->stop();
    runGuarded(this, [this] { WriteTimeHexagonTable(TimeMode::Unit); });
}

void HexagonPage::tmr4Timer() {
    tmr4->stop();
    runGuarded(this, [this] { WriteTimePriceHexagonTable(); });
}

bool HexagonPage::unitChosen() {
    // More than a test: on a false result the user has already been told, so callers simply leave.
    // Call it only when the unit is in use.
    if (hexagon::isUnitPosition(cbb9->currentIndex())) return true;
    showMessage(this, hexagon::kNoUnitMessage);
    return false;
}

// The mode comes from the timer that fired, so switching the radios between click and tick does
// not change which calculation runs.
void HexagonPage::WriteTimeHexagonTable(TimeMode mode) {
    // The date picker then holds the start moment itself.
    if (mode == TimeMode::Unit) rzdtmpckr4->setMoment(startMoment());
    // The page was left before the tick: no figure, no table.
    if (!m_pane->holdsFigure()) return;
    // The inputs are read again now; one changed since the click to something
    // that cannot be computed is reported, and nothing is written.
    if (mode == TimeMode::Unit && !unitChosen()) return;
    const int rings = se2->checkedValue();
    // Every moment is formed before a tooltip or the file changes.
    const NodeTips tips = mode == TimeMode::Period
                              ? hexagon::periodNodeTips(cbb8->currentText(), rings, startMoment())
                              : hexagon::unitNodeTips(cbb9->currentIndex(), rings, startMoment());
    showTips(hexagon::numberCount(rings), tips, hexagon::kTimeTableFile);
    // Set last, so that if showTips throws, for instance while writing the file, the chart keeps
    // its former moments.
    m_nodeMoments = mode == TimeMode::Period
                        ? hexagon::periodNodeMoments(cbb8->currentText(), rings, startMoment())
                        : hexagon::unitNodeMoments(cbb9->currentIndex(), rings, startMoment());
}

std::vector<prices::OverlayLine> HexagonPage::overlayLines() const {
    std::vector<prices::OverlayLine> lines;
    // In the pattern mm is the month and nn the minutes. Before the first time table the list is
    // empty and so is the result.
    for (const hexagon::NodeMoment& node : m_nodeMoments)
        lines.push_back({QString::number(node.number),
                         formatDateTime(u"yyyy-mm-dd hh:nn", node.moment), 0, node.moment});
    return lines;
}

void HexagonPage::WriteTimePriceHexagonTable() {
    if (!m_pane->holdsFigure()) return;
    const int rings = se3->checkedValue();
    // The tips are complete before showTips touches a label or the file, so an input that cannot
    // be computed changes neither.
    const NodeTips tips = hexagon::timePriceNodeTips(rings, se4->checkedValue(), chk6->isChecked());
    showTips(hexagon::numberCount(rings), tips, hexagon::kTimePriceTableFile);
}

void HexagonPage::showTips(int count, const NodeTips& tips, const QString& fileName) {
    // The selection's turns stay at the end of the new tooltips.
    removeSelectionTips();
    // The labels must be free of the selection's additions here; otherwise the originals saved
    // earlier would later be restored over these new tooltips.
    m_pane->changeLabels([&](FigureLabels& labels) { applyTips(labels, count, tips); });
    // Saves the new tooltips as the originals and adds the turns again.
    if (m_selected) addSelectionTips();
    // Written from the tips, not from the labels, so the selected number's turns do not get into
    // the file.
    writeTableFile(fileName, tableFileText(tips));
}

void HexagonPage::buildFigureActions() {
    addFigureActions(
        this, u"江恩六角形"_s, [this] { return m_pane->box(); },
        [this] {
            // Only the inputs of the figure drawn, each button reading its own box.
            switch (m_variant) {
                // Leaves the switch for the return after it, which also gives the lambda a result
                // on every path.
                case Variant::Study:
                    break;
                case Variant::Time:
                    if (rb4->isChecked())
                        return legendNow(u"江恩六角形"_s, {{QStringLiteral("循环圈数"), se2},
                                                           {QStringLiteral("循环周期"), cbb8}});
                    return legendNow(u"江恩六角形"_s, {{QStringLiteral("循环圈数"), se2},
                                                       {QStringLiteral("循环单位"), cbb9}});
                case Variant::TimePrice:
                    return legendNow(u"江恩六角形"_s, {{QStringLiteral("循环圈数"), se3},
                                                       {QStringLiteral("起始点位"), se4}});
            }
            return legendNow(u"江恩六角形"_s, {{QStringLiteral("循环圈数"), se1}});
        });
}

const SettingsSection* HexagonPage::settingsRows() {
    using enum ValueForm;
    // Static, so the pointer returned stays valid for the whole run. The second entry of a row is
    // the object name given to the control in the build functions; rename both together.
    static const SettingsSection section{
        u"江恩六角形",
        SectionWriting::Always,
        {
            {u"time起始时间", u"rzdtmpckr5", Time, u"0:00:00", 6},
            {u"time起始日期", u"rzdtmpckr4", Date, std::nullopt, 5},
            {u"time单位", u"cbb9", Index, u"0", 4},
            {u"time周期", u"cbb8", Index, u"0", 3},
            {u"time循环数", u"se2", Integer, u"1", 2},
            {u"六角形绘制循环数", u"se1", Integer, u"8", 1},
            {u"循环单位_Checked", u"rb3", Bool, u"1", 7},
            {u"循环周期_Checked", u"rb4", Bool, u"0", 8},
            {u"time-price循环数", u"se3", Integer, u"8", 9},
            {u"time-price起始点位", u"se4", Integer, u"0", 10},
        }};
    return &section;
}

std::vector<OverlayOffer> HexagonPage::overlayOffers() {
    // One offer only, for the time nodes; the levels of the time-price table are not among the
    // chart's lines.
    return {{QStringLiteral("江恩六角形"), QColor(110, 110, 110)}};
}
