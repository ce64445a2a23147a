/*
 * Ties stored text to controls through two closures per binding: one reads the control, the other
 * converts a text and puts it in. The factories differ in that pair, so saving and loading walk a
 * table without knowing the control types. A conversion error leaves the closure as AppError,
 * load() returns its message, and the table loader throws it again. The closures hold plain
 * pointers, so the controls must outlive their use.
 */
#include "ui/controls/FieldBinding.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "core/base/AppError.h"
#include "core/base/NumberText.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/SpinEdit.h"

namespace {

// A radio button of an exclusive group refuses to uncheck itself; a stored
// "unchecked" is applied all the same, as to a check box.
void setChecked(QAbstractButton* button, bool checked) {
    // Qt ignores setChecked(false) on the checked button of an auto-exclusive group, so
    // exclusivity is lifted for that one call and restored at once. The group may be left with no
    // button checked.
    if (!checked && button->isChecked() && button->autoExclusive()) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
        return;
    }
    button->setChecked(checked);
}

}  // namespace

FieldBinding::FieldBinding(const QString& key, ValueForm form, Default defaultValue,
                           std::function<QString()> read, std::function<void(const QString&)> apply)
    : m_key(key),
      m_form(form),
      m_default(std::move(defaultValue)),
      m_read(std::move(read)),
      m_apply(std::move(apply)) {}

FieldBinding FieldBinding::text(const QString& key, Default defaultValue, QLineEdit* edit) {
    return {key, ValueForm::Text, std::move(defaultValue), [edit] { return edit->text(); },
            [edit](const QString& value) { edit->setText(value); }};
}

FieldBinding FieldBinding::text(const QString& key, Default defaultValue, QComboBox* box) {
    return {key, ValueForm::Text, std::move(defaultValue), [box] { return box->currentText(); },
            [box](const QString& value) {
                // The workbench box is tested first because it is editable too, and setEditText
                // alone would leave its old entry selected. A fixed list changes only if an entry
                // matches the text.
                if (auto* workbenchBox = qobject_cast<ComboBox*>(box))
                    workbenchBox->setTextWithoutSelection(value);
                else if (box->isEditable())
                    box->setEditText(value);
                else
                    box->setCurrentText(value);
            }};
}

FieldBinding FieldBinding::checked(const QString& key, Default defaultValue,
                                   QAbstractButton* button) {
    // Copied before the move: a braced list is evaluated left to right, so the closure would
    // otherwise capture a moved-from default.
    const Default fallback = defaultValue;
    return {key, ValueForm::Bool, std::move(defaultValue),
            [button] { return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
            [button, fallback](const QString& value) {
                // Like the profile functions' boolean read: text that is no whole
                // number reads as the default, not as an error.
                try {
                    setChecked(button, parseInteger(value) != 0);
                } catch (const AppError&) {
                    // With default "1" a stored "abc" checks the button; with no default it stays
                    // as it is. A default that is no whole number throws on to load().
                    if (fallback) setChecked(button, parseInteger(*fallback) != 0);
                }
            }};
}

FieldBinding FieldBinding::index(const QString& key, Default defaultValue, QComboBox* box) {
    return {key, ValueForm::Index, std::move(defaultValue),
            [box] { return QString::number(box->currentIndex()); },
            [box](const QString& value) {
                const int index = parseInteger(value);
                // With three entries, 0 to 2 select one, while -1 and 3 leave none selected.
                // Parsing comes first, so a text that does not convert changes nothing.
                if (index >= 0 && index < box->count())
                    box->setCurrentIndex(index);
                else if (auto* workbenchBox = qobject_cast<ComboBox*>(box))
                    // An entry's text goes with its selection, so the box
                    // never shows an entry it has not chosen; a text it holds
                    // with no entry chosen (loaded as text before) stays.
                    workbenchBox->setTextWithoutSelection(
                        box->currentIndex() >= 0 ? QString() : box->currentText());
                else
                    box->setCurrentIndex(-1);
            }};
}

FieldBinding FieldBinding::integer(const QString& key, Default defaultValue, QSpinBox* spin) {
    return {key, ValueForm::Integer, std::move(defaultValue),
            [spin] {
                // The key holds a whole number, so a workbench field whose text
                // is none keeps the last whole number it held.
                const auto* field = qobject_cast<const SpinEdit*>(spin);
                return QString::number(field ? field->lastWholeNumber() : spin->value());
            },
            [spin](const QString& value) { spin->setValue(parseInteger(value)); }};
}

FieldBinding FieldBinding::date(const QString& key, Default defaultValue, DateTimePicker* picker,
                                DateTimeTextForm form) {
    return {key, ValueForm::Date, std::move(defaultValue),
            [picker, form] { return formatDateTime(form.pattern, picker->moment()); },
            [picker, form](const QString& value) {
                // One picker can serve a date key and a time key, since each replaces its own half
                // of the moment.
                picker->setMoment(picker->moment().withDateOf(form.parse(value)));
            }};
}

FieldBinding FieldBinding::time(const QString& key, Default defaultValue, DateTimePicker* picker,
                                DateTimeTextForm form) {
    return {key, ValueForm::Time, std::move(defaultValue),
            [picker, form] { return formatDateTime(form.pattern, picker->moment()); },
            [picker, form](const QString& value) {
                picker->setMoment(picker->moment().withTimeOf(form.parse(value)));
            }};
}

std::optional<QString> FieldBinding::load(const std::optional<QString>& stored) const {
    // A stored empty text counts as present and goes to the conversion; the default replaces a
    // missing key alone.
    const std::optional<QString>& value = stored ? stored : m_default;
    if (!value) return std::nullopt;
    try {
        m_apply(*value);
    } catch (const AppError& error) {
        return error.message();
    }
    return std::nullopt;
}

void saveFields(const std::vector<OrderedField>& table, const WriteStoredValue& write) {
    // Steps 2, 0, 1 write the third row, then the first, and skip the second; equal steps keep
    // table order.
    for (const OrderedField* row : inSavingOrder(table))
        write(row->binding.key(), row->binding.storedValue());
}

void loadFieldsUntilError(const std::vector<OrderedField>& table, const ReadStoredValue& read) {
    // Each key is read just before it is applied, so after a bad second value the third is not
    // even read.
    for (const OrderedField& row : table)
        if (const auto error = row.binding.load(read(row.binding.key()))) throw AppError(*error);
}
