#pragma once

#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "core/base/DateTime.h"

class DateTimePicker;
class QAbstractButton;
class QComboBox;
class QLineEdit;
class QSpinBox;

// How a control's value is kept as the text of a stored key.
enum class ValueForm {
    Text,     // a field's or combo box's text, unchanged
    Bool,     // "1" checked, "0" unchecked; any non-zero whole number reads as checked
    Index,    // the selected entry's position, -1 for none
    Integer,  // a spin field's value
    Date,     // a picker's date; the picker keeps its time of day
    Time,     // a picker's time of day; the picker keeps its date
};

// A date or time kept as text: the pattern it is written with (see
// formatDateTime) and the parser that reads it back, which throws AppError with
// the conversion message ("'%s' is not a valid date").
struct DateTimeTextForm {
    QString pattern;
    DateTime (*parse)(const QString& text) = nullptr;
};

// One stored key tied to one control: its key word, its value form and the value
// used when the key is missing. Tables of bindings are walked by both the saving
// and the loading, so each key word is spelt once. Values travel as text; where
// they are stored (a profile file, a market set) is the caller's business.
class FieldBinding {
public:
    // No default: a missing key leaves the control as it is.
    using Default = std::optional<QString>;

    static FieldBinding text(const QString& key, Default defaultValue, QLineEdit* edit);
    // The box's text; loading sets the text and leaves no entry selected.
    static FieldBinding text(const QString& key, Default defaultValue, QComboBox* box);
    // A stored "0" unchecks also a radio button of an exclusive pair.
    static FieldBinding checked(const QString& key, Default defaultValue, QAbstractButton* button);
    // A position outside the list selects no entry; a workbench box then keeps a
    // text it holds with no entry chosen and drops the text of a chosen entry.
    static FieldBinding index(const QString& key, Default defaultValue, QComboBox* box);
    // The spin field takes the value limited to its range. A workbench field
    // stores its last whole number (see SpinEdit::lastWholeNumber).
    static FieldBinding integer(const QString& key, Default defaultValue, QSpinBox* spin);
    static FieldBinding date(const QString& key, Default defaultValue, DateTimePicker* picker,
                             DateTimeTextForm form);
    static FieldBinding time(const QString& key, Default defaultValue, DateTimePicker* picker,
                             DateTimeTextForm form);

    const QString& key() const { return m_key; }
    ValueForm form() const { return m_form; }
    const Default& defaultValue() const { return m_default; }

    // The control's value as it is stored.
    QString storedValue() const { return m_read(); }

    // Puts a stored value into the control; a missing key (nullopt) puts the
    // default, or leaves the control alone when there is none. A value that does
    // not convert leaves the control as it was and its conversion message is
    // returned, so a caller may stop there or go on with the next key.
    [[nodiscard]] std::optional<QString> load(const std::optional<QString>& stored) const;

private:
    FieldBinding(const QString& key, ValueForm form, Default defaultValue,
                 std::function<QString()> read, std::function<void(const QString&)> apply);

    QString m_key;
    ValueForm m_form = ValueForm::Text;
    Default m_default;
    std::function<QString()> m_read;
    // Throws AppError for a value it cannot take.
    std::function<void(const QString&)> m_apply;
};

// One row of a table of stored keys. A table lists its rows in the order of
// loading; each row's saveStep places it in the order of saving (1, 2, ...), and
// 0 marks a key that is only loaded. The settings table orders its rows the
// same way (SettingsKey).
struct OrderedField {
    FieldBinding binding;
    int saveStep = 0;
};

// The rows of a table that are saved, in the order of saving.
template <typename Row>
std::vector<const Row*> inSavingOrder(const std::vector<Row>& table) {
    std::vector<const Row*> saved;
    for (const Row& row : table)
        if (row.saveStep > 0) saved.push_back(&row);
    std::ranges::stable_sort(saved, {}, &Row::saveStep);
    return saved;
}

// The stored text of a key, nullopt when the key is missing.
using ReadStoredValue = std::function<std::optional<QString>(const QString& key)>;
using WriteStoredValue = std::function<void(const QString& key, const QString& value)>;

// Writes the value of every saved row, in the order of saving.
void saveFields(const std::vector<OrderedField>& table, const WriteStoredValue& write);

// Loads the rows in the order of loading and stops at the first value that does
// not convert, throwing its conversion error (AppError): the keys before it stay
// applied, the later ones are not loaded.
void loadFieldsUntilError(const std::vector<OrderedField>& table, const ReadStoredValue& read);
