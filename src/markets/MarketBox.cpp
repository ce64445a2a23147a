/*
 * Builds the controls of a market box and moves values between the page's inputs and the store's
 * files. Each Field pairs a stored word with two functions, one reading a control and one setting
 * it, so saveSet and loadSet need not know the control types. setFields must come before them, as
 * without fields they do nothing. The selected position, -1 included, picks the set, so a change
 * to the order of the entries must be matched in the set file, as deleteMarket does.
 */
#include "markets/MarketBox.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

#include "common/ComboBox.h"
#include "common/DateTimePicker.h"
#include "common/DateTimeText.h"
#include "common/Widgets.h"

MarketBox::MarketBox(const MarketStoreFiles& files, const Layout& layout, QWidget* parent)
    : QObject(parent), m_files(files) {
    m_box = makeComboBox(parent, layout.boxName, builtInMarkets(), layout.box.x(), layout.box.y(),
                         layout.box.width(), layout.box.height());
    // Shows the first name while marketIndex stays -1, so inputs saved before a choice go under
    // the -1 keys.
    m_box->setTextWithoutSelection(builtInMarkets().first());
    m_box->setToolTip(QStringLiteral("在这里可以选择操作的市场及个股,\r\n删除个股（市场）：点右键-删除。"));

    m_addButton = makeButton(parent, layout.addButtonName, QStringLiteral("添加市场"),
                             layout.addButton.x(), layout.addButton.y(),
                             layout.addButton.width(), layout.addButton.height());
    m_addField = makeEdit(parent, layout.addFieldName, layout.addField.x(), layout.addField.y(),
                          layout.addField.width(), layout.addField.height());
    m_addField->setToolTip(
        QStringLiteral("添加新市场或个股：在这里输入新市场名称后单击添加市场。"));

    m_menu = new QMenu(parent);
    m_menu->setObjectName(layout.menuName);
    m_deleteAction = m_menu->addAction(QStringLiteral("删除市场"));
    m_deleteAction->setObjectName(layout.deleteActionName);

    // The menu opens on a right click anywhere on the box, its text field included.
    for (QWidget* target : {static_cast<QWidget*>(m_box), static_cast<QWidget*>(m_box->lineEdit())}) {
        // With this policy Qt emits the signal instead of opening the widget's own menu, such as
        // the text field's editing menu. The point is relative to the widget clicked, so that same
        // widget must map it.
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(target, &QWidget::customContextMenuRequested, m_menu,
                [this, target](const QPoint& at) { m_menu->popup(target->mapToGlobal(at)); });
    }
}

// The functions keep the bare control pointer, so the control must outlive the field; the same
// holds for the three field makers below.
MarketBox::Field MarketBox::textField(const QString& word, const QString& defaultValue,
                                     QLineEdit* edit) {
    return {word, defaultValue, [edit] { return edit->text(); },
            [edit](const QString& value) { edit->setText(value); }};
}

MarketBox::Field MarketBox::comboTextField(const QString& word, const QString& defaultValue,
                                          ComboBox* box) {
    return {word, defaultValue, [box] { return box->currentText(); },
            [box](const QString& value) { box->setTextWithoutSelection(value); }};
}

MarketBox::Field MarketBox::dateField(const QString& word, const QString& defaultValue,
                                     DateTimePicker* picker, DateTime (*parse)(const QString&)) {
    return {word, defaultValue,
            [picker] { return formatDateTime(u"yyyy/m/d ", picker->moment()); },
            [picker, parse](const QString& value) {
                // The text is parsed before the picker is touched, so a throw leaves it as it was.
                // A picker at 2024/1/1 09:30:00 given "2023/5/6 " moves to 2023/5/6 09:30:00.
                picker->setMoment(picker->moment().withDateOf(parse(value)));
            }};
}

MarketBox::Field MarketBox::timeField(const QString& word, const QString& defaultValue,
                                     DateTimePicker* picker) {
    return {word, defaultValue, [picker] { return formatDateTime(u"hh:mm:ss", picker->moment()); },
            [picker](const QString& value) {
                picker->setMoment(picker->moment().withTimeOf(parseTime(value)));
            }};
}

void MarketBox::setFields(std::vector<Field> fields, QStringList loadOrder) {
    m_fields = std::move(fields);
    m_loadOrder = std::move(loadOrder);
}

int MarketBox::marketIndex() const { return m_box->currentIndex(); }

// The word must belong to a field given to setFields, since the search result is used directly;
// this binds each word in the load order.
const MarketBox::Field& MarketBox::field(const QString& word) const {
    return *std::find_if(m_fields.begin(), m_fields.end(),
                         [&word](const Field& f) { return f.word == word; });
}

void MarketBox::saveSet() const {
    const MarketSets sets(m_files);
    const int market = marketIndex();
    for (const Field& f : m_fields) sets.write(market, f.word, f.valueToStore());
}

void MarketBox::loadSet() const {
    const MarketSets sets(m_files);
    // Read once, so the whole set comes from one market even if loading a control changes the
    // selection.
    const int market = marketIndex();
    for (const QString& word : m_loadOrder) {
        const Field& f = field(word);
        f.load(sets.read(market, f.word, f.defaultValue));
    }
}

void MarketBox::loadList() {
    const auto list = readMarketList(m_files.listFile);
    if (!list) return;
    // Kept for saveList, which writes the file back in the encoding it was read in.
    m_listEncoding = list->encoding;
    m_box->replaceItems(list->names);
}

void MarketBox::saveList() const {
    QStringList names;
    for (int i = 0; i < m_box->count(); ++i) names << m_box->itemText(i);
    writeMarketList(m_files.listFile, {names, m_listEncoding});
}

// Changes the box alone; the name reaches the list file with the next saveList.
void MarketBox::addMarket() { m_box->addItem(m_addField->text()); }

void MarketBox::deleteMarket() {
    const int market = marketIndex();
    if (market < 0) return;
    QStringList words;
    for (const Field& f : m_fields) words << f.word;
    // Must run while the box still holds the entry, because it needs the count before the removal.
    // With 5 markets and position 2 deleted, the sets at 3 and 4 move to 2 and 3, and 4 is
    // cleared. If it throws, the box keeps the entry.
    MarketSets(m_files).removeMarket(market, m_box->count(), words);
    m_box->removeItem(market);
    m_box->setTextWithoutSelection(QString());
    saveList();
}
