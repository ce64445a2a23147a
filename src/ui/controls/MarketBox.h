#pragma once

#include <QAction>
#include <QObject>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <optional>
#include <tuple>
#include <vector>

#include "core/markets/MarketStore.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/FieldBinding.h"

class QLabel;
class MarketBox;

// A market list as start-up read it for a box whose page is not built yet:
// kept as read until the box takes it, and written back as read at close.
class KeptMarketList {
public:
    // Reads the list file of `files` as MarketBox::loadList does, with the
    // same message over `window` for a line that is no valid text; throws the
    // same error for a list that cannot be read.
    static KeptMarketList read(const MarketStoreFiles& files, QWidget* window);

    // Writes the list back at close, where the box would have written its
    // entries: nothing when it was not read and its file exists.
    void save(const MarketStoreFiles& files) const;

private:
    friend class MarketBox;
    bool m_loaded = false;             // read, or there is no list file
    std::optional<MarketList> m_list;  // nullopt: no list file, the built-in list stands
};
class QLineEdit;
class QMenu;
class QWidget;

// One market box: its label, its combo box of market names, the add field and
// button, and the right-click menu that deletes the selected name, tied to the
// store's list file and set file. The page keeps the handlers under their own
// names (cbb4Change, btn9Click, N1Click, ...); each one calls the matching
// guarded operation here.
class MarketBox : public QObject {
    Q_OBJECT

public:
    // The names and places of the box's controls.
    struct Layout {
        QString labelName;  // "市场名称：", e.g. "lbl77"
        QPoint label;
        QString boxName;  // e.g. "cbb4"
        QRect box;
        QString addButtonName;  // "添加市场", e.g. "btn9"
        QRect addButton;
        QString addFieldName;  // e.g. "edt3"
        QRect addField;
        QString menuName;          // the right-click menu, e.g. "pm1"
        QString deleteActionName;  // its one entry "删除市场", e.g. "N1"
    };

    // Builds the controls on `parent`: the box with the built-in markets, the
    // first one's name shown and no entry selected.
    MarketBox(const MarketStoreFiles& files, const Layout& layout, QWidget* parent);

    // The set's fields, keyed by their field words, in the order they are
    // loaded, each with its step in the order of saving. Throws
    // std::invalid_argument unless the steps number the fields 1, 2, ... once
    // each: a field loaded but never saved would read a key that is never written.
    void setFields(std::vector<OrderedField> fields);

    // The controls in the order of the layout, for the page's members of their
    // names: std::tie(lbl77, cbb4, btn9, edt3, pm1, N1) = markets->controls().
    std::tuple<QLabel*, ComboBox*, QPushButton*, QLineEdit*, QMenu*, QAction*> controls() const {
        return {m_label, m_box, m_addButton, m_addField, m_menu, m_deleteAction};
    }

    // Connects picking a market, the add button and the delete entry to the
    // page's handlers of their names.
    template <typename Page>
    void connectHandlers(Page* page, void (Page::*picked)(), void (Page::*added)(),
                         void (Page::*deleted)()) {
        connect(m_box, &ComboBox::userChanged, page, picked);
        connect(m_addButton, &QPushButton::clicked, page, added);
        connect(m_deleteAction, &QAction::triggered, page, deleted);
    }

    // The handlers' bodies: loadSet, addMarket and deleteMarket with their error
    // shown in the error box over the page.
    void loadSetGuarded() const;
    void addMarketGuarded();
    void deleteMarketGuarded();

    // The position of the selected market, -1 when none is selected.
    int marketIndex() const;

    // Stores the inputs as the selected market's set.
    void saveSet() const;
    // Loads the selected market's set (defaults for missing keys) into the inputs;
    // a value that does not convert throws its error and ends the loading there.
    void loadSet() const;

    // Replaces the entries by the list file's names; the shown text stays and no
    // entry is selected. Without a list file (a first start) the entries stay,
    // and no entry is selected either. A line that is no valid text is an entry
    // all the same, shown as far as it could be decoded and written back byte
    // for byte; the error box names the file and the line.
    void loadList();
    // The same for a list read before the box was built: no message again.
    void takeList(const KeptMarketList& kept);
    // Writes the entries to the list file, unless the file exists and was not
    // read into the box: writing would replace the user's list by entries that
    // never came from it.
    void saveList() const;

    // Appends the add field's text as a new last entry, no other check, and
    // writes the list with it at once, together with the removal of any set
    // left at its position (see ::addMarket). A list or set file that cannot be
    // rewritten is reported and the entry is not added.
    void addMarket();
    // Removes the selected entry, moves the later markets' sets down with them
    // and writes the list at once, so the lists and sets on disk agree. A set
    // file or list that cannot be rewritten is reported and nothing changes.
    void deleteMarket();

private:
    bool mayWriteList() const;
    QStringList fieldWords() const;
    // The entries as list lines: a damaged line's bytes ride on its entry.
    MarketList list() const;

    QWidget* m_page = nullptr;
    MarketStoreFiles m_files;
    QLabel* m_label = nullptr;
    ComboBox* m_box = nullptr;
    QPushButton* m_addButton = nullptr;
    QLineEdit* m_addField = nullptr;
    std::vector<OrderedField> m_fields;
    TextEncoding m_listEncoding = TextEncoding::Utf8;
    bool m_listLoaded = false;  // the entries came from the list file, or there is none
    QMenu* m_menu = nullptr;
    QAction* m_deleteAction = nullptr;
};
