#include "markets/MarketBox.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "common/ComboBox.h"

MarketBox::MarketBox(const MarketStoreFiles& files, const Controls& controls,
                     std::vector<Field> fields, QStringList loadOrder, QWidget* page)
    : QObject(page),
      m_files(files),
      m_controls(controls),
      m_fields(std::move(fields)),
      m_loadOrder(std::move(loadOrder)) {
    m_menu = new QMenu(page);
    m_menu->setObjectName(controls.menuName);
    m_deleteAction = m_menu->addAction(QStringLiteral("删除市场"));
    m_deleteAction->setObjectName(controls.deleteActionName);

    // The menu opens on a right click anywhere on the box, its text field included.
    for (QWidget* target : {static_cast<QWidget*>(controls.box),
                            static_cast<QWidget*>(controls.box->lineEdit())}) {
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(target, &QWidget::customContextMenuRequested, m_menu,
                [this, target](const QPoint& at) { m_menu->popup(target->mapToGlobal(at)); });
    }
}

int MarketBox::marketIndex() const { return m_controls.box->currentIndex(); }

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
    const int market = marketIndex();
    for (const QString& word : m_loadOrder) {
        const Field& f = field(word);
        f.load(sets.read(market, f.word, f.defaultValue));
    }
}

void MarketBox::loadList() {
    const auto list = readMarketList(m_files.listFile);
    if (!list) return;
    m_listEncoding = list->encoding;
    m_controls.box->replaceItems(list->names);
}

void MarketBox::saveList() const {
    QStringList names;
    for (int i = 0; i < m_controls.box->count(); ++i) names << m_controls.box->itemText(i);
    writeMarketList(m_files.listFile, {names, m_listEncoding});
}

void MarketBox::addMarket() { m_controls.box->addItem(m_controls.addField->text()); }

void MarketBox::deleteMarket() {
    const int market = marketIndex();
    if (market < 0) return;
    QStringList words;
    for (const Field& f : m_fields) words << f.word;
    MarketSets(m_files).removeMarket(market, m_controls.box->count(), words);
    m_controls.box->removeItem(market);
    m_controls.box->setTextWithoutSelection(QString());
    saveList();
}
