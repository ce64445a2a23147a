/*
 * Builds three ratio calculators on one page and carries prices from their input fields to the
 * labels over their charts. A compute button reads its fields, hands the texts to the ratios
 * functions and writes the resulting levels into m_valueLabels, which copying, export and the
 * price chart overlay later read back as text. m_view says which calculator is in front, and
 * m_lastComputed which one was filled last. The labels thus hold the only copy of the results, and
 * their order must match the chart tables. At start-up the labels are cleared before the loaded
 * prices are recomputed.
 */
#include "ui/pages/RatioPage.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <tuple>

#include "core/base/AppError.h"
#include "core/base/Colors.h"
#include "ui/canvas/ChartScaler.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/FigureExport.h"
#include "ui/controls/ErrorBox.h"
#include "ui/controls/OutcomeBox.h"
#include "ui/controls/PriceField.h"
#include "ui/controls/ResultActions.h"
#include "ui/controls/Widgets.h"
#include "ui/pages/RatioChartDrawing.h"

using ratios::RatioView;

namespace {

constexpr int kPriceFieldFont = 16;  // Tahoma 12 point

std::size_t indexOf(RatioView view) {
    return static_cast<std::size_t>(view);
}

const QString kComputeTip =
    crlfLines({QStringLiteral("按“计算‘按钮，左边图"), QStringLiteral("中将出现各阻力及支撑位"),
               QStringLiteral("价格。")});

const QString kLowPriceTip =
    crlfLines({QStringLiteral("在这里输入市场低点价格，"), QStringLiteral("按“计算‘按钮，左边图"),
               QStringLiteral("中将出现各阻力及支撑位"), QStringLiteral("价格。")});

const QString kLowStartTip =
    crlfLines({QStringLiteral("由市场的重要低位开始，计算该价格的1/2倍、1/3倍、1/4倍"),
               QStringLiteral("及1/8倍的增长水平，以及2倍、3倍、4倍及8倍的水平，上述"),
               QStringLiteral("价位将成为市场的重要支撑及阻力位。一般来说，市场在低位"),
               QStringLiteral("时，走势大致受制于1/8的阻力，走势较为反复，当在高位时，"),
               QStringLiteral("市场将遇较少阻力，走势亦更简洁。")});

const QString kHighStartTip =
    crlfLines({QStringLiteral("由市场的重要高位“H”开始，计算该价格的1/2倍、1/3倍、1/4倍"),
               QStringLiteral("及1/8倍的水平，上述价位将成为市场的重要支撑位。若市场创新"),
               QStringLiteral("高，则该高点“H”的1/8的倍数、1/4的倍数、1/3的倍数、1/2的"),
               QStringLiteral("倍数将成为市场的重要支撑及阻力。")});

const QString kRangeTip = crlfLines({QStringLiteral("以市场的重要低点至高点的幅度“R”,"),
                                     QStringLiteral("分割为8份及3份，这些位置为市场的"),
                                     QStringLiteral("重要支撑及阻力位。")});

}  // namespace

// The order matters: ShowRatioView() dereferences all six group boxes, and growChartsWithThePage()
// passes on the chart boxes and pictures, so both have to follow the build calls that set those
// members.
RatioPage::RatioPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rztbshtTabSheet3"));
    setBackground(this, colors::clMoneyGreen);

    buildButtons();
    // Chart boxes first: the input boxes never overlap them, but the order keeps
    // the charts under anything that might.
    buildChart(RatioView::LowStart);
    buildChart(RatioView::HighStart);
    buildChart(RatioView::Range);
    buildInputBoxes();

    ShowRatioView(RatioView::LowStart);
    buildResultActions();
    growChartsWithThePage();
    buildFigureActions();
}

// Both lambdas look at m_view when they are called, not when they are registered, so a figure
// action follows whichever view is in front at that moment.
void RatioPage::buildFigureActions() {
    auto shownBox = [this]() -> QWidget* {
        switch (m_view) {
            case RatioView::LowStart:
                return rzgrpbx1;
            case RatioView::HighStart:
                return rzgrpbx3;
            case RatioView::Range:
                return rzgrpbx5;
        }
        // Reached only by a value outside the three views; it keeps every path returning a box.
        return rzgrpbx1;
    };
    auto legend = [this] {
        switch (m_view) {
            case RatioView::LowStart:
                return legendNow(QStringLiteral("波动法则"), {{QStringLiteral("低点价格"), rzdt1}});
            case RatioView::HighStart:
                return legendNow(QStringLiteral("波动法则"), {{QStringLiteral("高点价格"), rzdt2}});
            // Range leaves the switch and takes the return below it, the one legend that lists two
            // prices.
            case RatioView::Range:
                break;
        }
        return legendNow(QStringLiteral("波动法则"), {{QStringLiteral("高点价格"), rzdt3},
                                                      {QStringLiteral("低点价格"), rzdt4}});
    };
    addFigureActions(this, QStringLiteral("波动法则"), shownBox, legend);
}

// Each scaler gets a chart box together with the picture inside it, so the pairs here must agree
// with the ones buildChart() assigns for the same view.
void RatioPage::growChartsWithThePage() {
    new ChartScaler(this, kDesignedPageSize, rzgrpbx1, img低位开始波动比率);
    new ChartScaler(this, kDesignedPageSize, rzgrpbx3, img1);
    new ChartScaler(this, kDesignedPageSize, rzgrpbx5, img2);
}

// The levels are not stored as numbers anywhere on the page: they are collected from the label
// texts, in label order, and levelTable() turns them into a table or returns nothing.
std::optional<CsvTable> RatioPage::shownLevels(RatioView view) const {
    QStringList shown;
    for (const QLabel* label : m_valueLabels[indexOf(view)]) shown.append(label->text());
    return ratios::levelTable(view, shown);
}

void RatioPage::buildResultActions() {
    // Copying takes every chart with its levels, each under its title, the one
    // computed last first: a range just computed is what the user came for.
    auto copied = [this] {
        // With Range computed last the order is Range, LowStart, HighStart. Before any calculation
        // m_lastComputed still has its initial LowStart, which gives the plain order.
        QList<RatioView> order = {m_lastComputed};
        for (RatioView view : {RatioView::LowStart, RatioView::HighStart, RatioView::Range})
            if (view != m_lastComputed) order.append(view);
        QList<CsvTable> tables;
        for (RatioView view : order) {
            std::optional<CsvTable> table = shownLevels(view);
            // A chart without a table is left out, so the copy may hold fewer than three tables,
            // or none.
            if (!table) continue;
            table->caption = {ratios::ratioChart(view).title.text.trimmed()};
            tables.append(*table);
        }
        return tables;
    };
    // The first callback serves the view in front alone, the second all charts that have levels;
    // both run when the action is used and so see the labels as they are then.
    addResultActions(
        this, QStringLiteral("波动法则"), [this] { return shownLevels(m_view); }, copied);
}

// Reads the labels of the view asked for, which need not be the one in front. A chart that yields
// no table gives an empty list, not an error.
std::vector<prices::OverlayLine> RatioPage::overlayLines(RatioView view) const {
    QStringList shown;
    for (const QLabel* label : m_valueLabels[indexOf(view)]) shown.append(label->text());
    const std::optional<CsvTable> table = ratios::levelTable(view, shown);
    return table ? prices::priceLines(*table, 0, 1) : std::vector<prices::OverlayLine>{};
}

// A low of "12.50" is written to rzdt1 and rzdt4 and gives two messages ending in "= 12.50". The
// charts go on showing their former levels until a compute button is clicked.
QStringList RatioPage::fillPivotPrice(prices::PivotKind kind, const QString& price) {
    if (kind == prices::PivotKind::Low) {
        rzdt1->setText(price);
        rzdt4->setText(price);
        return {QStringLiteral("波动法则：低位开始的低点价格 = %1").arg(price),
                QStringLiteral("波动法则：波幅回吐的低点价格 = %1").arg(price)};
    }
    if (kind == prices::PivotKind::High) {
        rzdt2->setText(price);
        rzdt3->setText(price);
        return {QStringLiteral("波动法则：高位开始的高点价格 = %1").arg(price),
                QStringLiteral("波动法则：波幅回吐的高点价格 = %1").arg(price)};
    }
    // Any other kind changes no field, and the empty list says so. takesPivot() turns down only
    // Start, so a new pivot kind needs a branch here as well as a look at that test.
    return {};
}

void RatioPage::buildButtons() {
    btn1 = makeButton(this, QStringLiteral("btn1"), QStringLiteral("低位开始\n波动比率"),
                      {8, 8, 120, 65});
    btn2 = makeButton(this, QStringLiteral("btn2"), QStringLiteral("高位开始\n波动比率"),
                      {8, 77, 120, 65});
    btn3 = makeButton(this, QStringLiteral("btn3"), QStringLiteral("波幅回吐\n支撑比率"),
                      {8, 146, 120, 65});
    btn1->setToolTip(kLowStartTip);
    btn2->setToolTip(kHighStartTip);
    btn3->setToolTip(kRangeTip);
    connect(btn1, &QPushButton::clicked, this, &RatioPage::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &RatioPage::btn2Click);
    connect(btn3, &QPushButton::clicked, this, &RatioPage::btn3Click);
}

// The handler comes as a pointer to member, so one builder serves all four fields. The key is
// passed on by reference, which lets the handler replace it before the field uses it.
PriceField* RatioPage::makePriceField(QWidget* box, const QString& name, QPoint corner,
                                      const QString& text, void (RatioPage::*keyPress)(QChar&)) {
    auto* field = new PriceField(box, name, QRect(corner, QSize(101, 27)),
                                 [this, keyPress](QChar& key) { (this->*keyPress)(key); });
    field->setFont(vclFont(QStringLiteral("Tahoma"), kPriceFieldFont));
    field->setText(text);
    return field;
}

// Creates the three input boxes on the same rectangle. They do not get in each other's way only
// because ShowRatioView() shows one and hides the other two.
void RatioPage::buildInputBoxes() {
    auto makeBox = [this](const QString& name, const QString& title) {
        return makeGroupBox(this, name, title, {6, 224, 121, 177});
    };

    // The low and the high calculators take one price each and are laid out alike.
    auto onePriceBox = [&](const QString& boxName, const QString& labelName, const QString& caption,
                           const QString& fieldName, void (RatioPage::*keyPress)(QChar&),
                           const QString& buttonName) {
        QGroupBox* box = makeBox(boxName, QStringLiteral("阶段价格计算"));
        QLabel* label = makeLabel(box, labelName, caption, {29, 36});
        PriceField* field =
            makePriceField(box, fieldName, {10, 62}, QStringLiteral("10.00"), keyPress);
        QPushButton* button =
            makeButton(box, buttonName, QStringLiteral("计算"), {8, 112, 104, 57});
        // The std::tie calls below unpack this tuple by position, so its order and theirs have to
        // change together.
        return std::tuple{box, label, field, button};
    };

    // The label of the low calculator has no member, hence std::ignore in its place; the high
    // calculator keeps its label in lbl27.
    std::tie(rzgrpbx2, std::ignore, rzdt1, btn4) =
        onePriceBox(QStringLiteral("rzgrpbx2"), QString(), QStringLiteral("L:低点价格"),
                    QStringLiteral("rzdt1"), &RatioPage::rzdt1KeyPress, QStringLiteral("btn4"));
    rzdt1->setToolTip(kLowPriceTip);
    // Qt shows the placeholder also while the empty field has the focus.
    rzdt1->setPlaceholderText(
        crlfLines({QStringLiteral("在这里输入市场低点"), QStringLiteral("价格，按计算按钮，"),
                   QStringLiteral("右边图中将出现各"), QStringLiteral("阻力位及支撑位价格。")}));

    std::tie(rzgrpbx4, lbl27, rzdt2, btn5) = onePriceBox(
        QStringLiteral("rzgrpbx4"), QStringLiteral("lbl27"), QStringLiteral("H:高点价格"),
        QStringLiteral("rzdt2"), &RatioPage::rzdt2KeyPress, QStringLiteral("btn5"));
    rzdt2->setToolTip(
        crlfLines({QStringLiteral("在这里输入市场高点“H”"), QStringLiteral("价格，按“计算‘按钮，"),
                   QStringLiteral("左边图中将出现各阻力及"), QStringLiteral("支撑位价格。")}));

    rzgrpbx6 = makeBox(QStringLiteral("rzgrpbx6"), QStringLiteral("波幅会吐价格计算"));
    lbl30 = makeLabel(rzgrpbx6, QStringLiteral("lbl30"), QStringLiteral("高点价格"), {29, 28});
    rzdt3 = makePriceField(rzgrpbx6, QStringLiteral("rzdt3"), {10, 46}, QStringLiteral("20.00"),
                           &RatioPage::rzdt3KeyPress);
    rzdt3->setToolTip(QStringLiteral("在这里输入市场高点价格。"));
    lbl32 = makeLabel(rzgrpbx6, QStringLiteral("lbl32"), QStringLiteral("低点价格"), {29, 84});
    rzdt4 = makePriceField(rzgrpbx6, QStringLiteral("rzdt4"), {10, 102}, QStringLiteral("10.00"),
                           &RatioPage::rzdt4KeyPress);
    rzdt4->setToolTip(kLowPriceTip);
    btn6 = makeButton(rzgrpbx6, QStringLiteral("btn6"), QStringLiteral("计算"), {8, 136, 104, 33});

    for (QPushButton* button : {btn4, btn5, btn6}) button->setToolTip(kComputeTip);
    connect(btn4, &QPushButton::clicked, this, &RatioPage::btn4Click);
    connect(btn5, &QPushButton::clicked, this, &RatioPage::btn5Click);
    connect(btn6, &QPushButton::clicked, this, &RatioPage::btn6Click);
}

// Creates one view's box, picture, title and value labels from its chart table, then stores them
// in that view's members. It must run once for each view, because the labels are appended to
// m_valueLabels and a second run would double them.
void RatioPage::buildChart(RatioView view) {
    const ratios::RatioChart& chart = ratios::ratioChart(view);
    QGroupBox* box = makeGroupBox(this, chart.boxName, QString(),
                                  {chart.left, chart.top, chart.width, chart.height});

    // The picture first, so the labels lie over it.
    // Stretched to its box, which grows with the window.
    auto* picture =
        new FigureCanvas(box, FigureCanvas::SharpSource([&chart](QSize size, qreal pixelRatio) {
                             return ratios::drawRatioChart(chart, size, pixelRatio);
                         }));
    picture->setObjectName(chart.pictureName);
    picture->setGeometry(0, 0, chart.width, chart.height);

    QLabel* title =
        makeLabel(box, chart.title.name, chart.title.text, {chart.title.left, chart.title.top});

    const QFont valueFont = vclFont(QStringLiteral("Verdana"), kVerdana8);
    std::vector<QLabel*>& values = m_valueLabels[indexOf(view)];
    // The position in chart.labels becomes the position in m_valueLabels. clearResultLabels() and
    // showLevels() address the labels by that index alone, so nothing may be skipped or reordered
    // here.
    for (const ratios::ValueLabel& entry : chart.labels) {
        QLabel* label = makeLabel(box, entry.name, QString(), {entry.left, entry.top});
        label->setFont(valueFont);
        setTextColour(label, entry.colour);
        if (entry.lime) setBackground(label, colors::clLime);
        setLabelText(label, entry.formCaption);
        values.push_back(label);
    }

    switch (view) {
        case RatioView::LowStart:
            rzgrpbx1 = box;
            img低位开始波动比率 = picture;
            lbl41 = title;
            // This tooltip alone ends with one more line break.
            picture->setToolTip(kLowStartTip + QStringLiteral("\r\n"));
            break;
        case RatioView::HighStart:
            rzgrpbx3 = box;
            img1 = picture;
            lbl42 = title;
            picture->setToolTip(kHighStartTip);
            break;
        case RatioView::Range:
            rzgrpbx5 = box;
            img2 = picture;
            lbl43 = title;
            picture->setToolTip(kRangeTip);
            break;
    }
}

// Shows the chart box and the input box of one view and hides the other two pairs. Labels and
// fields are left alone, so a calculator still has its levels when the user returns to it.
void RatioPage::ShowRatioView(RatioView view) {
    m_view = view;
    rzgrpbx1->setVisible(view == RatioView::LowStart);
    rzgrpbx2->setVisible(view == RatioView::LowStart);
    rzgrpbx3->setVisible(view == RatioView::HighStart);
    rzgrpbx4->setVisible(view == RatioView::HighStart);
    rzgrpbx5->setVisible(view == RatioView::Range);
    rzgrpbx6->setVisible(view == RatioView::Range);
}

void RatioPage::clearResultLabels() {
    for (RatioView view : {RatioView::LowStart, RatioView::HighStart, RatioView::Range}) {
        const ratios::RatioChart& chart = ratios::ratioChart(view);
        // Labels whose entry has `price` set keep their text; the others lose the caption that
        // buildChart() gave them. The index i fits both lists because they were filled in step.
        for (std::size_t i = 0; i < chart.labels.size(); ++i)
            if (!chart.labels[i].price) setLabelText(m_valueLabels[indexOf(view)][i], QString());
    }
}

namespace {

// The charts start-up recomputes: those whose prices are there.
struct Recomputed {
    // One flag for each chart, set when every field that the chart needs has text.
    bool lowStart, highStart, range;
};

// Tests only for empty texts, not for valid numbers. The texts "10", "", "20", "" select the low
// chart alone: the high price is missing, and the range has its high but not its low.
Recomputed recomputedCharts(const std::array<QString, 4>& rzdt1To4) {
    const auto& [rzdt1, rzdt2, rzdt3, rzdt4] = rzdt1To4;
    return {!rzdt1.isEmpty(), !rzdt2.isEmpty(), !rzdt3.isEmpty() && !rzdt4.isEmpty()};
}

}  // namespace

void RatioPage::recomputeFromInputs() {
    // Each chart stands alone: a stored price that does not convert is reported
    // and costs its own chart only, as its button would.
    const Recomputed charts =
        recomputedCharts({rzdt1->text(), rzdt2->text(), rzdt3->text(), rzdt4->text()});
    // The handlers are called rather than the Compute methods, so each chart runs under its own
    // guard. The range comes last, so when all three succeed it is the one m_lastComputed names.
    if (charts.lowStart) btn4Click();
    if (charts.highStart) btn5Click();
    if (charts.range) btn6Click();
}

// A dry run of recomputeFromInputs() that needs no page: it picks the charts with the same
// recomputedCharts() and calls the same ratios functions, but writes no label. The two must stay
// in step, or the answer no longer matches what the recompute shows.
bool RatioPage::recomputeReports(const std::array<QString, 4>& rzdt1To4) {
    const Recomputed charts = recomputedCharts(rzdt1To4);
    // Counts both ways a calculation can speak up: an outcome carrying a message, and an AppError
    // thrown on the way. Other exceptions pass through to the caller.
    const auto fails = [](auto&& compute) {
        try {
            return !compute().message.isEmpty();
        } catch (const AppError&) {
            return true;
        }
    };
    const auto& [rzdt1, rzdt2, rzdt3, rzdt4] = rzdt1To4;
    // Stops at the first chart that reports something. A chart whose prices are missing is never
    // calculated, so the texts "", "", "5", "" give false.
    return (charts.lowStart && fails([&] { return ratios::lowStartFromText(rzdt1); })) ||
           (charts.highStart && fails([&] { return ratios::highStartFromText(rzdt2); })) ||
           (charts.range && fails([&] { return ratios::rangeFromText(rzdt3, rzdt4); }));
}

// Writes N texts into the first N labels of the view, so buildChart() must have created at least
// that many. N follows from the outcome type of each calculator.
template <std::size_t N>
void RatioPage::showLevels(const ratios::LevelOutcome<N>& outcome, RatioView view) {
    showOutcome(this, outcome, [&](const ratios::LevelTexts<N>& texts) {
        const std::vector<QLabel*>& labels = m_valueLabels[indexOf(view)];
        for (std::size_t i = 0; i < N; ++i) setLabelText(labels[i], texts[i]);
        // Set inside the callback, so an outcome for which showOutcome() does not call it leaves
        // the copying order as it was.
        m_lastComputed = view;
    });
}

void RatioPage::ComputeLowStartLevels() {
    showLevels(ratios::lowStartFromText(rzdt1->text()), RatioView::LowStart);
}

void RatioPage::ComputeHighStartLevels() {
    showLevels(ratios::highStartFromText(rzdt2->text()), RatioView::HighStart);
}

// The high goes first and the low second, as in recomputeReports(); both are plain texts, so the
// compiler would not notice a swap.
void RatioPage::ComputeRangeLevels() {
    showLevels(ratios::rangeFromText(rzdt3->text(), rzdt4->text()), RatioView::Range);
}

// The three view buttons only change what is visible; no level is computed here.
void RatioPage::btn1Click() {
    runGuarded(this, [this] { ShowRatioView(RatioView::LowStart); });
}

void RatioPage::btn2Click() {
    runGuarded(this, [this] { ShowRatioView(RatioView::HighStart); });
}

void RatioPage::btn3Click() {
    runGuarded(this, [this] { ShowRatioView(RatioView::Range); });
}

// The compute buttons and the start-up recompute both come through these slots, so an error thrown
// by a Compute method meets the guard on either way.
void RatioPage::btn4Click() {
    runGuarded(this, [this] { ComputeLowStartLevels(); });
}

void RatioPage::btn5Click() {
    runGuarded(this, [this] { ComputeHighStartLevels(); });
}

void RatioPage::btn6Click() {
    runGuarded(this, [this] { ComputeRangeLevels(); });
}

// A key the filter refuses is replaced by a null character. The four handlers apply the same
// filter, so the price fields accept the same characters.
void RatioPage::rzdt1KeyPress(QChar& key) {
    if (!ratios::PriceKeyFilter(key)) key = QChar();
}

void RatioPage::rzdt2KeyPress(QChar& key) {
    if (!ratios::PriceKeyFilter(key)) key = QChar();
}

void RatioPage::rzdt3KeyPress(QChar& key) {
    if (!ratios::PriceKeyFilter(key)) key = QChar();
}

void RatioPage::rzdt4KeyPress(QChar& key) {
    if (!ratios::PriceKeyFilter(key)) key = QChar();
}

// The section is a function-local static, so the pointer stays valid after the return. The second
// text of each row is the name buildInputBoxes() gives the field, and startUpSpeaks() asks for the
// same names, so a rename has to reach all three places.
const SettingsSection* RatioPage::settingsRows() {
    using enum ValueForm;
    static const SettingsSection section{u"波动法则",
                                         SectionWriting::Always,
                                         {
                                             {u"L低点价格", u"rzdt1", Text, u"10", 1},
                                             {u"H高点价格", u"rzdt2", Text, u"10", 2},
                                             {u"低点价格", u"rzdt4", Text, u"10", 3},
                                             {u"高点价格", u"rzdt3", Text, u"20", 4},
                                         }};
    return &section;
}

namespace {

// The charts 行情图 draws, in the order of its list.
struct OfferedChart {
    // The view whose labels supply the lines when this offer is chosen.
    RatioView view;
    OverlayOffer offer;
};

// The position in this array is the offer's number: overlayOffers() lists the entries in this
// order and offeredLines() looks them up by index, so offer 2 is the Range chart. Moving an entry
// changes both sides together.
const std::array<OfferedChart, 3>& offeredCharts() {
    static const std::array<OfferedChart, 3> charts = {{
        {RatioView::LowStart, {QStringLiteral("波动法则·低位"), QColor(0, 90, 210)}},
        {RatioView::HighStart, {QStringLiteral("波动法则·高位"), QColor(190, 0, 170)}},
        {RatioView::Range, {QStringLiteral("波动法则·回吐"), QColor(230, 120, 0)}},
    }};
    return charts;
}

}  // namespace

std::vector<OverlayOffer> RatioPage::overlayOffers() {
    std::vector<OverlayOffer> offers;
    for (const OfferedChart& chart : offeredCharts()) offers.push_back(chart.offer);
    return offers;
}

std::vector<prices::OverlayLine> RatioPage::offeredLines(std::size_t offer) const {
    // at() throws std::out_of_range for an index of 3 or more instead of reading past the array.
    return overlayLines(offeredCharts().at(offer).view);
}

bool RatioPage::takesPivot(prices::PivotKind kind) {
    return kind != prices::PivotKind::Start;
}

QStringList RatioPage::fillPivot(const Pivot& pivot) {
    return fillPivotPrice(pivot.kind, pivot.price);
}

// The texts have to be passed in the order rzdt1 to rzdt4, because recomputedCharts() unpacks them
// by position. That puts the range's high before its low.
bool RatioPage::startUpSpeaks(const LoadedValue& loaded) {
    return recomputeReports(
        {loaded(u"rzdt1"), loaded(u"rzdt2"), loaded(u"rzdt3"), loaded(u"rzdt4")});
}
