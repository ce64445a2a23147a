/*
 * Fills a spiral board of cells, counted outwards from the centre, with prices or moments and
 * colours its Fibonacci cells on request. The constructor makes the controls in tab order,
 * connects them and binds the input fields to a MarketBox, which loads and saves them as a set.
 * Either compute button saves that set, fills the board and then applies the colours. Between
 * clicks, edt1 is mirrored into the centre cell and the two pickers pass date and time of day to
 * each other, so that they hold one start. Copying, export and overlay lines read the board
 * itself.
 */
#include "ui/pages/SquarePage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/base/Colors.h"
#include "core/base/DateTimeText.h"
#include "core/base/Hints.h"
#include "core/base/TimeUnits.h"
#include "core/markets/MarketStore.h"
#include "core/square/Spiral.h"
#include "core/square/SquareFill.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/ErrorBox.h"
#include "ui/controls/MarketBox.h"
#include "ui/controls/ResultActions.h"
#include "ui/controls/Widgets.h"

namespace {

// What the board's two hints share: how the square is read.
const QString kSquareRule = crlfLines({
    QStringLiteral("江恩四方形："),
    QStringLiteral("  以一个基准点位以螺旋形态逆时针加或减；"),
    QStringLiteral("基准点位于图的中央，步长即间隔点位，下"),
    QStringLiteral("图表示的是六轮循环，黄色部分为重要支撑"),
});

// kSquareRule breaks off in mid-sentence at "重要支撑", and the line after it here completes the
// sentence. It has to stay defined above its users, since the constants of one source file are
// initialised in order of definition.
const QString kBoardHint =
    crlfLines({QStringLiteral("黄色部分为重要支撑及阻力位。"), QString(), kSquareRule,
               QStringLiteral("及阻力位，红色部分为基准起始点位。")});

// Completes the same sentence, but leaves out the red starting cell.
const QString kCentreHint = crlfLines({QStringLiteral("这个位置为基准点位，历史高点或低点。"),
                                       QString(), kSquareRule, QStringLiteral("及阻力位。")});

const QString kStartDateHint = crlfLines({
    QStringLiteral("使用方法："),
    QStringLiteral("1：循环单位选择分钟时只看右边的时间；"),
    QStringLiteral("2：选择小时时看日期及右边时间中的小时；"),
    QStringLiteral("3：选择天或周时看日期中的日；"),
    QStringLiteral("4：选择月时看日期中的月；"),
    QStringLiteral("5：选择年时看日期中的年。"),
    QString(),
    QStringLiteral("按天计算的循环传统上从3月21日（春分）开始。"),
});

}  // namespace

SquarePage::SquarePage(QWidget* parent) : QWidget(parent), m_board(&square::boardTable) {
    setObjectName(QStringLiteral("rztbsht江恩四方形"));
    setBackground(this, colors::clMoneyGreen);

    // The focus chain follows creation, so the controls are made in tab order:
    // the cells along the spiral from the centre outwards, then the inputs.
    // (QWidget::setTabOrder is no help here: with Qt 6.4 it left the editable
    // combo box cbb4 in front of the cells.)
    buildBoard();
    // Creates m_markets, so it has to run before connectHandlers and setFields below. setFields
    // also needs the price and time inputs, which the next two calls create.
    buildMarketControls();
    buildPriceInputs();
    buildTimeInputs();
    buildResultActions();

    connect(chk1, &QCheckBox::toggled, this, &SquarePage::chk1Click);
    // textChanged, not textEdited: a start put in by the program shows in the
    // centre cell as well.
    connect(edt1, &QLineEdit::textChanged, this, &SquarePage::edt1Change);
    // The buttons and pickers connected here come from the build functions above; connecting
    // earlier would use null pointers.
    connect(btn10, &QPushButton::clicked, this, &SquarePage::btn10Click);
    connect(rzdtmpckr6, &DateTimePicker::userChanged, this, &SquarePage::rzdtmpckr6Change);
    connect(rzdtmpckr7, &DateTimePicker::userChanged, this, &SquarePage::rzdtmpckr7Change);
    connect(btn25, &QPushButton::clicked, this, &SquarePage::btn25Click);
    m_markets->connectHandlers(this, &SquarePage::cbb4Change, &SquarePage::btn9Click,
                               &SquarePage::N1Click);

    // Each form joins the pattern for writing a value with the function that reads it back, so the
    // two have to fit each other. The blank at the end of the date pattern is part of it.
    const DateTimeTextForm setDate{QStringLiteral("yyyy/m/d "), parseDate};
    const DateTimeTextForm setTime{QStringLiteral("hh:mm:ss"), parseTime};
    // In the order of loading, with the step of saving.
    m_markets->setFields({
        {FieldBinding::text(QStringLiteral("点位"), QStringLiteral("10"), edt1), 1},
        {FieldBinding::text(QStringLiteral("步长"), QStringLiteral("1"), edt2), 2},
        {FieldBinding::text(QStringLiteral("间隔"), QStringLiteral("1"), edt5), 6},
        {FieldBinding::text(QStringLiteral("单位"), QStringLiteral("分钟"), cbb5), 3},
        {FieldBinding::time(QStringLiteral("起点time"), QStringLiteral("0:00:00"), rzdtmpckr7,
                            setTime),
         5},
        {FieldBinding::date(QStringLiteral("起点date"), QStringLiteral("2017/3/21"), rzdtmpckr6,
                            setDate),
         4},
    });
}

void SquarePage::buildMarketControls() {
    m_markets = new MarketBox(squareStore(),
                              {.labelName = QStringLiteral("lbl77"),
                               .label = {16, 16},
                               .boxName = QStringLiteral("cbb4"),
                               .box = {84, 12, 77, 21},
                               .addButtonName = QStringLiteral("btn9"),
                               .addButton = {8, 35, 65, 27},
                               .addFieldName = QStringLiteral("edt3"),
                               .addField = {82, 37, 79, 21},
                               .menuName = QStringLiteral("pm1"),
                               .deleteActionName = QStringLiteral("N1")},
                              this);
    // The assignment goes by position, so the order here has to match that of controls().
    std::tie(lbl77, cbb4, btn9, edt3, pm1, N1) = m_markets->controls();

    chk1 = makeCheckBox(this, QStringLiteral("chk1"), QStringLiteral("斐波那契数列"),
                        {48, 72, 97, 17});
}

void SquarePage::buildPriceInputs() {
    rzgrpbx16 = makeGroupBox(this, QStringLiteral("rzgrpbx16"), QString(), {166, 0, 163, 93});
    lbl78 = makeLabel(rzgrpbx16, QStringLiteral("lbl78"), QStringLiteral("起始点位："), {13, 14});
    lbl79 = makeLabel(rzgrpbx16, QStringLiteral("lbl79"), QStringLiteral("步长："), {12, 38});

    edt1 = makeEdit(rzgrpbx16, QStringLiteral("edt1"), {72, 14, 81, 21});
    edt1->setToolTip(kStartPriceHint);
    edt2 = makeEdit(rzgrpbx16, QStringLiteral("edt2"), {72, 38, 81, 21});
    edt2->setToolTip(kPriceStepHint);

    btn10 = makeButton(rzgrpbx16, QStringLiteral("btn10"), QStringLiteral("点位四方计算"),
                       {16, 65, 137, 25});
    btn10->setToolTip(QStringLiteral("重要的支撑位及阻力位是黄色显示部分"));
}

void SquarePage::buildTimeInputs() {
    rzgrpbx18 = makeGroupBox(this, QStringLiteral("rzgrpbx18"), QString(), {334, 0, 227, 93});
    lbl110 = makeLabel(rzgrpbx18, QStringLiteral("lbl110"), QStringLiteral("起点:"), {9, 17});
    lbl111 = makeLabel(rzgrpbx18, QStringLiteral("lbl111"), QStringLiteral("间隔："), {9, 43});

    // Both pickers start on the same moment: they hold one start between them.
    const DateTime initialStart = DateTime::fromParts(2017, 3, 21);
    rzdtmpckr6 = makeDateTimePicker(rzgrpbx18, QStringLiteral("rzdtmpckr6"),
                                    DateTimePicker::Shows::Date, {43, 12, 84, 25}, initialStart);
    rzdtmpckr6->setToolTip(kStartDateHint);
    // The time box keeps its gap to a date box widened for its longest date.
    const int timeLeft = std::max(131, rzdtmpckr6->geometry().right() + 5);
    // A date box that was not widened ends at right() = 43 + 84 − 1 = 126, and 126 + 5 = 131 is
    // the designed left edge. The time box therefore moves only when the date box has grown.
    rzdtmpckr7 =
        makeDateTimePicker(rzgrpbx18, QStringLiteral("rzdtmpckr7"), DateTimePicker::Shows::Time,
                           {timeLeft, 12, 76, 25}, initialStart);
    rzdtmpckr7->setToolTip(kStartTimeHint);

    edt5 = makeEdit(rzgrpbx18, QStringLiteral("edt5"), {43, 41, 84, 21});
    edt5->setToolTip(
        crlfLines({QStringLiteral("这里填写间隔时间，如上证间隔10天填写10即可；"), QString(),
                   QStringLiteral("若是下降四方螺旋，写 -10，填写完成后单击计算按钮。")}));
    cbb5 = makeComboBox(rzgrpbx18, QStringLiteral("cbb5"), timeUnitWords(), {132, 41, 76, 21});
    cbb5->setTextWithoutSelection(QStringLiteral("分钟"));

    btn25 = makeButton(rzgrpbx18, QStringLiteral("btn25"), QStringLiteral(" 时间四方计算"),
                       {56, 65, 129, 25});
}

void SquarePage::buildResultActions() {
    // The board is asked when the lambda is called, so the action gets the cells as they are then
    // and no copy has to be kept up to date.
    addResultActions(this, QStringLiteral("江恩四方形"),
                     [this] { return std::optional(m_board.table()); });
}

void SquarePage::buildBoard() {
    m_board.build(this, square::kBoardCells, square::boardCell);
    // Number 1 is the centre of the spiral. It is kept in rdt1 because edt1 is mirrored into it
    // and the price filling reads its text.
    rdt1 = cell(1);
    rdt1->setToolTip(kCentreHint);
    // Cells are addressed by spiral number, so the grid position is translated first.
    cell(square::spiralNumberAt({0, 0}))->setToolTip(kBoardHint);
}

// Works in both directions: with chk1 off, boardCellColour gives each of these cells its colour
// without the highlight, so no former colour has to be remembered. Other cells are not touched.
void SquarePage::ApplyFibonacciHighlight() {
    const bool on = chk1->isChecked();
    for (const int n : square::kFibonacciCells)
        setBackground(cell(n), square::boardCellColour(n, on));
}

void SquarePage::FillPriceSquare() {
    // The filling is worked out in full from the three texts before showFilling gets to the board.
    m_board.showFilling(this, square::priceFill(rdt1->text(), edt1->text(), edt2->text()));
}

void SquarePage::FillTimeSquare() {
    // The start's time of day moves into the date picker first, whether or not
    // the inputs are accepted.
    rzdtmpckr6->setMoment(rzdtmpckr6->moment().withTimeOf(rzdtmpckr7->moment()));
    // Takes both the text and the list index of the box. The result can be empty, and timeFill is
    // given it as it is.
    const std::optional<TimeUnit> unit =
        square::resolveTimeUnit(cbb5->currentText(), cbb5->currentIndex());
    // The interval may be negative: as the tooltip of edt5 says, -10 gives a descending spiral.
    m_board.showFilling(this, square::timeFill(rzdtmpckr6->moment(), edt5->text(), unit));
}

std::vector<prices::OverlayLine> SquarePage::overlayLines() const {
    return m_board.overlayLines();
}

void SquarePage::SaveSquareSet() {
    // This is the plain form of saving; btn10Click and btn25Click call it from inside runGuarded.
    m_markets->saveSet();
}

// The three market handlers call the guarded forms of MarketBox and so need no runGuarded of their
// own, unlike the handlers after them.
void SquarePage::cbb4Change() {
    m_markets->loadSetGuarded();
}
void SquarePage::btn9Click() {
    m_markets->addMarketGuarded();
}
void SquarePage::N1Click() {
    m_markets->deleteMarketGuarded();
}

void SquarePage::chk1Click() {
    runGuarded(this, [this] { ApplyFibonacciHighlight(); });
}

void SquarePage::edt1Change() {
    // Only the centre follows the typing; the other cells keep the former filling until a compute
    // button is clicked.
    runGuarded(this, [this] { rdt1->setText(edt1->text()); });
}

void SquarePage::btn10Click() {
    runGuarded(this, [this] {
        // Saving comes first, so the inputs are stored without waiting for the filling to accept
        // them. The colours come last, so the board ends up as chk1 asks, whatever the filling did
        // to the cells.
        SaveSquareSet();
        FillPriceSquare();
        ApplyFibonacciHighlight();
    });
}

void SquarePage::rzdtmpckr6Change() {
    runGuarded(this, [this] {
        // Takes over the new day and keeps the time of day: 9:30 stays 9:30 when the date changes
        // to 2018/5/2. Without this the two pickers would hold different starts.
        rzdtmpckr7->setMoment(rzdtmpckr7->moment().withDateOf(rzdtmpckr6->moment()));
    });
}

void SquarePage::rzdtmpckr7Change() {
    runGuarded(this, [this] {
        // The reverse direction: the date picker keeps its day and takes the new time of day.
        rzdtmpckr6->setMoment(rzdtmpckr6->moment().withTimeOf(rzdtmpckr7->moment()));
    });
}

void SquarePage::btn25Click() {
    runGuarded(this, [this] {
        // The same order as in btn10Click, and for the same reasons.
        SaveSquareSet();
        FillTimeSquare();
        ApplyFibonacciHighlight();
    });
}

const SettingsSection* SquarePage::settingsRows() {
    using enum ValueForm;
    // Start, step, interval and unit have no rows here because they belong to the market's set
    // bound in the constructor. The market itself is kept as an index, so its meaning depends on
    // the order of the list in cbb4.
    static const SettingsSection section{u"江恩四方形",
                                         SectionWriting::Always,
                                         {
                                             {u"市场名称", u"cbb4", Index, u"0", 1},
                                             {u"斐波那契_checked", u"chk1", Bool, u"0", 2},
                                         }};
    return &section;
}

std::vector<OverlayOffer> SquarePage::overlayOffers() {
    return {{QStringLiteral("江恩四方形"), QColor(120, 60, 190)}};
}

std::vector<const MarketStoreFiles*> SquarePage::marketLists() {
    // The same store that buildMarketControls gives to the MarketBox. Its address is handed out,
    // so it has to outlive the returned list.
    return {&squareStore()};
}
