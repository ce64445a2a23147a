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
#include <array>
#include <stdexcept>

#include "core/base/AppError.h"
#include "core/base/DateTimeText.h"
#include "core/base/NumberText.h"
#include "core/files/ProfileFile.h"
#include "ui/controls/DateTimePicker.h"

const std::vector<SettingsKey>& settingsKeys() {
    using enum ValueForm;
    constexpr std::nullopt_t none = std::nullopt;
    // Rows in the order of loading. A combo box gets its text before its index,
    // which then puts the chosen entry's text in; of a radio pair stored both
    // checked, the one loaded last wins.
    static const std::vector<SettingsKey> rows = {
        {u"波动法则", u"L低点价格", u"rzdt1", Text, u"10", 1},
        {u"波动法则", u"H高点价格", u"rzdt2", Text, u"10", 2},
        {u"波动法则", u"低点价格", u"rzdt4", Text, u"10", 3},
        {u"波动法则", u"高点价格", u"rzdt3", Text, u"20", 4},

        {u"周期理论", u"循环单位_Checked", u"rb1", Bool, u"1", 5},
        {u"周期理论", u"循环单位", u"cbb1", Text, u"4分钟", 6},
        {u"周期理论", u"循环周期_Checked", u"rb2", Bool, u"0", 10},
        {u"周期理论", u"循环周期", u"cbb3", Text, u"1", 11},
        {u"周期理论", u"受制于", u"cbb2", Text, u"无", 12},
        {u"周期理论", u"循环单位index", u"cbb1", Index, u"0", 7},
        {u"周期理论", u"循环周期index", u"cbb3", Index, u"0", 8},
        {u"周期理论", u"受制于index", u"cbb2", Index, u"0", 9},
        {u"周期理论", u"起始日期", u"rzdtmpckr1", Date, none, 13},
        {u"周期理论", u"起始时间", u"rzdtmpckr1", Time, u"0:00:00", 0},
        {u"周期理论", u"起始日期", u"rzdtmpckr2", Date, none, 0},
        {u"周期理论", u"起始时间", u"rzdtmpckr2", Time, u"0:00:00", 14},

        {u"江恩四方形", u"市场名称", u"cbb4", Index, u"0", 15},
        {u"江恩四方形", u"斐波那契_checked", u"chk1", Bool, u"0", 16},

        {u"江恩六角形", u"time起始时间", u"rzdtmpckr5", Time, u"0:00:00", 22},
        {u"江恩六角形", u"time起始日期", u"rzdtmpckr4", Date, none, 21},
        {u"江恩六角形", u"time单位", u"cbb9", Index, u"0", 20},
        {u"江恩六角形", u"time周期", u"cbb8", Index, u"0", 19},
        {u"江恩六角形", u"time循环数", u"se2", Integer, u"1", 18},
        {u"江恩六角形", u"六角形绘制循环数", u"se1", Integer, u"8", 17},
        {u"江恩六角形", u"循环单位_Checked", u"rb3", Bool, u"1", 23},
        {u"江恩六角形", u"循环周期_Checked", u"rb4", Bool, u"0", 24},
        {u"江恩六角形", u"time-price循环数", u"se3", Integer, u"8", 25},
        {u"江恩六角形", u"time-price起始点位", u"se4", Integer, u"0", 26},

        {u"江恩轮中轮", u"循环数", u"se6", Integer, u"8", 27},
        {u"江恩轮中轮", u"起始点位", u"se7", Integer, u"0", 28},

        {u"矩阵", u"单位", u"cbb10", Text, u"天", 29},
        {u"矩阵", u"起始日期", u"rzdtmpckr8", Date, none, 30},
        {u"矩阵", u"循环数", u"se5", Integer, u"5", 31},
        {u"矩阵", u"起始点位", u"se8", Integer, u"1", 32},
        {u"矩阵", u"步长", u"se10", Integer, u"1", 34},
        {u"矩阵", u"时间间隔", u"se9", Integer, u"1", 35},
        {u"矩阵", u"字体大小", u"se112", Integer, u"6", 33},
    };
    return rows;
}

const std::vector<SettingsKey>& squareOfNineKeys() {
    using enum ValueForm;
    static const std::vector<SettingsKey> rows = {
        {u"九方图", u"基点价格", u"sqPrice", Text, u"100", 1},
        {u"九方图", u"角度", u"sqAngle", Text, u"45°", 2},
        {u"九方图", u"步数", u"sqSteps", Integer, u"8", 3},
        {u"九方图", u"小数位数", u"sqDecimals", Integer, u"2", 4},
        {u"九方图", u"基点日期", u"sqPivotDate", Date, u"2017/3/21", 5},
        {u"九方图", u"基点时间", u"sqPivotTime", Time, u"0:00:00", 6},
        {u"九方图", u"天数", u"sqDays", Text, u"90", 7},
        {u"九方图", u"向前推算", u"sqBackward", Bool, u"0", 8},
    };
    return rows;
}

const std::vector<SettingsKey>& priceChartKeys() {
    static const std::vector<SettingsKey> rows = {
        {u"行情图", u"文件", u"pricesFile", ValueForm::Text, u"", 1},
    };
    return rows;
}

namespace {

// The tables in the order of loading and of their sections in a new file.
const std::vector<const std::vector<SettingsKey>*>& settingsTables() {
    static const std::vector<const std::vector<SettingsKey>*> tables = {
        &settingsKeys(), &squareOfNineKeys(), &priceChartKeys()};
    return tables;
}

}  // namespace

QString settingsFilePath() {
    return QDir::current().filePath(QStringLiteral("设置.ini"));
}

namespace {

[[noreturn]] void tableFault(const SettingsKey& row, const char* what) {
    throw std::logic_error(QStringLiteral("settings key [%1] %2: control \"%3\" %4")
                               .arg(row.section, row.key, row.control, QLatin1String(what))
                               .toStdString());
}

template <typename Control>
Control* as(QWidget* widget, const SettingsKey& row, const char* kind) {
    auto* control = qobject_cast<Control*>(widget);
    if (!control) tableFault(row, kind);
    return control;
}

FieldBinding bindingFor(QWidget* control, const SettingsKey& row) {
    const QString key = row.key.toString();
    const FieldBinding::Default defaultValue =
        row.defaultValue ? FieldBinding::Default(row.defaultValue->toString()) : std::nullopt;
    const DateTimeTextForm dateForm{kSettingsDatePattern.toString(), parseDate};
    const DateTimeTextForm timeForm{kSettingsTimePattern.toString(), parseTime};
    switch (row.form) {
        case ValueForm::Text:
            if (auto* box = qobject_cast<QComboBox*>(control))
                return FieldBinding::text(key, defaultValue, box);
            return FieldBinding::text(key, defaultValue,
                                      as<QLineEdit>(control, row, "is no edit field"));
        case ValueForm::Bool:
            return FieldBinding::checked(key, defaultValue,
                                         as<QAbstractButton>(control, row, "is no button"));
        case ValueForm::Index:
            return FieldBinding::index(key, defaultValue,
                                       as<QComboBox>(control, row, "is no combo box"));
        case ValueForm::Integer:
            return FieldBinding::integer(key, defaultValue,
                                         as<QSpinBox>(control, row, "is no spin field"));
        case ValueForm::Date:
            return FieldBinding::date(key, defaultValue,
                                      as<DateTimePicker>(control, row, "is no picker"), dateForm);
        case ValueForm::Time:
            return FieldBinding::time(key, defaultValue,
                                      as<DateTimePicker>(control, row, "is no picker"), timeForm);
    }
    tableFault(row, "has an unknown value form");
}

// The table's controls under a window by name, found in one walk of its
// children: a search of its whole tree per key walked over a thousand objects
// for each of the keys.
class SettingsControls {
public:
    explicit SettingsControls(const QWidget& window) {
        QSet<QString> names;
        for (const auto* table : settingsTables())
            for (const SettingsKey& row : *table) names.insert(row.control.toString());
        for (QWidget* child : window.findChildren<QWidget*>()) {
            const QString name = child->objectName();
            if (names.contains(name)) m_byName[name].append(child);
        }
    }

    // The row's control, checked for its kind; a fault of the table throws.
    QWidget* control(const SettingsKey& row) const {
        const QList<QWidget*> found = m_byName.value(row.control.toString());
        if (found.isEmpty()) tableFault(row, "is not on the window");
        if (found.size() > 1) tableFault(row, "is on the window more than once");
        bindingFor(found.front(), row);  // checks the control's kind
        return found.front();
    }

private:
    QHash<QString, QList<QWidget*>> m_byName;
};

}  // namespace

QWidget* settingsControl(const QWidget& window, const SettingsKey& row) {
    return SettingsControls(window).control(row);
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

namespace {

// Keys of the sections written only once one of their values is no default
// (九方图, 行情图): an untouched control holds its default, so a missing key
// writes its default without its page being built.
bool defaultStandsIn(const SettingsKey& row) {
    return std::ranges::any_of(std::array{&squareOfNineKeys(), &priceChartKeys()},
                               [&row](const std::vector<SettingsKey>* table) {
                                   return &row >= table->data() &&
                                          &row < table->data() + table->size();
                               });
}

}  // namespace

bool KeptSettings::needsPageToSave(QStringView section) const {
    return std::ranges::any_of(m_rows, [section](const Kept& kept) {
        return kept.row->section == section && kept.row->saveStep > 0 && !kept.stored &&
               !defaultStandsIn(*kept.row);
    });
}

std::optional<QString> KeptSettings::writtenValue(const SettingsKey& row) const {
    for (const Kept& kept : m_rows) {
        if (kept.row != &row) continue;
        if (!kept.stored && defaultStandsIn(row) && row.defaultValue)
            return row.defaultValue->toString();
        return kept.stored;
    }
    return std::nullopt;
}

namespace {

// Every key of both tables, in the order of loading.
std::vector<const SettingsKey*> rowsInLoadingOrder() {
    std::vector<const SettingsKey*> rows;
    for (const auto* table : settingsTables())
        for (const SettingsKey& row : *table) rows.push_back(&row);
    return rows;
}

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
    const SettingsKey* row;
    QWidget* control;  // null: the key is kept for its page
    std::optional<QString> stored;
};

// Puts the values into their controls in order; a kept key is only checked.
// Returns the conversion message of each row (nullopt where it loaded).
std::vector<std::optional<QString>> loadInOrder(const std::vector<Loading>& rows) {
    // Every control is found before any changes, so a fault of the table never
    // leaves the pages half loaded.
    std::vector<FieldBinding> bindings;
    for (const Loading& entry : rows)
        if (entry.control) bindings.push_back(bindingFor(entry.control, *entry.row));
    // Loading runs no handler: checking a radio also unchecks its partner, so
    // every control of the table is quiet until all are loaded.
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
            std::optional<QString> value = entry.stored;
            if (!value && entry.row->defaultValue) value = entry.row->defaultValue->toString();
            errors.push_back(value ? conversionError(*entry.row, *value) : std::nullopt);
        }
    }
    return errors;
}

}  // namespace

QStringList loadSettings(QWidget& window, const QString& path, KeptSettings& kept) {
    const SettingsControls found(window);
    const ProfileDocument document = ProfileDocument::load(path);
    std::vector<Loading> rows;
    for (const SettingsKey* row : rowsInLoadingOrder()) {
        std::optional<QString> stored = document.find(row->section.toString(), row->key.toString());
        if (kept.keeps(row->section)) {
            rows.push_back({row, nullptr, stored});
            kept.m_rows.push_back({row, std::move(stored)});
        } else {
            rows.push_back({row, found.control(*row), std::move(stored)});
        }
    }
    const std::vector<std::optional<QString>> errors = loadInOrder(rows);

    QStringList messages;
    QSet<QString> failedKeys;  // a key read into two pickers is reported once
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!errors[i]) continue;
        const QString entry = rows[i].row->section.toString() + u'/' + rows[i].row->key.toString();
        if (!failedKeys.contains(entry)) messages << *errors[i];
        failedKeys << entry;
    }
    return messages;
}

QStringList loadSettings(QWidget& window, const QString& path) {
    KeptSettings none;
    return loadSettings(window, path, none);
}

void applyKeptSettings(QWidget& page, QStringView section, KeptSettings& kept) {
    if (!kept.keeps(section)) return;
    const SettingsControls found(page);
    std::vector<Loading> rows;
    for (const KeptSettings::Kept& entry : kept.m_rows)
        if (entry.row->section == section)
            rows.push_back({entry.row, found.control(*entry.row), entry.stored});
    // Their messages came at start-up, when they were read.
    loadInOrder(rows);
    std::erase_if(kept.m_rows,
                  [section](const auto& entry) { return entry.row->section == section; });
    kept.m_sections.removeAll(section.toString());
}

namespace {

struct Written {
    const SettingsKey* row;
    QString value;
};

std::vector<Written> valuesToWrite(const SettingsControls& found, const KeptSettings& kept,
                                   const std::vector<SettingsKey>& table) {
    std::vector<Written> written;
    for (const SettingsKey* row : inSavingOrder(table)) {
        if (!kept.keeps(row->section)) {
            written.push_back({row, bindingFor(found.control(*row), *row).storedValue()});
        } else if (const std::optional<QString> value = kept.writtenValue(*row)) {
            written.push_back({row, *value});
        } else {
            tableFault(*row, "is on a page not built, which alone knows its value");
        }
    }
    return written;
}

// Whether the section of these keys belongs in the file: it is there already
// (so a return to the defaults is kept too) or one of its values is no default.
bool holdsSomething(const ProfileDocument& document, const std::vector<Written>& written) {
    return std::ranges::any_of(written, [&](const Written& entry) {
        return document.contains(entry.row->section.toString(), entry.row->key.toString()) ||
               !entry.row->defaultValue || entry.value != *entry.row->defaultValue;
    });
}

}  // namespace

void saveSettings(const QWidget& window, const QString& path, const KeptSettings& kept) {
    const SettingsControls found(window);
    const std::vector<Written> pages = valuesToWrite(found, kept, settingsKeys());
    const std::vector<Written> squareOfNine = valuesToWrite(found, kept, squareOfNineKeys());
    const std::vector<Written> priceChart = valuesToWrite(found, kept, priceChartKeys());

    // The program's keys are replaced; every other line stays, a damaged one
    // byte for byte, so nothing the user had is lost and nothing changed is dropped.
    ProfileDocument::rewrite(path, [&](ProfileDocument& document) {
        const auto write = [&document](const std::vector<Written>& written) {
            for (const Written& entry : written)
                document.setValue(entry.row->section.toString(), entry.row->key.toString(),
                                  entry.value);
        };
        write(pages);
        if (holdsSomething(document, squareOfNine)) write(squareOfNine);
        if (holdsSomething(document, priceChart)) write(priceChart);
    });
}
