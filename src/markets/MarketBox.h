#pragma once

#include <QObject>
#include <QRect>
#include <QStringList>
#include <functional>
#include <vector>

#include "markets/MarketStore.h"

class ComboBox;
class DateTime;
class DateTimePicker;
class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

// One market box: its combo box of market names, the add field and button, and
// the right-click menu that deletes the selected name, tied to the store's list
// file and set file. The page keeps the handlers (cbb4Change, btn9Click,
// N1Click, ...) and calls these operations from them.
class MarketBox : public QObject {
    Q_OBJECT

public:
    // A field of the store's sets: its word, its default, and how its value
    // travels between the page's control and the set file.
    struct Field {
        QString word;
        QString defaultValue;
        std::function<QString()> valueToStore;
        // Puts a read value into the control; throws for a value it cannot take,
        // which ends the loading there.
        std::function<void(const QString&)> load;
    };

    // A field kept as an edit field's text, as typed.
    static Field textField(const QString& word, const QString& defaultValue, QLineEdit* edit);
    // A field kept as a combo box's text.
    static Field comboTextField(const QString& word, const QString& defaultValue, ComboBox* box);
    // A picker's date, stored as "yyyy/m/d "; `parse` reads the stored text back,
    // and the picker keeps its time of day.
    static Field dateField(const QString& word, const QString& defaultValue,
                           DateTimePicker* picker, DateTime (*parse)(const QString&));
    // A picker's time of day, stored as "hh:mm:ss"; the picker keeps its date.
    static Field timeField(const QString& word, const QString& defaultValue,
                           DateTimePicker* picker);

    // The names and places of the box's controls.
    struct Layout {
        QString boxName;           // e.g. "cbb4"
        QRect box;
        QString addButtonName;     // "添加市场", e.g. "btn9"
        QRect addButton;
        QString addFieldName;      // e.g. "edt3"
        QRect addField;
        QString menuName;          // the right-click menu, e.g. "pm1"
        QString deleteActionName;  // its one entry "删除市场", e.g. "N1"
    };

    // Builds the controls on `parent`: the box with the built-in markets, the
    // first one's name shown and no entry selected.
    MarketBox(const MarketStoreFiles& files, const Layout& layout, QWidget* parent);

    // The set's fields, in the order they are saved; `loadOrder` lists their
    // words in the order they are loaded.
    void setFields(std::vector<Field> fields, QStringList loadOrder);

    ComboBox* box() const { return m_box; }
    QPushButton* addButton() const { return m_addButton; }
    QLineEdit* addField() const { return m_addField; }
    QMenu* menu() const { return m_menu; }
    QAction* deleteAction() const { return m_deleteAction; }

    // The position of the selected market, -1 when none is selected.
    int marketIndex() const;

    // Stores the inputs as the selected market's set.
    void saveSet() const;
    // Loads the selected market's set (defaults for missing keys) into the inputs.
    void loadSet() const;

    // Replaces the entries by the list file's names; the shown text stays and no
    // entry is selected. Without a list file (a first start) the entries stay.
    void loadList();
    void saveList() const;

    // Appends the add field's text as a new last entry; no other check or change.
    void addMarket();
    // Removes the selected entry, moves the later markets' sets down with them
    // and writes the list at once, so the lists and sets on disk agree.
    void deleteMarket();

private:
    const Field& field(const QString& word) const;

    MarketStoreFiles m_files;
    ComboBox* m_box = nullptr;
    QPushButton* m_addButton = nullptr;
    QLineEdit* m_addField = nullptr;
    std::vector<Field> m_fields;
    QStringList m_loadOrder;
    TextEncoding m_listEncoding = TextEncoding::Utf8;
    QMenu* m_menu = nullptr;
    QAction* m_deleteAction = nullptr;
};
