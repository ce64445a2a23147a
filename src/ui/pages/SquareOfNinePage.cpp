/*
 * Turns a pivot price or a number of days into levels lying whole angle steps away, shown as two
 * tables and a small wheel. The constructor builds the controls; a click on a compute button first
 * looks for empty fields, then hands the inputs to the square-of-nine functions, stores the
 * resulting table and shows it. The stored tables m_levels and m_moments feed copying and export,
 * and m_levels also the overlay lines, so these give the last calculation and not what the fields
 * hold now. The angle and step fields of the price box serve both calculations.
 */
#include "ui/pages/SquareOfNinePage.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

#include "core/base/Colors.h"
#include "core/squareofnine/SquareOfNine.h"
#include "core/squareofnine/SquareOfNineTable.h"
#include "ui/canvas/ChartScaler.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/FigureExport.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/ErrorBox.h"
#include "ui/controls/OutcomeBox.h"
#include "ui/controls/ResultActions.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/Widgets.h"

namespace {

// The text of the chosen entry, not its index, goes to the calculation and is the form the
// settings use, so a changed wording here changes what both receive.
const QStringList kAngleSteps = {
    QStringLiteral("11.25°"), QStringLiteral("22.5°"), QStringLiteral("30°"),
    QStringLiteral("45°"),    QStringLiteral("60°"),   QStringLiteral("90°"),
    QStringLiteral("120°"),   QStringLiteral("180°"),  QStringLiteral("360°")};
// Counts from zero, so 3 is the fourth entry; it has to move when entries are inserted before it.
constexpr int kDefaultAngleStep = 3;  // 45°
// The canvas, the empty frame and the computed wheel share this size. drawWheel paints the wheel's
// coordinates unscaled, so a canvas of another size would no longer fit them.
constexpr QSize kWheelSize(180, 184);
// Eight rows take 8 × 19 = 152 of the price table's 192 pixels, which leaves 40 for the header and
// the frame.
constexpr int kRowHeight = 19;

// The formula of this text, worked for P = 100, 45° and k = 1: √100 = 10 and 45/180 = 0.25, so the
// resistance is 10.25² = 105.0625 and the support 9.75² = 95.0625. A full turn of 360° adds 2 to
// the root and gives 12² = 144.
const QString kPriceTip = crlfLines({
    QStringLiteral("使用方法："),
    QStringLiteral("1：输入一个重要的高点或低点价格作为基点；"),
    QStringLiteral("2：选择或输入每一步转动的角度，输入步数和结果的小数位数；"),
    QStringLiteral("3：阻力位为 (√P + k×角度/180)²，支撑位为 (√P − k×角度/180)²。"),
    QStringLiteral("背景知识："),
    QStringLiteral("   在江恩四方形上，一个数的平方根每增加2，就向外转一圈（360°）。"),
});

// For N = 90, 45° and k = 1 the formula gives (9.4868 + 0.25)² ≈ 94.81 days and (9.4868 − 0.25)² ≈
// 85.32 days.
const QString kTimeTip = crlfLines({
    QStringLiteral("使用方法："),
    QStringLiteral("1：选择重要顶部或底部出现的时间作为基点；"),
    QStringLiteral("2：输入天数N（也可以把基点价格当作天数），"),
    QStringLiteral("   按价格框中的角度和步数，把N转成 (√N ± k×角度/180)² 天；"),
    QStringLiteral("3：勾选“向前推算”时，同时列出基点之前的时间。"),
});

// Shows a table's texts; the cells are for reading and copying, not for typing.
void showTable(QTableWidget* view, const CsvTable& table) {
    // clear() drops the items and header texts but keeps the old dimensions, so both counts are
    // set anew. The column count has to come before the header labels, which only go into columns
    // that exist.
    view->clear();
    view->setColumnCount(int(table.header.size()));
    view->setRowCount(int(table.rows.size()));
    view->setHorizontalHeaderLabels(table.header);
    // The table takes ownership of each item and deletes it at the next clear(). The inner loop
    // follows the row's own length, so a shorter row leaves its last cells without an item.
    for (int row = 0; row < table.rows.size(); ++row)
        for (int column = 0; column < table.rows[row].size(); ++column)
            view->setItem(row, column, new QTableWidgetItem(table.rows[row][column]));
    // Comes last because the widths are taken from the texts now in the cells and headers.
    view->resizeColumnsToContents();
}

// The parent owns the table. The object name matters beyond lookup: buildResultActions derives the
// names of the table's actions from it.
QTableWidget* makeTable(QWidget* parent, const QString& name, const QRect& place) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(name);
    table->setGeometry(place);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    // One line of text a row, so the eight steps of the default fit without scrolling.
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    return table;
}

// The wheel's circle, its rays every 45 degrees and a spoke to each level;
// the dots are the canvas's labels, which carry the tooltips.
QImage drawWheel(const SquareOfNineWheel& wheel, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it is filled before anything is painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painted from back to front: dashed rays, circle, then spokes, so a spoke that falls on a ray
    // covers it.
    painter.setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
    for (const QLineF& ray : wheel.rays) painter.drawLine(ray);
    painter.setPen(QPen(Qt::black, 1));
    // No brush is set, so the ellipse is an outline and the rays inside it stay visible.
    painter.drawEllipse(wheel.centre, wheel.radius, wheel.radius);
    painter.setPen(QPen(Qt::gray, 1));
    for (const QLineF& spoke : wheel.spokes) painter.drawLine(spoke);
    return image;
}

// Captions share the left edge at 8 while the fields start at 58. The callers pass a top 4 pixels
// below that of the field, for example 24 beside a field at 20, to line up the texts.
QLabel* makeCaption(QWidget* box, const QString& text, int top) {
    return makeLabel(box, QString(), text, {8, top});
}

// The first empty field of `fields` is named ("请输入基点价格"): an empty field
// is something not yet typed, not a number refused. True when all are filled.
bool fieldsFilled(QWidget* page, const QList<QPair<QString, const QWidget*>>& fields) {
    for (const auto& [name, field] : fields) {
        // The text is trimmed first, so a field holding only blanks counts as empty.
        if (!shownInput(field).trimmed().isEmpty()) continue;
        showMessage(page, QStringLiteral("请输入") + name);
        return false;
    }
    return true;
}

// Gives one line such as "基点价格：100"; blanks typed around the value are dropped.
QString inputText(const QString& name, const QString& value) {
    return name + QStringLiteral("：") + value.trimmed();
}

// The table with the focus, or the price table when neither has it.
bool hasFocusWithin(const QWidget* widget) {
    // focusWidget() is null while no widget of the program has the focus. isAncestorOf() does not
    // count the widget itself, hence the separate comparison.
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == widget || widget->isAncestorOf(focus));
}

}  // namespace

// buildResultActions uses both tables at once, so it has to follow buildTables.
SquareOfNinePage::SquareOfNinePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rztbsht九方图"));
    setBackground(this, colors::clMoneyGreen);
    buildPriceBox();
    buildTimeBox();
    buildTables();
    buildWheel();
    buildResultActions();
    buildFigureActions();
}

void SquareOfNinePage::buildPriceBox() {
    sqPriceBox =
        makeGroupBox(this, QStringLiteral("sqPriceBox"), QStringLiteral("价格"), {6, 4, 150, 196});
    sqPriceBox->setToolTip(kPriceTip);
    makeCaption(sqPriceBox, QStringLiteral("基点价格"), 24);
    sqPrice = makeEdit(sqPriceBox, QStringLiteral("sqPrice"), {58, 20, 86, 23});
    // The start values of the fields repeat the defaults in settingsRows(): 100, 45°, 8 steps and
    // 2 decimals. A change to one belongs in the other too.
    sqPrice->setText(QStringLiteral("100"));
    makeCaption(sqPriceBox, QStringLiteral("角度"), 54);
    sqAngle = makeComboBox(sqPriceBox, QStringLiteral("sqAngle"), kAngleSteps, {58, 50, 86, 23});
    sqAngle->setCurrentIndex(kDefaultAngleStep);
    makeCaption(sqPriceBox, QStringLiteral("步数"), 84);
    // The numbers are lowest, highest and start value. Steps begin at 1, whereas the decimals
    // below may be 0 for whole prices.
    sqSteps = makeSpinEdit(sqPriceBox, QStringLiteral("sqSteps"), 1, kSquareOfNineMaxSteps, 8,
                           {58, 80, 86, 23});
    makeCaption(sqPriceBox, QStringLiteral("小数位数"), 114);
    sqDecimals = makeSpinEdit(sqPriceBox, QStringLiteral("sqDecimals"), 0, kSquareOfNineMaxDecimals,
                              2, {58, 110, 86, 23});
    sqCompute = makeButton(sqPriceBox, QStringLiteral("sqCompute"), QStringLiteral("计算价位"),
                           {8, 146, 134, 40});
    connect(sqCompute, &QPushButton::clicked, this, &SquareOfNinePage::sqComputeClick);
}

void SquareOfNinePage::buildTimeBox() {
    sqTimeBox =
        makeGroupBox(this, QStringLiteral("sqTimeBox"), QStringLiteral("时间"), {6, 206, 150, 230});
    sqTimeBox->setToolTip(kTimeTip);
    makeCaption(sqTimeBox, QStringLiteral("基点日期"), 24);
    // Both pickers hold a full moment, but the calculation takes only the day from this one and
    // only the time of day from the next.
    sqPivotDate =
        makeDateTimePicker(sqTimeBox, QStringLiteral("sqPivotDate"), DateTimePicker::Shows::Date,
                           {58, 20, 86, 23}, DateTime::fromParts(2017, 3, 21));
    makeCaption(sqTimeBox, QStringLiteral("基点时间"), 54);
    sqPivotTime =
        makeDateTimePicker(sqTimeBox, QStringLiteral("sqPivotTime"), DateTimePicker::Shows::Time,
                           {58, 50, 86, 23}, DateTime::fromParts(2017, 3, 21));
    makeCaption(sqTimeBox, QStringLiteral("天数"), 84);
    sqDays = makeEdit(sqTimeBox, QStringLiteral("sqDays"), {58, 80, 86, 23});
    sqDays->setText(QStringLiteral("90"));
    sqBackward = makeCheckBox(sqTimeBox, QStringLiteral("sqBackward"), QStringLiteral("向前推算"),
                              {8, 112, 80, 17});
    sqTimeCompute = makeButton(sqTimeBox, QStringLiteral("sqTimeCompute"),
                               QStringLiteral("计算时间"), {8, 140, 134, 40});
    connect(sqTimeCompute, &QPushButton::clicked, this, &SquareOfNinePage::sqTimeComputeClick);
}

void SquareOfNinePage::buildTables() {
    sqPriceTable = makeTable(this, QStringLiteral("sqPriceTable"), {162, 8, 295, 192});
    sqTimeTable = makeTable(this, QStringLiteral("sqTimeTable"), {162, 210, 483, 200});
    // Stays empty until a time calculation puts its endMessage here.
    sqTimeEnd = makeLabel(this, QStringLiteral("sqTimeEnd"), QString(), {162, 416});
    setTextColour(sqTimeEnd, colors::clRed);
}

void SquareOfNinePage::buildWheel() {
    sqWheelBox = makeGroupBox(this, QStringLiteral("sqWheelBox"), QString(), {461, 4, 184, 196});
    // Gives the canvas a wheel without levels to paint until the first calculation replaces it.
    m_wheel = squareOfNineWheelFrame(kWheelSize);
    // The lambda reads m_wheel when the canvas asks for a picture, so a new m_wheel shows only
    // after redraw().
    sqWheel = new FigureCanvas(sqWheelBox, [this](QSize size) { return drawWheel(m_wheel, size); });
    sqWheel->setObjectName(QStringLiteral("sqWheel"));
    sqWheel->setGeometry(QRect(QPoint(2, 8), kWheelSize));
    sqWheel->setToolTip(
        QStringLiteral("九方图：基点（黑）、阻力位（红）、支撑位（蓝）各在其角度的射线上"));
}

void SquareOfNinePage::buildFigureActions() {
    addFigureActions(
        this, QStringLiteral("九方图"), [this] { return sqWheelBox; },
        [this] {
            // The legend is put together when the lambda is called, from the field texts of that
            // moment.
            return legendNow(QStringLiteral("九方图"), {{QStringLiteral("基点价格"), sqPrice},
                                                        {QStringLiteral("角度"), sqAngle},
                                                        {QStringLiteral("步数"), sqSteps}});
        });
}

void SquareOfNinePage::buildResultActions() {
    // Each table has its own menu; the page's actions (and Ctrl+Shift+C) take
    // the table with the focus, the price table otherwise.
    const auto tableMenu = [](QTableWidget* view, const QString& fileStem, auto table) {
        const ResultActions own = addResultActions(view, fileStem, table);
        // The page's shortcut serves both tables: a second one would be ambiguous.
        own.copy->setShortcut({});
        // removeAction() only detaches the action from the view and does not delete it, so it can
        // still be named below.
        view->removeAction(own.copy);
        // Gives names such as "sqPriceTableCopyAction", which keep the actions of the two tables
        // apart.
        own.copy->setObjectName(view->objectName() + QStringLiteral("CopyAction"));
        own.exportCsv->setObjectName(view->objectName() + QStringLiteral("ExportCsvAction"));
    };
    // The lambdas copy the member when called, so an action gets the newest table, or an empty
    // optional before the first calculation.
    tableMenu(sqPriceTable, QStringLiteral("九方图价位"), [this] { return m_levels; });
    tableMenu(sqTimeTable, QStringLiteral("九方图时间"), [this] { return m_moments; });
    // The focus is asked for when the table is requested, not when the action is set up.
    addResultActions(this, QStringLiteral("九方图"),
                     [this] { return hasFocusWithin(sqTimeTable) ? m_moments : m_levels; });
}

// On a page smaller than the designed size the negative differences become zero, so the controls
// keep their designed places and are cut off rather than squeezed.
void SquareOfNinePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The tables take what the page has beyond its designed size: both grow
    // in width, and they share the extra height, the time box moving down with
    // its table; the wheel keeps its size beside the price table.
    const QSize grown = (size() - kDesignedPageSize).expandedTo(QSize(0, 0));
    // With 100 more in width and 51 in height, lower is 25: the price table becomes 395 × 217, and
    // the time table starts at 235 with a height of 200 + 51 − 25 = 226. The odd pixel goes to the
    // time table, which ends at 461, still 6 above the label at 467.
    const int lower = grown.height() / 2;
    sqPriceTable->setGeometry(162, 8, 295 + grown.width(), 192 + lower);
    sqWheelBox->move(461 + grown.width(), 4);
    sqTimeBox->move(6, 206 + lower);
    sqTimeTable->setGeometry(162, 210 + lower, 483 + grown.width(), 200 + grown.height() - lower);
    sqTimeEnd->move(162, 416 + grown.height());
}

std::vector<prices::OverlayLine> SquareOfNinePage::overlayLines() const {
    // Without a calculation there is no table to read, and an empty list is the answer.
    if (!m_levels) return {};
    // Columns: k, angle, resistance, distance, percent, support, distance, percent.
    std::vector<prices::OverlayLine> lines =
        prices::priceLines(*m_levels, 1, 2, QStringLiteral("阻力 "));
    // Columns count from zero: both calls take the angle from column 1, the first its prices from
    // column 2 and this one from column 5. A column added to the level table shifts these numbers.
    for (prices::OverlayLine& line : prices::priceLines(*m_levels, 1, 5, QStringLiteral("支撑 ")))
        lines.push_back(std::move(line));
    return lines;
}

QStringList SquareOfNinePage::fillPivotPrice(const QString& price) {
    // Table, wheel and overlay lines keep the former calculation until sqCompute is clicked.
    sqPrice->setText(price);
    return {QStringLiteral("九方图：基点价格 = %1").arg(price)};
}

QStringList SquareOfNinePage::fillPivotStart(const DateTime& moment) {
    // Both pickers get the whole moment; setting one alone would join the new day to an old time
    // of day, or the reverse.
    sqPivotDate->setMoment(moment);
    sqPivotTime->setMoment(moment);
    return {
        QStringLiteral("九方图：基点时间 = %1").arg(formatDateTime(u"yyyy-mm-dd hh:nn", moment))};
}

void SquareOfNinePage::sqComputeClick() {
    // Checked ahead of the calculation, so an empty field ends the click and the former results
    // stay.
    if (!fieldsFilled(this, {{QStringLiteral("基点价格"), sqPrice},
                             {QStringLiteral("角度"), sqAngle},
                             {QStringLiteral("步数"), sqSteps},
                             {QStringLiteral("小数位数"), sqDecimals}}))
        return;
    runGuarded(this, [this] {
        // Price and angle go over as text, which leaves reading and refusing them to the
        // calculation.
        const SquareOfNineLevels outcome =
            squareOfNineLevels(sqPrice->text(), sqAngle->currentText(), sqSteps->checkedValue(),
                               sqDecimals->checkedValue());
        showOutcome(this, outcome, [this](const std::vector<SquareOfNineLevelRow>& rows) {
            // Has to be assigned before showTable dereferences it. The input lines go in with the
            // rows, so the table carries the values it was computed from, even after the fields
            // change.
            m_levels = squareOfNineLevelTable(
                rows, {inputText(QStringLiteral("基点价格"), sqPrice->text()),
                       inputText(QStringLiteral("角度"), sqAngle->currentText()),
                       inputText(QStringLiteral("步数"), sqSteps->text())});
            showTable(sqPriceTable, *m_levels);
            // The pivot read again is the one the levels were computed from.
            m_wheel = squareOfNineWheel(*readFixedDecimal(sqPrice->text()), rows, kWheelSize);
            sqWheel->redraw();
            // The picture holds only circle, rays and spokes; the dots come from these labels, so
            // both calls are needed.
            sqWheel->setLabels(m_wheel.marks);
        });
    });
}

void SquareOfNinePage::sqTimeComputeClick() {
    // The price and the decimals are not asked for, as the time calculation does not use them.
    if (!fieldsFilled(this, {{QStringLiteral("天数"), sqDays},
                             {QStringLiteral("角度"), sqAngle},
                             {QStringLiteral("步数"), sqSteps}}))
        return;
    runGuarded(this, [this] {
        // The pivot is the date picker's day at the time picker's time of day.
        const DateTime pivot = sqPivotDate->moment().withTimeOf(sqPivotTime->moment());
        // Read once, so the moments and the table built from them agree on the direction.
        const bool backward = sqBackward->isChecked();
        const auto outcome = squareOfNineMoments(pivot, sqDays->text(), sqAngle->currentText(),
                                                 sqSteps->checkedValue(), backward);
        // Captures pivot and backward by reference, so the callback has to run before this block
        // ends.
        showOutcome(this, outcome, [&](const SquareOfNineMoments& moments) {
            m_moments = squareOfNineMomentTable(
                moments.rows, backward,
                {inputText(QStringLiteral("基点日期"), formatDateTime(u"yyyy-mm-dd hh:nn", pivot)),
                 inputText(QStringLiteral("天数"), sqDays->text()),
                 inputText(QStringLiteral("角度"), sqAngle->currentText()),
                 inputText(QStringLiteral("步数"), sqSteps->text())});
            showTable(sqTimeTable, *m_moments);
            // Set after each calculation that gets here, so the message of an earlier one does not
            // linger.
            setLabelText(sqTimeEnd, moments.endMessage);
        });
    });
}

// The second entry of each row is the object name given to the control in the build functions; a
// renamed control needs its row changed as well.
const SettingsSection* SquareOfNinePage::settingsRows() {
    using enum ValueForm;
    // Written only once set: the earlier program had no such page.
    static const SettingsSection section{u"九方图",
                                         SectionWriting::OnceSet,
                                         {
                                             {u"基点价格", u"sqPrice", Text, u"100", 1},
                                             {u"角度", u"sqAngle", Text, u"45°", 2},
                                             {u"步数", u"sqSteps", Integer, u"8", 3},
                                             {u"小数位数", u"sqDecimals", Integer, u"2", 4},
                                             {u"基点日期", u"sqPivotDate", Date, u"2017/3/21", 5},
                                             {u"基点时间", u"sqPivotTime", Time, u"0:00:00", 6},
                                             {u"天数", u"sqDays", Text, u"90", 7},
                                             {u"向前推算", u"sqBackward", Bool, u"0", 8},
                                         }};
    // The section is a local static, so the pointer stays valid after the return.
    return &section;
}

std::vector<OverlayOffer> SquareOfNinePage::overlayOffers() {
    // With a single offer there is nothing to choose, and offeredLines() ignores its index.
    return {{QStringLiteral("九方图"), QColor(150, 110, 0)}};
}

QStringList SquareOfNinePage::fillPivot(const Pivot& pivot) {
    // A pivot of any kind other than Start is taken as a price.
    return pivot.kind == prices::PivotKind::Start ? fillPivotStart(pivot.moment)
                                                  : fillPivotPrice(pivot.price);
}
