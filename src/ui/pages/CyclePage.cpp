/*
 * Lays the moments of a time cycle around a circle of labelled degrees. A click on btn7 turns the
 * inputs into indexes and a start moment, ComputeCycleCircle has the model compute the passes, and
 * writePass puts their texts and places on the labels. ApplyCycleShape decides which labels are
 * visible, both in a calculation and when cbb2 is changed alone. m_shown and m_shownShape remember
 * what the circle displays, and the result table and the overlay lines are computed from them, not
 * from the current inputs. The inputs and the circle must be built before the scaler and the
 * figure actions that refer to them.
 */
#include "ui/pages/CyclePage.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "core/base/Colors.h"
#include "core/base/Hints.h"
#include "core/base/TimeUnits.h"
#include "ui/canvas/ChartScaler.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/FigureExport.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/ErrorBox.h"
#include "ui/controls/ResultActions.h"
#include "ui/controls/Widgets.h"

namespace {

// Labels showing dates use a 6-point font, 8 pixels high.
constexpr int kSixPoint = 8;

// The degree label members, in the model's label order.
constexpr std::array<QLabel * CyclePage::*, cycle::kDegreeLabelCount> kDegreeMembers = {
    &CyclePage::lbl67, &CyclePage::lbl64, &CyclePage::lbl60, &CyclePage::lbl52, &CyclePage::lbl57,
    &CyclePage::lbl74, &CyclePage::lbl45, &CyclePage::lbl48, &CyclePage::lbl75, &CyclePage::lbl51,
    &CyclePage::lbl73, &CyclePage::lbl71, &CyclePage::lbl58, &CyclePage::lbl72, &CyclePage::lbl47,
    &CyclePage::lbl62, &CyclePage::lbl49, &CyclePage::lbl63, &CyclePage::lbl65, &CyclePage::lbl56,
    &CyclePage::lbl76, &CyclePage::lbl44, &CyclePage::lbl55, &CyclePage::lbl50, &CyclePage::lbl66,
    &CyclePage::lbl46, &CyclePage::lbl68, &CyclePage::lbl69, &CyclePage::lbl70};

QFont verdana(int pixels) {
    return vclFont(QStringLiteral("Verdana"), pixels);
}

// A box with its first entry chosen; it accepts typing too, and a typed text
// leaves no entry chosen.
ComboBox* makeCombo(QWidget* parent, const QString& name, const QStringList& entries,
                    const QRect& place) {
    ComboBox* box = makeComboBox(parent, name, entries, place);
    box->setCurrentIndex(0);
    return box;
}

const QString kUnitTip = crlfLines({
    QStringLiteral("使用方法："),
    QStringLiteral("1：选择圆周上每一度所代表的时间长度；"),
    QStringLiteral("2：选择4分钟时，圆周转一圈为24小时，每隔15°的标签相差60分钟，"),
    QStringLiteral("   适合研究一天之内的变盘时间，起始时间请在下方的时间框中选择；"),
    QStringLiteral("3：选择小时时，一圈为360小时（15天）；选择天时，一圈为360天；"),
    QStringLiteral("4：选择周、月、年时，依此类推。"),
    QStringLiteral("背景知识："),
    QStringLiteral("   常见的循环长度：月线上有7、12、18、24、30、36个月，"),
    QStringLiteral("   周线上有13、26、39、52周，日线上有30、45、60、90、120、144、180天，"),
    QStringLiteral("   年线上有1、3、7、10、20、30年。"),
});

const QString kPeriodTip = crlfLines({
    QStringLiteral("使用方法："),
    QStringLiteral("1：循环周期是圆周转完整一圈所需要的时间，单位为年；"),
    QStringLiteral("2：如选择1，则一年（365天）走完360°，每一度约为一天；"),
    QStringLiteral("3：选择7.5或22.5时，分别为30年大循环的四分之一和四分之三。"),
    QStringLiteral("背景知识："),
    QStringLiteral("   江恩认为重要的循环有1年、7年、10年、13年、20年、30年、49年、60年、"),
    QStringLiteral("   82至84年和90年等；其中30年为大循环，10年、20年为其分段，"),
    QStringLiteral("   49年（7乘7）为极重要的时间循环。"),
});

const QString kStartDateTip = crlfLines({
    QStringLiteral("使用方法："),
    QStringLiteral("1：选择循环的起始日期，一般为重要顶部或底部出现的日期；"),
    QStringLiteral("2：循环单位为天或周时，选择正确的日期即可；"),
    QStringLiteral("3：循环单位为月时，选择正确的月份即可；"),
    QStringLiteral("4：循环单位为年时，选择正确的年份即可。"),
    QStringLiteral("背景知识："),
    QStringLiteral("   季节性的重要日期：春分（3月21日前后）、夏至（6月21日前后）、"),
    QStringLiteral("   秋分（9月23日前后）、冬至（12月22日前后），"),
    QStringLiteral("   以及它们之间的中点（2月4日、5月5日、8月8日、11月8日前后）。"),
});

const QString kShapeTip = crlfLines({
    QStringLiteral("使用方法："),
    QStringLiteral("每个市场都受制于其中一种图形。"),
    QStringLiteral("1：先选择“无”进行计算，得到圆周上全部的变盘时间；"),
    QStringLiteral("2：将这些时间与该市场过去的走势对比，找出该市场所受制约的图形；"),
    QStringLiteral("3：以后直接选择该图形，只显示图形各顶点上的变盘时间。"),
});

const QString kCircleTip = crlfLines({
    QStringLiteral("历史会重演。"),
    QStringLiteral("市场的一个完整循环可以看作一个360°的圆，起始时间位于0°，按逆时针方向运行；"),
    QStringLiteral("这与艾略特波浪理论的八浪循环相似：五个上升浪之后跟随三个调整浪，"),
    QStringLiteral("一个循环结束，新的循环开始。"),
    QStringLiteral("圆周上各角度对应的时间点，就是重要的变盘时间。"),
});

// The circle picture: the model's figure stretched to `size`, at the screen's
// pixel ratio, so its lines stay sharp on a scaled screen.
QImage drawCircle(QSize size, qreal pixelRatio) {
    const cycle::CircleFigure& figure = cycle::circleFigure();
    // The image has size times pixelRatio real pixels: 300 x 200 at a ratio of 1.5 gives 450 x
    // 300. The ratio has to be set before the painter opens, so that the painter works in the
    // unscaled 300 x 200.
    QImage image(size * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(tColor(colors::clMoneyGreen));

    QPainter painter(&image);
    // Lets everything below be drawn in the model's own coordinates. Width and height scale
    // separately, so a place with other proportions than the figure turns the circle into an
    // ellipse; pen widths scale along.
    painter.scale(double(size.width()) / figure.size.width(),
                  double(size.height()) / figure.size.height());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(figure.centre, figure.radius, figure.radius);
    for (const QLineF& spoke : figure.spokes) painter.drawLine(spoke);
    // The brush is still empty here, so the polygons are outlines and do not cover the spokes or
    // each other.
    for (const cycle::Stroke& stroke : figure.polygons) {
        painter.setPen(QPen(tColor(stroke.colour), 1, stroke.style));
        painter.drawPolygon(stroke.corners.data(), int(stroke.corners.size()));
    }
    // The dot comes last, on top of the spokes and polygons. Without the pen its size is exactly
    // the model's radius.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(figure.centre, figure.dotRadius, figure.dotRadius);
    return image;
}

}  // namespace

CyclePage::CyclePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rztbshtTabSheet4"));
    setBackground(this, colors::clMoneyGreen);
    buildInputs();
    buildCircle();
    buildResultActions();
    // Takes the group box and the picture built just above, so it cannot be created earlier.
    // writePass later places the labels through it.
    m_circleScaler = new ChartScaler(this, kDesignedPageSize, rzgrpbx7, img3);
    buildFigureActions();
}

void CyclePage::buildFigureActions() {
    addFigureActions(
        this, QStringLiteral("周期理论"), [this] { return rzgrpbx7; },
        [this] {
            // Evaluated when the legend is asked for, so it names the box that the checked radio
            // puts in force at that moment.
            const QPair<QString, const QWidget*> cycle =
                rb1->isChecked()
                    ? QPair<QString, const QWidget*>{QStringLiteral("循环单位"), cbb1}
                    : QPair<QString, const QWidget*>{QStringLiteral("循环周期（年）"), cbb3};
            return legendNow(QStringLiteral("周期理论"),
                             {cycle,
                              {QStringLiteral("受制于"), cbb2},
                              {QStringLiteral("起始时间"), rzdtmpckr1}});
        });
}

void CyclePage::buildInputs() {
    rb1 =
        makeRadioButton(this, QStringLiteral("rb1"), QStringLiteral("循环单位"), {-1, 19, 65, 17});
    rb1->setChecked(true);
    rb1->setToolTip(QStringLiteral("该选项和循环周期二选一"));
    cbb1 = makeCombo(this, QStringLiteral("cbb1"), cycle::unitEntries(), {72, 18, 68, 21});
    cbb1->setToolTip(kUnitTip);

    // Both radios share this page as parent, so checking one unchecks the other.
    rb2 = makeRadioButton(this, QStringLiteral("rb2"), QStringLiteral("循环周期"), {2, 56, 65, 17});
    rb2->setToolTip(QStringLiteral("该选项和循环单位二选一"));
    cbb3 = makeCombo(this, QStringLiteral("cbb3"), cyclePeriodWords(), {72, 54, 49, 21});
    cbb3->setToolTip(kPeriodTip);
    lbl61 = makeLabel(this, QStringLiteral("lbl61"), QStringLiteral("年"), {124, 58});

    lbl59 = makeLabel(this, QStringLiteral("lbl59"), QStringLiteral("受制约于"), {2, 91});
    cbb2 = makeCombo(this, QStringLiteral("cbb2"), cycle::shapeEntries(), {56, 87, 84, 21});
    cbb2->setToolTip(kShapeTip);
    // activated reports a choice made by the user. An index set from code does not emit it, so
    // such a change leaves the visible labels alone until the next calculation.
    connect(cbb2, &QComboBox::activated, this, &CyclePage::cbb2Change);

    lbl54 = makeLabel(this, QStringLiteral("lbl54"), QStringLiteral("起始时间"), {2, 123});
    rzdtmpckr1 =
        makeDateTimePicker(this, QStringLiteral("rzdtmpckr1"), DateTimePicker::Shows::Date,
                           {56, 118, 84, 23}, DateTime::fromParts(2017, 3, 21, 18, 46, 27));
    rzdtmpckr1->setToolTip(kStartDateTip);
    // Widened for its longest date, it keeps clear of the circle right of the
    // column by moving towards its label.
    const int columnRight = cycle::circleFigure().groupBox.x() - 1;
    // The move stops 2 pixels right of the label's edge even if the picker then still reaches past
    // the column. With the label ending at 49, a column edge of 141 and a picker 100 wide, 141 -
    // 100 = 41 lies under the label, so the picker goes to 51.
    if (rzdtmpckr1->geometry().right() > columnRight)
        rzdtmpckr1->move(std::max(lbl54->geometry().right() + 2, columnRight - rzdtmpckr1->width()),
                         rzdtmpckr1->y());
    // Only this picker's time of day enters a calculation; btn7Click takes the day from
    // rzdtmpckr1.
    rzdtmpckr2 = makeDateTimePicker(this, QStringLiteral("rzdtmpckr2"), DateTimePicker::Shows::Time,
                                    {56, 152, 84, 25}, DateTime::fromParts(2017, 3, 22));
    rzdtmpckr2->setToolTip(kStartTimeHint);

    btn7 = makeButton(this, QStringLiteral("btn7"),
                      crlfLines({QStringLiteral("计算重要变"), QStringLiteral("盘时间节点")}),
                      {8, 272, 120, 65});
    btn7->setToolTip(QStringLiteral("点击该按钮，右边将根据设置出现重要的变盘时间点。"));
    connect(btn7, &QPushButton::clicked, this, &CyclePage::btn7Click);
}

void CyclePage::buildCircle() {
    const QRect box = cycle::circleFigure().groupBox;
    rzgrpbx7 = makeGroupBox(this, QStringLiteral("rzgrpbx7"), QString(),
                            {box.x(), box.y(), box.width(), box.height()});

    // Stretched to its place, which grows with the window.
    img3 = new FigureCanvas(rzgrpbx7, FigureCanvas::SharpSource(drawCircle));
    img3->setObjectName(QStringLiteral("img3"));
    img3->setGeometry(cycle::circleFigure().picture);
    img3->setToolTip(kCircleTip);

    // Created after the picture so they lie on top of it. They paint the page's
    // colour behind their text, so a spoke never runs through a date.
    const auto& labels = cycle::degreeLabels();
    for (int i = 0; i < cycle::kDegreeLabelCount; ++i) {
        const cycle::DegreeLabel& entry = labels[i];
        QLabel* label = makeLabel(rzgrpbx7, entry.name, entry.caption, {entry.left, entry.top});
        label->setFont(verdana(kVerdana8));
        // The second setting of the caption is for the size: makeLabel fitted the label to the
        // default font, and changing the font does not fit it again.
        setLabelText(label, entry.caption);
        if (entry.fontColour) setTextColour(label, *entry.fontColour);
        // setBackground also switches on the filling for a label. Without a colour of its own the
        // label must have it switched on here, and then fills with the colour inherited from the
        // page.
        if (entry.background)
            setBackground(label, *entry.background);
        else
            label->setAutoFillBackground(true);
        // One label, reachable in two ways: by index for the loops, and by its named member. The
        // index i has to mean the same label in kDegreeMembers, the model's labels, a pass's texts
        // and placementOf.
        m_degreeLabels[i] = label;
        this->*kDegreeMembers[i] = label;
    }

    const cycle::StartLabel& start = cycle::startLabel();
    // Kept out of m_degreeLabels, so ApplyCycleShape does not hide it whatever the shape;
    // writePass sets its text separately.
    lbl53 = makeLabel(rzgrpbx7, start.name, start.caption, {start.left, start.top});
    lbl53->setFont(verdana(kVerdana8));
    setLabelText(lbl53, start.caption);
    setTextColour(lbl53, start.fontColour);
    lbl53->setAutoFillBackground(true);
}

void CyclePage::btn7Click() {
    runGuarded(this, [this] {
        // The model counts entries from 1, and 0 stands for the input not in use: the third entry
        // has index 2 and is passed as 3. A typed text that leaves no entry chosen has index -1
        // and so arrives as 0 too.
        const int unitIndex = rb1->isChecked() ? cbb1->currentIndex() + 1 : 0;
        const int periodIndex = rb2->isChecked() ? cbb3->currentIndex() + 1 : 0;
        const int shapeIndex = cbb2->currentIndex() + 1;
        // The start is the date picker's day at the time picker's time of day.
        rzdtmpckr1->setMoment(rzdtmpckr1->moment().withTimeOf(rzdtmpckr2->moment()));
        ComputeCycleCircle(unitIndex, periodIndex, shapeIndex, rzdtmpckr1->moment());
    });
}

// Indexes count from 1, with 0 for the unit or period not in use. The order of the steps makes a
// failure leave the circle and m_shown as they were.
void CyclePage::ComputeCycleCircle(int unitIndex, int periodIndex, int shapeIndex,
                                   const DateTime& startMoment) {
    // All moments first: a moment past the calendar's end throws here, before
    // the polygon or any text has changed.
    const std::vector<cycle::CyclePass> passes =
        cycle::computeCycleCircle(unitIndex, periodIndex, startMoment);
    ApplyCycleShape(shapeIndex);
    // Every pass writes the same labels, so where there are several, the texts of the last one
    // stay.
    for (const cycle::CyclePass& pass : passes) writePass(pass);
    // Without passes no text was written, so m_shown keeps describing the calculation still on the
    // circle. The shape has been applied all the same.
    if (!passes.empty()) m_shown = Calculation{unitIndex, periodIndex, startMoment};
}

// The table is computed afresh from the remembered calculation, so inputs edited since the last
// click do not slip into it. The shape is the one now displayed, which cbb2 can change after the
// calculation. Before the first calculation there is no table.
void CyclePage::buildResultActions() {
    addResultActions(this, QStringLiteral("周期理论"), [this]() -> std::optional<CsvTable> {
        if (!m_shown) return std::nullopt;
        return cycle::cycleTable(m_shown->unitIndex, m_shown->periodIndex, m_shownShape,
                                 m_shown->start);
    });
}

// Uses the same table as the result actions, so the lines follow the displayed calculation and
// shape. Nothing calculated yet gives no lines.
std::vector<prices::OverlayLine> CyclePage::overlayLines() const {
    if (!m_shown) return {};
    return prices::momentLines(
        cycle::cycleTable(m_shown->unitIndex, m_shown->periodIndex, m_shownShape, m_shown->start),
        0, 1);
}

// Both pickers get the moment because btn7Click reads the day from one and the time from the
// other. Nothing is calculated here: the circle and m_shown stay as they are until btn7 is
// clicked. The returned line tells what was filled in.
QStringList CyclePage::fillPivotStart(const DateTime& moment) {
    rzdtmpckr1->setMoment(moment);
    rzdtmpckr2->setMoment(moment);
    return {
        QStringLiteral("周期理论：起始时间 = %1").arg(formatDateTime(u"yyyy-mm-dd hh:nn", moment))};
}

// Writes one pass over the circle: first the start label, then each degree label's font, text and
// place. Hidden labels are written too, so a later change of shape can reveal them without a new
// calculation.
void CyclePage::writePass(const cycle::CyclePass& pass) {
    // Decided before any text changes: the 90-degree label is nudged only while
    // it still shows its caption.
    const auto& labels = cycle::degreeLabels();
    const bool nudgeRightAngle =
        cycle::movesRightAngleLabel(pass.column) &&
        m_degreeLabels[cycle::kRightAngleLabel]->text() == labels[cycle::kRightAngleLabel].caption;

    // The caption is still there only before the first calculation, so the switch to the small
    // font happens once. It precedes setLabelText, which fits the label to the font in force.
    if (lbl53->text() == cycle::startLabel().caption) lbl53->setFont(verdana(kSixPoint));
    setLabelText(lbl53, pass.startText);

    for (int i = 0; i < cycle::kDegreeLabelCount; ++i) {
        QLabel* label = m_degreeLabels[i];
        label->setFont(verdana(kSixPoint));
        setLabelText(label, pass.texts[i]);
        const cycle::Placement placement = cycle::placementOf(i, pass.column);
        // Positions are worked out in the coordinates of the designed page and only place() brings
        // them to the window's current scale; moving the label directly would mix the two.
        QPoint at = m_circleScaler->designedPlace(label);
        // Applied before the pass's own placement, so a left edge given by placementOf overrides
        // the nudge. Left and top are optional separately, and a missing one keeps the designed
        // coordinate.
        if (i == cycle::kRightAngleLabel && nudgeRightAngle) at.setX(cycle::kRightAngleLeft);
        if (placement.left) at.setX(*placement.left);
        if (placement.top) at.setY(*placement.top);
        m_circleScaler->place(label, at);
    }
}

// An index that is no shape changes nothing: the labels and m_shownShape stay with the last valid
// one. Otherwise every label is set to shown or hidden, so those hidden by the previous shape come
// back where the new one includes them.
void CyclePage::ApplyCycleShape(int shapeIndex) {
    if (!cycle::isShapeIndex(shapeIndex)) return;
    m_shownShape = shapeIndex;
    const auto& labels = cycle::degreeLabels();
    for (int i = 0; i < cycle::kDegreeLabelCount; ++i)
        m_degreeLabels[i]->setVisible(cycle::visibleInShape(shapeIndex, labels[i].tenths));
}

// Takes effect at once without a calculation, as the texts do not depend on the shape. The index
// is counted from 1 as in btn7Click.
void CyclePage::cbb2Change() {
    runGuarded(this, [this] { ApplyCycleShape(cbb2->currentIndex() + 1); });
}

// Enables the box of the checked radio and disables the other. The order matters if both were
// checked: the rb1 block runs last, leaving cbb1 enabled and cbb3 disabled. With neither checked,
// both boxes stay as they are.
void CyclePage::UpdateCycleInputEnabling() {
    if (rb2->isChecked()) {
        cbb3->setEnabled(true);
        cbb1->setEnabled(false);
    }
    if (rb1->isChecked()) {
        cbb1->setEnabled(true);
        cbb3->setEnabled(false);
    }
}

// Only disables the box of the unchecked choice and enables nothing, unlike
// UpdateCycleInputEnabling. Both boxes must therefore be enabled beforehand for the chosen one to
// be usable.
void CyclePage::disableInputsAfterLoadedRadios() {
    if (rb1->isChecked()) cbb3->setEnabled(false);
    if (rb2->isChecked()) cbb1->setEnabled(false);
}

// The table is built on the first call and lives as long as the program, so the returned pointer
// stays valid. Its control names repeat the object names given in buildInputs and have to change
// with them. The stored start date and start time each appear twice because both pickers hold a
// full moment, of which btn7Click uses one part each.
const SettingsSection* CyclePage::settingsRows() {
    using enum ValueForm;
    // Rows in the order of loading. A combo box gets its text before its index,
    // which then puts the chosen entry's text in; of a radio pair stored both
    // checked, the one loaded last wins.
    static const SettingsSection section{u"周期理论",
                                         SectionWriting::Always,
                                         {
                                             {u"循环单位_Checked", u"rb1", Bool, u"1", 1},
                                             {u"循环单位", u"cbb1", Text, u"4分钟", 2},
                                             {u"循环周期_Checked", u"rb2", Bool, u"0", 6},
                                             {u"循环周期", u"cbb3", Text, u"1", 7},
                                             {u"受制于", u"cbb2", Text, u"无", 8},
                                             {u"循环单位index", u"cbb1", Index, u"0", 3},
                                             {u"循环周期index", u"cbb3", Index, u"0", 4},
                                             {u"受制于index", u"cbb2", Index, u"0", 5},
                                             {u"起始日期", u"rzdtmpckr1", Date, std::nullopt, 9},
                                             {u"起始时间", u"rzdtmpckr1", Time, u"0:00:00", 0},
                                             {u"起始日期", u"rzdtmpckr2", Date, std::nullopt, 0},
                                             {u"起始时间", u"rzdtmpckr2", Time, u"0:00:00", 10},
                                         }};
    return &section;
}

std::vector<OverlayOffer> CyclePage::overlayOffers() {
    return {{QStringLiteral("周期理论"), QColor(40, 40, 160)}};
}
