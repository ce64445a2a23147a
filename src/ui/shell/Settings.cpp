#include "ui/shell/Settings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QSet>
#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>
#include <stdexcept>

#include "core/base/AppError.h"
#include "core/base/DateTimeText.h"
#include "core/base/NumberText.h"
#include "core/files/ProfileFile.h"
#include "ui/controls/DateTimePicker.h"

QString settingsFilePath() {
    return QDir::current().filePath(QStringLiteral("设置.ini"));
}

namespace {

// A key with the section it is in.
struct Key {
    const SettingsSection* section;
    const SettingsKey* row;
};

[[noreturn]] void rowFault(Key key, const char* what) {
    throw std::logic_error(
        QStringLiteral("settings key [%1] %2: control \"%3\" %4")
            .arg(key.section->name, key.row->key, key.row->control, QLatin1String(what))
            .toStdString());
}

template <typename Control>
Control* as(QWidget* widget, Key key, const char* kind) {
    auto* control = qobject_cast<Control*>(widget);
    if (!control) rowFault(key, kind);
    return control;
}

FieldBinding bindingFor(QWidget* control, Key key) {
    const SettingsKey& row = *key.row;
    const QString word = row.key.toString();
    const FieldBinding::Default defaultValue =
        row.defaultValue ? FieldBinding::Default(row.defaultValue->toString()) : std::nullopt;
    const DateTimeTextForm dateForm{kSettingsDatePattern.toString(), parseDate};
    const DateTimeTextForm timeForm{kSettingsTimePattern.toString(), parseTime};
    switch (row.form) {
        case ValueForm::Text:
            if (auto* box = qobject_cast<QComboBox*>(control))
                return FieldBinding::text(word, defaultValue, box);
            return FieldBinding::text(word, defaultValue,
                                      as<QLineEdit>(control, key, "is no edit field"));
        case ValueForm::Bool:
            return FieldBinding::checked(word, defaultValue,
                                         as<QAbstractButton>(control, key, "is no button"));
        case ValueForm::Index:
            return FieldBinding::index(word, defaultValue,
                                       as<QComboBox>(control, key, "is no combo box"));
        case ValueForm::Integer:
            return FieldBinding::integer(word, defaultValue,
                                         as<QSpinBox>(control, key, "is no spin field"));
        case ValueForm::Date:
            return FieldBinding::date(word, defaultValue,
                                      as<DateTimePicker>(control, key, "is no picker"), dateForm);
        case ValueForm::Time:
            return FieldBinding::time(word, defaultValue,
                                      as<DateTimePicker>(control, key, "is no picker"), timeForm);
    }
    rowFault(key, "has an unknown value form");
}

// The sections' controls under a window by name, found in one walk of its
// children: a search of its whole tree per key walked over a thousand objects
// for each of the keys.
class SettingsControls {
public:
    SettingsControls(const QWidget& window, const SettingsSections& sections) {
        QSet<QString> names;
        for (const SettingsSection* section : sections)
            for (const SettingsKey& row : section->keys) names.insert(row.control.toString());
        for (QWidget* child : window.findChildren<QWidget*>()) {
            const QString name = child->objectName();
            if (names.contains(name)) m_byName[name].append(child);
        }
    }

    // The key's control, checked for its kind; a fault of the rows throws.
    QWidget* control(Key key) const {
        const QList<QWidget*> found = m_byName.value(key.row->control.toString());
        if (found.isEmpty()) rowFault(key, "is not on the window");
        if (found.size() > 1) rowFault(key, "is on the window more than once");
        bindingFor(found.front(), key);  // checks the control's kind
        return found.front();
    }

private:
    QHash<QString, QList<QWidget*>> m_byName;
};

}  // namespace

QWidget* settingsControl(const QWidget& window, const SettingsSection& section,
                         const SettingsKey& row) {
    return SettingsControls(window, {&section}).control({&section, &row});
}

bool KeptSettings::keeps(const SettingsSection& section) const {
    return std::ranges::find(m_sections, &section) != m_sections.end();
}

std::optional<QString> KeptSettings::loadedValue(QStringView control) const {
    for (const Kept& kept : m_rows)
        if (kept.row->control == control) {
            if (kept.stored) return kept.stored;
            if (kept.row->defaultValue) return kept.row->defaultValue->toString();
            return std::nullopt;
        }
    return std::nullopt;
}

// A section written only once set has an untouched control holding its
// default, so a missing key writes its default without its page being built.
bool KeptSettings::needsPageToSave(const SettingsSection& section) const {
    if (section.writing == SectionWriting::OnceSet) return false;
    return std::ranges::any_of(m_rows, [&section](const Kept& kept) {
        return kept.section == &section && kept.row->saveStep > 0 && !kept.stored;
    });
}

std::optional<QString> KeptSettings::writtenValue(const SettingsKey& row) const {
    for (const Kept& kept : m_rows) {
        if (kept.row != &row) continue;
        if (!kept.stored && kept.section->writing == SectionWriting::OnceSet && row.defaultValue)
            return row.defaultValue->toString();
        return kept.stored;
    }
    return std::nullopt;
}

namespace {

// The message a kept value will give when its page loads it: the conversion
// its binding makes, without a control.
std::optional<QString> conversionError(const SettingsKey& row, const QString& value) {
    try {
        switch (row.form) {
            case ValueForm::Index:
            case ValueForm::Integer:
                parseInteger(value);
                break;
            case ValueForm::Date:
                parseDate(value);
                break;
            case ValueForm::Time:
                parseTime(value);
                break;
            case ValueForm::Text:
            case ValueForm::Bool:  // no whole number reads as the default
                break;
        }
    } catch (const AppError& error) {
        return error.message();
    }
    return std::nullopt;
}

struct Loading {
    Key key;
    QWidget* control;  // null: the key is kept for its page
    std::optional<QString> stored;
};

// Puts the values into their controls in order; a kept key is only checked.
// Returns the conversion message of each row (nullopt where it loaded).
std::vector<std::optional<QString>> loadInOrder(const std::vector<Loading>& rows) {
    // Every control is found before any changes, so a fault of the rows never
    // leaves the pages half loaded.
    std::vector<FieldBinding> bindings;
    for (const Loading& entry : rows)
        if (entry.control) bindings.push_back(bindingFor(entry.control, entry.key));
    // Loading runs no handler: checking a radio also unchecks its partner, so
    // every control of the rows is quiet until all are loaded.
    // One blocker per control: a second one would restore "blocked" at the end.
    std::vector<QWidget*> distinct;
    for (const Loading& entry : rows)
        if (entry.control && std::ranges::find(distinct, entry.control) == distinct.end())
            distinct.push_back(entry.control);
    std::vector<QSignalBlocker> quiet;
    quiet.reserve(distinct.size());
    for (QWidget* control : distinct) quiet.emplace_back(control);

    std::vector<std::optional<QString>> errors;
    auto binding = bindings.begin();
    for (const Loading& entry : rows) {
        if (entry.control) {
            errors.push_back((binding++)->load(entry.stored));
        } else {
            const SettingsKey& row = *entry.key.row;
            std::optional<QString> value = entry.stored;
            if (!value && row.defaultValue) value = row.defaultValue->toString();
            errors.push_back(value ? conversionError(row, *value) : std::nullopt);
        }
    }
    return errors;
}

}  // namespace

QStringList loadSettings(QWidget& window, const QString& path, const SettingsSections& sections,
                         KeptSettings& kept) {
    const SettingsControls found(window, sections);
    const ProfileDocument document = ProfileDocument::load(path);
    std::vector<Loading> rows;
    for (const SettingsSection* section : sections) {
        for (const SettingsKey& row : section->keys) {
            std::optional<QString> stored =
                document.find(section->name.toString(), row.key.toString());
            if (kept.keeps(*section)) {
                rows.push_back({{section, &row}, nullptr, stored});
                kept.m_rows.push_back({section, &row, std::move(stored)});
            } else {
                rows.push_back(
                    {{section, &row}, found.control({section, &row}), std::move(stored)});
            }
        }
    }
    const std::vector<std::optional<QString>> errors = loadInOrder(rows);

    QStringList messages;
    QSet<QString> failedKeys;  // a key read into two pickers is reported once
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!errors[i]) continue;
        const Key key = rows[i].key;
        const QString entry = key.section->name.toString() + u'/' + key.row->key.toString();
        if (!failedKeys.contains(entry)) messages << *errors[i];
        failedKeys << entry;
    }
    return messages;
}

QStringList loadSettings(QWidget& window, const QString& path, const SettingsSections& sections) {
    KeptSettings none;
    return loadSettings(window, path, sections, none);
}

void applyKeptSettings(QWidget& page, const SettingsSection& section, KeptSettings& kept) {
    if (!kept.keeps(section)) return;
    const SettingsControls found(page, {&section});
    std::vector<Loading> rows;
    for (const KeptSettings::Kept& entry : kept.m_rows)
        if (entry.section == &section) {
            const Key key{entry.section, entry.row};
            rows.push_back({key, found.control(key), entry.stored});
        }
    // Their messages came at start-up, when they were read.
    loadInOrder(rows);
    std::erase_if(kept.m_rows, [&section](const auto& entry) { return entry.section == &section; });
    std::erase(kept.m_sections, &section);
}

namespace {

struct Written {
    const SettingsKey* row;
    QString value;
};

std::vector<Written> valuesToWrite(const SettingsControls& found, const KeptSettings& kept,
                                   const SettingsSection& section) {
    std::vector<Written> written;
    for (const SettingsKey* row : inSavingOrder(section.keys)) {
        if (!kept.keeps(section)) {
            const Key key{&section, row};
            written.push_back({row, bindingFor(found.control(key), key).storedValue()});
        } else if (const std::optional<QString> value = kept.writtenValue(*row)) {
            written.push_back({row, *value});
        } else {
            rowFault({&section, row}, "is on a page not built, which alone knows its value");
        }
    }
    return written;
}

// Whether a section belongs in the file: it is there already (so a return to
// the defaults is kept too) or one of its values is no default.
bool holdsSomething(const ProfileDocument& document, const SettingsSection& section,
                    const std::vector<Written>& written) {
    return std::ranges::any_of(written, [&](const Written& entry) {
        return document.contains(section.name.toString(), entry.row->key.toString()) ||
               !entry.row->defaultValue || entry.value != *entry.row->defaultValue;
    });
}

}  // namespace

void saveSettings(const QWidget& window, const QString& path, const SettingsSections& sections,
                  const KeptSettings& kept) {
    // Every value is known before the file changes: a fault of the rows
    // leaves the file as it was.
    const SettingsControls found(window, sections);
    std::vector<std::vector<Written>> values;
    for (const SettingsSection* section : sections)
        values.push_back(valuesToWrite(found, kept, *section));

    // The program's keys are replaced; every other line stays, a damaged one
    // byte for byte, so nothing the user had is lost and nothing changed is dropped.
    ProfileDocument::rewrite(path, [&](ProfileDocument& document) {
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const SettingsSection& section = *sections[i];
            if (section.writing == SectionWriting::OnceSet &&
                !holdsSomething(document, section, values[i]))
                continue;
            for (const Written& entry : values[i])
                document.setValue(section.name.toString(), entry.row->key.toString(), entry.value);
        }
    });
}
