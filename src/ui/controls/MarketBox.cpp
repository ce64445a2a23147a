/*
 * Keeps a combo box of names in step with a list file and a file of field values, where an entry's
 * position in the box picks its set. The list comes in through KeptMarketList::read and takeList,
 * in one go or in two steps, and takeList is what marks it as loaded. mayWriteList relies on that
 * mark, so saving, adding and deleting depend on how the load went. setFields has to run before
 * sets are saved or loaded, since both go through m_fields.
 */
#include "ui/controls/MarketBox.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <stdexcept>

#include "core/base/AppError.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/ErrorBox.h"
#include "ui/controls/Widgets.h"

namespace {

// The item data that carries the bytes of an entry read from a damaged line.
constexpr int kDamagedRole = Qt::UserRole + 1;

}  // namespace

MarketBox::MarketBox(const MarketStoreFiles& files, const Layout& layout, QWidget* parent)
    : QObject(parent), m_page(parent), m_files(files) {
    m_label = makeLabel(parent, layout.labelName, QStringLiteral("市场名称："), layout.label);
    m_box = makeComboBox(parent, layout.boxName, builtInMarkets(), layout.box);
    m_box->setTextWithoutSelection(builtInMarkets().first());
    m_box->setToolTip(
        QStringLiteral("在这里可以选择操作的市场及个股,\r\n删除个股（市场）：点右键-删除。"));

    m_addButton =
        makeButton(parent, layout.addButtonName, QStringLiteral("添加市场"), layout.addButton);
    m_addField = makeEdit(parent, layout.addFieldName, layout.addField);
    m_addField->setToolTip(
        QStringLiteral("添加新市场或个股：在这里输入新市场名称后单击添加市场。"));

    m_menu = new QMenu(parent);
    m_menu->setObjectName(layout.menuName);
    m_deleteAction = m_menu->addAction(QStringLiteral("删除市场"));
    m_deleteAction->setObjectName(layout.deleteActionName);

    // The menu opens on a right click anywhere on the box, its text field included.
    for (QWidget* target :
         {static_cast<QWidget*>(m_box), static_cast<QWidget*>(m_box->lineEdit())}) {
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position arrives in the coordinates of the widget that was clicked, so each
        // connection maps it through its own target.
        connect(target, &QWidget::customContextMenuRequested, m_menu,
                [this, target](const QPoint& at) { m_menu->popup(target->mapToGlobal(at)); });
    }
}

void MarketBox::setFields(std::vector<OrderedField> fields) {
    const std::vector<const OrderedField*> saved = inSavingOrder(fields);
    for (const OrderedField& field : fields)
        if (field.saveStep <= 0)
            throw std::invalid_argument("a market-set field is loaded but never saved: " +
                                        field.binding.key().toStdString());
    // In saving order the field at index i must carry step i + 1: steps 1, 2, 4 fail at i = 2, and
    // a doubled 1, 1, 2 fails at i = 1.
    for (std::size_t i = 0; i < saved.size(); ++i)
        if (saved[i]->saveStep != int(i) + 1)
            throw std::invalid_argument("the market-set fields are not saved in steps 1, 2, ...");
    // Reached only when both checks pass, so a refused list leaves the earlier fields in place.
    m_fields = std::move(fields);
}

int MarketBox::marketIndex() const {
    return m_box->currentIndex();
}

void MarketBox::saveSet() const {
    MarketSetValues values;
    saveFields(m_fields, [&](const QString& word, const QString& value) {
        values.append({word, value});
    });
    // The values are gathered before this call, so an error thrown while a field is read leaves
    // the set file as it was.
    MarketSets(m_files).write(marketIndex(), values);
}

void MarketBox::loadSet() const {
    const MarketSet set = MarketSets(m_files).read(marketIndex());
    loadFieldsUntilError(m_fields, [&](const QString& word) { return set.find(word); });
}

KeptMarketList KeptMarketList::read(const MarketStoreFiles& files, QWidget* window) {
    KeptMarketList kept;
    kept.m_list = readMarketList(files.listFile);
    kept.m_loaded = true;
    // Reported here, not thrown: the lists after this one still load.
    if (kept.m_list && kept.m_list->badLine > 0)
        showErrorBox(window, undecodableTextMessage(files.listFile, kept.m_list->badLine));
    return kept;
}

void KeptMarketList::save(const MarketStoreFiles& files) const {
    if (!m_loaded && QFileInfo::exists(files.listFile)) return;
    if (m_list) {
        writeMarketList(files.listFile, *m_list);
        return;
    }
    // No list file was there at the reading, so the built-in names are written out as UTF-8 and
    // the next start finds a list.
    MarketList builtIn{{}, TextEncoding::Utf8, 0};
    for (const QString& name : builtInMarkets()) builtIn.lines << TextLine(name);
    writeMarketList(files.listFile, builtIn);
}

void MarketBox::loadList() {
    takeList(KeptMarketList::read(m_files, m_box->window()));
}

void MarketBox::takeList(const KeptMarketList& kept) {
    // Returning before m_listLoaded is set keeps mayWriteList false for as long as the list file
    // exists.
    if (!kept.m_loaded) return;
    m_listLoaded = true;
    if (!kept.m_list) {
        // A first start: the built-in list is the list, and as after every
        // start no entry is selected (the settings may have selected one).
        m_box->setTextWithoutSelection(m_box->currentText());
        return;
    }
    const MarketList& list = *kept.m_list;
    // Kept so that list() hands the entries back in the encoding they were read in.
    m_listEncoding = list.encoding;
    QStringList names;
    for (const TextLine& name : list.lines) names << name.text;
    m_box->replaceItems(names);
    // The names were gathered line by line, so entry i belongs to line i. As item data the raw
    // bytes stay with their entry when another one is deleted.
    for (int i = 0; i < m_box->count(); ++i)
        if (list.lines[i].isDamaged()) m_box->setItemData(i, list.lines[i].damaged, kDamagedRole);
}

bool MarketBox::mayWriteList() const {
    return m_listLoaded || !QFileInfo::exists(m_files.listFile);
}

void MarketBox::saveList() const {
    if (mayWriteList()) writeMarketList(m_files.listFile, list());
}

MarketList MarketBox::list() const {
    MarketList entries{{}, m_listEncoding, 0};
    for (int i = 0; i < m_box->count(); ++i) {
        // An entry without this data gives an empty array and is written from its text.
        const QByteArray damaged = m_box->itemData(i, kDamagedRole).toByteArray();
        entries.lines << (damaged.isEmpty() ? TextLine(m_box->itemText(i))
                                            : TextLine::damagedLine(damaged, m_box->itemText(i)));
    }
    return entries;
}

QStringList MarketBox::fieldWords() const {
    QStringList words;
    for (const OrderedField* f : inSavingOrder(m_fields)) words << f->binding.key();
    return words;
}

void MarketBox::addMarket() {
    // The list and its sets change together, so the new market never finds a
    // set left at its position by a crash; a list that was not loaded is not
    // written over.
    if (mayWriteList()) ::addMarket(m_files, list(), TextLine(m_addField->text()), fieldWords());
    // Comes after the store call, which needs list() without the new name; if that call throws,
    // nothing is appended. When the list may not be written, the entry is added to the box alone.
    m_box->appendItem(m_addField->text());
}

void MarketBox::deleteMarket() {
    const int market = marketIndex();
    if (market < 0) return;
    if (!mayWriteList())
        throw AppError(QStringLiteral("Cannot create file \"%1\". The list was not loaded")
                           .arg(m_files.listFile));
    // Both files change first; should either fail, the box keeps the market.
    removeMarket(m_files, market, list(), fieldWords());
    // The store was given the position together with the list that still held this entry, so the
    // box must not drop it earlier.
    m_box->removeItem(market);
    // With nothing selected marketIndex() gives -1, so a second delete returns at once instead of
    // taking the market that moved into this position.
    m_box->setTextWithoutSelection(QString());
}

void MarketBox::loadSetGuarded() const {
    runGuarded(m_page, [this] { loadSet(); });
}

void MarketBox::addMarketGuarded() {
    runGuarded(m_page, [this] { addMarket(); });
}

void MarketBox::deleteMarketGuarded() {
    runGuarded(m_page, [this] { deleteMarket(); });
}
