/*
 * Builds a page on which two groups of inputs, one for prices and one for dates, fill the same
 * 81-cell board. Each calculate button stores its inputs as the market's set, passes them to a
 * filling from grid9 and lets m_board show the result. The market boxes work the other way,
 * writing a stored set back into the input fields through bindings. Result actions and chart lines
 * are taken from m_board, not from the inputs. The inputs are built before the board, so nothing
 * may trigger a handler that writes to a cell until buildBoard has run.
 */
#include "ui/pages/Grid9Page.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/base/Colors.h"
#include "core/base/DateTimeText.h"
#include "core/base/Hints.h"
#include "core/grid9/Grid9Board.h"
#include "core/grid9/Grid9Fill.h"
#include "core/markets/MarketStore.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/StrokeController.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/ErrorBox.h"
#include "ui/controls/MarketBox.h"
#include "ui/controls/ResultActions.h"
#include "ui/controls/Widgets.h"

namespace {

const QString kStartCellHint = QStringLiteral("这里为市场起始点位或起始时间");
const QString kBoardHint = crlfLines({
    QStringLiteral("九九格说明："),
    QStringLiteral("黄色格子为重要的压力位与支撑位（点位或时间）；"),
    QStringLiteral("左下角为起点，填1，自下而上为1—9，"),
    QStringLiteral("再从右边一列的底部接着向上为10—18，依此类推。"),
    QStringLiteral("任何交易的股票、期货或商品，都会在九九格的某个数字上遇到支撑或阻力。"),
});

// Initial moment of the time grid's picker; its 21 March is the day the picker's tooltip names as
// the start of the yearly cycle.
const DateTime kPickerStart = DateTime::fromParts(2017, 3, 21, 18, 46, 27);

// Both group boxes place their market box alike; only the names differ.
MarketBox* makeMarketBox(QGroupBox* group, const MarketStoreFiles& store, const QString& label,
                         const QString& box, const QString& addButton, const QString& addField,
                         const QString& menu, const QString& deleteAction) {
    // The designated initialisers must keep the order in which the struct declares its members, or
    // this does not compile. The market rows end at y 73 (48 + 25 for the button, 52 + 21 for the
    // field), which is why the callers place their own rows from 76 down.
    return new MarketBox(store,
                         {.labelName = label,
                          .label = {8, 24},
                          .boxName = box,
                          .box = {76, 20, 93, 21},
                          .addButtonName = addButton,
                          .addButton = {8, 48, 65, 25},
                          .addFieldName = addField,
                          .addField = {74, 52, 95, 21},
                          .menuName = menu,
                          .deleteActionName = deleteAction},
                         group);
}

}  // namespace

Grid9Page::Grid9Page(drawing::DrawingSession& session, QWidget* parent)
    : QWidget(parent), m_board(&grid9::boardTable) {
    setObjectName(QStringLiteral("rztbshtTabSheet5"));
    setBackground(this, colors::clMoneyGreen);
    buildPriceInputs();
    buildTimeInputs();
    buildBoard(session);
    buildResultActions();
}

void Grid9Page::buildResultActions() {
    // The table is asked for when the lambda runs, so an action works on the board as it is then,
    // not as it was built.
    addResultActions(this, QStringLiteral("九九格"),
                     [this] { return std::optional(m_board.table()); });
}

void Grid9Page::buildPriceInputs() {
    rzgrpbx10 = makeGroupBox(this, QStringLiteral("rzgrpbx10"), QStringLiteral("点位九九格"),
                             {8, 8, 177, 177});
    m_priceMarkets =
        makeMarketBox(rzgrpbx10, gridPriceStore(), QStringLiteral("lbl83"), QStringLiteral("cbb6"),
                      QStringLiteral("btn15"), QStringLiteral("edt9"), QStringLiteral("pm2"),
                      QStringLiteral("MenuItem1"));
    // The page keeps its own pointers to the controls the market box made. The six have unrelated
    // types, so a swapped order fails to compile instead of mixing up controls.
    std::tie(lbl83, cbb6, btn15, edt9, pm2, MenuItem1) = m_priceMarkets->controls();

    lbl84 = makeLabel(rzgrpbx10, QStringLiteral("lbl84"), QStringLiteral("起始点位："), {6, 80});
    edt7 = makeEdit(rzgrpbx10, QStringLiteral("edt7"), {74, 76, 95, 21});
    edt7->setToolTip(kStartPriceHint);
    lbl85 = makeLabel(rzgrpbx10, QStringLiteral("lbl85"), QStringLiteral("步长："), {12, 112});
    edt8 = makeEdit(rzgrpbx10, QStringLiteral("edt8"), {72, 108, 97, 21});
    edt8->setToolTip(kPriceStepHint);
    btn14 =
        makeButton(rzgrpbx10, QStringLiteral("btn14"), QStringLiteral("计算"), {16, 144, 153, 25});

    // Every change counts, a market set loaded by the program included.
    connect(edt7, &QLineEdit::textChanged, this, &Grid9Page::edt7Change);
    connect(btn14, &QPushButton::clicked, this, &Grid9Page::btn14Click);
    m_priceMarkets->connectHandlers(this, &Grid9Page::cbb6Change, &Grid9Page::btn15Click,
                                    &Grid9Page::MenuItem1Click);

    // The market's set is bound to the same two edits that ComputeGridPrices reads, so a loaded
    // set is what the next calculation uses, with no copying in between.
    m_priceMarkets->setFields(
        {{FieldBinding::text(QStringLiteral("点位"), QStringLiteral("10"), edt7), 1},
         {FieldBinding::text(QStringLiteral("步长"), QStringLiteral("10"), edt8), 2}});
}

void Grid9Page::buildTimeInputs() {
    rzgrpbx11 = makeGroupBox(this, QStringLiteral("rzgrpbx11"), QStringLiteral("时间九九格"),
                             {216, 8, 177, 177});
    m_timeMarkets =
        makeMarketBox(rzgrpbx11, gridTimeStore(), QStringLiteral("lbl86"), QStringLiteral("cbb7"),
                      QStringLiteral("btn17"), QStringLiteral("edt12"), QStringLiteral("pm3"),
                      QStringLiteral("MenuItem2"));
    std::tie(lbl86, cbb7, btn17, edt12, pm3, MenuItem2) = m_timeMarkets->controls();

    lbl87 = makeLabel(rzgrpbx11, QStringLiteral("lbl87"), QStringLiteral("起始时间："), {6, 80});
    rzdtmpckr3 = makeDateTimePicker(rzgrpbx11, QStringLiteral("rzdtmpckr3"),
                                    DateTimePicker::Shows::Date, {72, 78, 97, 23}, kPickerStart);
    rzdtmpckr3->setToolTip(crlfLines({QStringLiteral("这里填写起始时间，精确到日即可；"),
                                      QStringLiteral("一年的周期从春分（3月21日）开始。")}));

    lbl88 = makeLabel(rzgrpbx11, QStringLiteral("lbl88"), QStringLiteral("间隔："), {12, 112});
    edt11 = makeEdit(rzgrpbx11, QStringLiteral("edt11"), {48, 108, 65, 21});
    edt11->setToolTip(crlfLines({QStringLiteral("这里填写间隔时间，如上证间隔3天填写3即可；"),
                                 QString(), QStringLiteral("填写完成后单击计算按钮。")}));
    lbl89 = makeLabel(rzgrpbx11, QStringLiteral("lbl89"), QStringLiteral("天"), {124, 112});
    btn16 =
        makeButton(rzgrpbx11, QStringLiteral("btn16"), QStringLiteral("计算"), {16, 144, 153, 25});

    // Only the user's picks: a date loaded with a market set leaves the start cell alone.
    connect(rzdtmpckr3, &DateTimePicker::userChanged, this, &Grid9Page::rzdtmpckr3Change);
    connect(btn16, &QPushButton::clicked, this, &Grid9Page::btn16Click);
    m_timeMarkets->connectHandlers(this, &Grid9Page::cbb7Change, &Grid9Page::btn17Click,
                                   &Grid9Page::MenuItem2Click);

    // The date is bound with its own text pattern and parser, while the interval stays plain text.
    // The space at the end of the pattern is part of it; trimming it would change the text it
    // forms.
    m_timeMarkets->setFields(
        {{FieldBinding::date(QStringLiteral("起始时间"), QStringLiteral("2017/02/04"), rzdtmpckr3,
                             {QStringLiteral("yyyy/m/d "), parseDateTime}),
          1},
         {FieldBinding::text(QStringLiteral("时间间隔"), QStringLiteral("10"), edt11), 2}});
}

void Grid9Page::buildBoard(drawing::DrawingSession& session) {
    rzgrpbx9 = makeGroupBox(this, QStringLiteral("rzgrpbx9"), QString(), {0, 184, 393, 225});

    // The picture first, so the cells lie on top of it.
    // It starts as what the box shows behind it, so it is unseen until strokes
    // come; it is opaque all the same, as XOR strokes need.
    img8 = new FigureCanvas(rzgrpbx9, [this](QSize size) {
        // The callback finds img8 through the page when it runs, so it must not be called before
        // the assignment above has finished.
        QImage behind(size, QImage::Format_RGB32);
        // Only the background flag is passed: render's default flags also draw child widgets,
        // which would put the cells and the canvas itself into the picture. The region cuts out
        // the canvas's place, so the box's point (1, 14) lands at the image's (0, 0).
        rzgrpbx9->render(&behind, QPoint(), QRegion(img8->geometry()),
                         QWidget::DrawWindowBackground);
        return behind;
    });
    img8->setObjectName(QStringLiteral("img8"));
    // Leaves a one-pixel edge of the 393 by 225 box free at the left, right and bottom: 1 + 391 =
    // 392 and 14 + 210 = 224.
    img8->setGeometry(1, 14, 391, 210);
    // No tool bar and nothing to capture: the picture is always shown.
    new StrokeController(img8, QStringLiteral("img8"), session, this);

    m_board.build(rzgrpbx9, grid9::kCellCount, grid9::boardCell);
    // Cell numbers count from 1. In the numbering the hint describes, 1 is the bottom and 9 the
    // top of the left column, so the two tooltips sit at its ends.
    cell(1)->setToolTip(kStartCellHint);
    cell(9)->setToolTip(kBoardHint);
}

void Grid9Page::btn14Click() {
    runGuarded(this, [this] {
        // An exception while saving skips the filling, and the board keeps what it showed.
        SaveGridPriceSet();
        ComputeGridPrices();
    });
}

void Grid9Page::edt7Change() {
    // Only the start cell follows the typing; the other 80 wait for the calculate button.
    runGuarded(this, [this] { cell(1)->setText(edt7->text()); });
}

void Grid9Page::btn16Click() {
    runGuarded(this, [this] {
        SaveGridTimeSet();
        ComputeGridDates();
    });
}

void Grid9Page::rzdtmpckr3Change() {
    runGuarded(this, [this] { cell(1)->setText(grid9::startDateCellText(rzdtmpckr3->moment())); });
}

void Grid9Page::ComputeGridPrices() {
    // The texts go to priceFill as typed, start first and step second. The filling is complete
    // before showFilling is called, so if forming it throws, no cell has been touched.
    m_board.showFilling(this, grid9::priceFill(edt7->text(), edt8->text()));
}

void Grid9Page::ComputeGridDates() {
    // Mind the order: the interval comes first and the start second, the reverse of priceFill.
    m_board.showFilling(this, grid9::dateFill(edt11->text(), rzdtmpckr3->moment()));
}

std::vector<prices::OverlayLine> Grid9Page::overlayLines() const {
    return m_board.overlayLines();
}

void Grid9Page::SaveGridPriceSet() {
    m_priceMarkets->saveSet();
}
void Grid9Page::SaveGridTimeSet() {
    m_timeMarkets->saveSet();
}

// This slot and the five below exist so that connectHandlers has page members to connect; each
// passes straight on to the market box of its own group.
void Grid9Page::cbb6Change() {
    m_priceMarkets->loadSetGuarded();
}
void Grid9Page::btn15Click() {
    m_priceMarkets->addMarketGuarded();
}
void Grid9Page::MenuItem1Click() {
    m_priceMarkets->deleteMarketGuarded();
}
void Grid9Page::cbb7Change() {
    m_timeMarkets->loadSetGuarded();
}
void Grid9Page::btn17Click() {
    m_timeMarkets->addMarketGuarded();
}
void Grid9Page::MenuItem2Click() {
    m_timeMarkets->deleteMarketGuarded();
}

std::vector<OverlayOffer> Grid9Page::overlayOffers() {
    // There is a single offer, which is why offeredLines can ignore the index it is given.
    return {{QStringLiteral("九九格"), QColor(0, 140, 150)}};
}

std::vector<const MarketStoreFiles*> Grid9Page::marketLists() {
    // Addresses are handed out, so both functions must return references to stores that outlive
    // the caller's use. Prices come before times, the same order as in marketBoxes.
    return {&gridPriceStore(), &gridTimeStore()};
}
