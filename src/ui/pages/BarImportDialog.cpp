/*
 * Shows the first lines of a bar file the reader could not settle and lets the user correct how
 * they are read. The constructor fills the boxes from the reader's own findings and then calls
 * showRows, which splits the bytes by the chosen separator and builds one role box above each
 * column. choice() turns the state of the boxes back into a ReadChoice. Each change of a box ends
 * in updateAcceptance, which runs the reader again with that choice to decide whether the OK
 * button is enabled.
 */
#include "ui/pages/BarImportDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPreviewLines = 20;

// The character travels as the entry's item data, as an int, and is cast back to char when
// showRows and choice() read it, so the order of the entries carries no meaning.
struct SeparatorName {
    char separator;
    const char16_t* name;
};
constexpr SeparatorName kSeparators[] = {
    {',', u"逗号"}, {';', u"分号"}, {'\t', u"制表符"}, {' ', u"空格"}};

// The roles a column can take, in the order of the boxes' entries.
enum RoleEntry { Ignored, Date, Time, Open, High, Low, Close, Volume };
// A box's index is used directly as a RoleEntry, so this list and the enum must keep the same
// order: index 3 is 开盘 and Open alike.
constexpr const char16_t* kRoleNames[] = {
    u"不用", u"日期（或日期时间）", u"时间", u"开盘", u"最高", u"最低", u"收盘", u"成交量"};

// Gives the address of the member, so showRows can read a role and choice() can write it through
// one mapping. Ignored has no member and comes back as null, which callers looping over box
// indexes must test.
int* roleSlot(prices::ColumnRoles& roles, int entry) {
    switch (entry) {
        case Date:
            return &roles.date;
        case Time:
            return &roles.time;
        case Open:
            return &roles.open;
        case High:
            return &roles.high;
        case Low:
            return &roles.low;
        case Close:
            return &roles.close;
        case Volume:
            return &roles.volume;
        default:
            return nullptr;
    }
}

}  // namespace

BarImportDialog::BarImportDialog(const QByteArray& bytes, const prices::BarFile& undecided,
                                 QWidget* parent)
    : QDialog(parent), m_bytes(bytes), m_found(undecided.found) {
    setObjectName(QStringLiteral("barImportDialog"));
    setWindowTitle(QStringLiteral("导入预览"));
    auto* column = new QVBoxLayout(this);

    doubtLabel = new QLabel(prices::loadMessage(undecided), this);
    doubtLabel->setObjectName(QStringLiteral("importDoubt"));
    doubtLabel->setWordWrap(true);
    column->addWidget(doubtLabel);

    auto* form = new QFormLayout;
    separatorBox = new QComboBox(this);
    separatorBox->setObjectName(QStringLiteral("importSeparator"));
    for (const SeparatorName& entry : kSeparators) {
        separatorBox->addItem(QString::fromUtf16(entry.name), int(entry.separator));
        // With no match the box stays at its first entry, the comma, since a combo box selects the
        // first item added to it.
        if (entry.separator == m_found.separator)
            separatorBox->setCurrentIndex(separatorBox->count() - 1);
    }
    form->addRow(QStringLiteral("分隔符："), separatorBox);

    dateOrderBox = new QComboBox(this);
    dateOrderBox->setObjectName(QStringLiteral("importDateOrder"));
    // Both readings of the file's first date that has two.
    QString sample = QStringLiteral("07/03/2023");
    QString monthFirst = QStringLiteral("2023-07-03");
    QString dayFirst = QStringLiteral("2023-03-07");
    const prices::PreviewRows rows = prices::previewRows(m_bytes, m_found.separator, kPreviewLines);
    for (const QStringList& row : rows.rows) {
        // Without a known date column the index is negative and the first column is tried instead.
        // value() gives an empty string for a row too short to have that column, where indexing
        // would be out of range.
        const QString field = row.value(std::max(m_found.columns.date, 0));
        const QString asMonthFirst = prices::dateReading(field, prices::DateOrder::MonthFirst);
        const QString asDayFirst = prices::dateReading(field, prices::DateOrder::DayFirst);
        // A field is a useful sample only when both orders give a date and the dates differ. The
        // first such row wins; if there is none, the fixed example set above stays in the
        // captions.
        if (!asMonthFirst.isEmpty() && !asDayFirst.isEmpty() && asMonthFirst != asDayFirst) {
            sample = field;
            monthFirst = asMonthFirst;
            dayFirst = asDayFirst;
            break;
        }
    }
    dateOrderBox->addItem(QStringLiteral("按文件判断"), int(prices::DateOrder::Undecided));
    dateOrderBox->addItem(QStringLiteral("月在前（%1 为 %2）").arg(sample, monthFirst),
                          int(prices::DateOrder::MonthFirst));
    dateOrderBox->addItem(QStringLiteral("日在前（%1 为 %2）").arg(sample, dayFirst),
                          int(prices::DateOrder::DayFirst));
    dateOrderBox->setCurrentIndex(dateOrderBox->findData(int(m_found.dateOrder)));
    form->addRow(QStringLiteral("日期顺序："), dateOrderBox);
    column->addLayout(form);

    previewTable = new QTableWidget(this);
    previewTable->setObjectName(QStringLiteral("importPreview"));
    previewTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->addWidget(previewTable, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("读入"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("importOk"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("importCancel"));
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    okButton = buttons->button(QDialogButtonBox::Ok);
    // Connected only now: filling the boxes already changes their current index, and showRows
    // needs the table and okButton to exist.
    connect(separatorBox, &QComboBox::currentIndexChanged, this, &BarImportDialog::showRows);
    connect(dateOrderBox, &QComboBox::currentIndexChanged, this,
            &BarImportDialog::updateAcceptance);
    resize(720, 420);
    showRows();
}

void BarImportDialog::updateAcceptance() {
    // 读入 only once the choice settles the preview's lines: accepting a
    // choice that leaves the doubt would only bring the same question back.
    okButton->setEnabled(prices::readBars(m_bytes, choice()).doubt == prices::ReadDoubt::None);
}

// Rebuilds the whole table for the chosen separator. Row 0 holds the role boxes and the file's
// lines follow from row 1, hence the extra row and the offset when the items are set.
void BarImportDialog::showRows() {
    const char separator = char(separatorBox->currentData().toInt());
    const prices::PreviewRows preview = prices::previewRows(m_bytes, separator, kPreviewLines);
    int columns = 0;
    // Rows may differ in length, so the widest one sets the number of columns.
    for (const QStringList& row : preview.rows) columns = std::max(columns, int(row.size()));
    // Keeps what was chosen for the columns still there.
    prices::ColumnRoles roles = m_found.columns;
    // Must come before the table is cleared and roleBoxes emptied, as choice() reads the old
    // boxes. On the first call there are none and the reader's findings are used.
    if (!roleBoxes.empty()) roles = choice().columns;

    previewTable->clear();
    previewTable->setColumnCount(columns);
    previewTable->setRowCount(int(preview.rows.size()) + 1);
    QStringList lineNumbers{QStringLiteral("列")};
    for (const int number : preview.lineNumbers) lineNumbers << QString::number(number);
    previewTable->setVerticalHeaderLabels(lineNumbers);
    roleBoxes.clear();
    for (int c = 0; c < columns; ++c) {
        auto* box = new QComboBox(previewTable);
        box->setObjectName(QStringLiteral("importRole%1").arg(c));
        for (const char16_t* name : kRoleNames) box->addItem(QString::fromUtf16(name));
        // Roles of columns that no longer exist find no box and are dropped. With date in column 0
        // and close in column 4, a separator that yields one column keeps only the date, and
        // switching back does not restore the close.
        for (int entry = Date; entry <= Volume; ++entry)
            if (*roleSlot(roles, entry) == c) box->setCurrentIndex(entry);
        previewTable->setCellWidget(0, c, box);
        // Connected after the initial index is set, so updateAcceptance does not run while
        // roleBoxes is only partly filled.
        connect(box, &QComboBox::currentIndexChanged, this, &BarImportDialog::updateAcceptance);
        roleBoxes.push_back(box);
    }
    for (std::size_t r = 0; r < preview.rows.size(); ++r)
        for (int c = 0; c < int(preview.rows[r].size()); ++c)
            previewTable->setItem(int(r) + 1, c, new QTableWidgetItem(preview.rows[r][c]));
    previewTable->resizeColumnsToContents();
    updateAcceptance();
}

prices::ReadChoice BarImportDialog::choice() const {
    prices::ReadChoice chosen;
    chosen.separator = char(separatorBox->currentData().toInt());
    chosen.dateOrder = prices::DateOrder(dateOrderBox->currentData().toInt());
    // A slot below 0 counts as free, so the leftmost column keeps a role chosen twice: with 收盘 on
    // columns 1 and 3, close becomes 1 and column 3 is passed over.
    for (std::size_t c = 0; c < roleBoxes.size(); ++c)
        if (int* slot = roleSlot(chosen.columns, roleBoxes[c]->currentIndex()); slot && *slot < 0)
            *slot = int(c);
    chosen.hasColumns = chosen.columns.isComplete();
    return chosen;
}
