#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

#include "ui/controls/FieldBinding.h"

class QWidget;

// The settings file "设置.ini": the inputs of every tool page, read at start-up
// and written at close. One table ties each key to the control it belongs to
// (by objectName under the window), its value form and the value a missing key
// gives; loading and saving both walk it, so no key word is spelt twice.

struct SettingsKey {
    QStringView section;
    QStringView key;
    QStringView control;  // objectName of the control under the window
    ValueForm form;
    std::optional<QStringView> defaultValue;  // none: a missing key leaves the control
    // Position in the order of writing, from 1; 0: the row is only read (the
    // cycle pickers each read both the start date and the start time, but the
    // date is written from one and the time from the other). Ordered as the
    // market sets order their fields (OrderedField).
    int saveStep;
};

// Every key in the order of loading; saveStep gives the order of saving.
const std::vector<SettingsKey>& settingsKeys();

// The inputs of the page "九方图", in the section [九方图] after all the others,
// loaded and saved after settingsKeys(). The section is written only once it
// holds something: while the page's inputs are their defaults and the file has
// no such section, the file stays as the earlier program wrote it.
const std::vector<SettingsKey>& squareOfNineKeys();

// The file of bars the page "行情图" showed last, in the section [行情图] after
// [九方图], written only once a file was loaded.
const std::vector<SettingsKey>& priceChartKeys();

// Dates and times are written in these forms whatever the locale, the forms of
// the Chinese locale the earlier Windows program wrote them in; both are read
// with or without leading zeros.
inline constexpr QStringView kSettingsDatePattern = u"yyyy/m/d";
inline constexpr QStringView kSettingsTimePattern = u"h:nn:ss";

// "设置.ini" in the current working directory as it is now.
QString settingsFilePath();

// The control of a key under `window`, of the kind its form needs. A name that
// finds no control, finds more than one, or finds one of another kind is a
// fault of the table: it throws std::logic_error naming the key and the control.
QWidget* settingsControl(const QWidget& window, const SettingsKey& row);

// The keys of the pages not built yet. A page is built when it is first shown:
// until then its keys are kept as they were read, go into its controls when it
// is built (applyKeptSettings), and are written back as read at close, so a
// page never opened changes nothing in the file.
class KeptSettings {
public:
    KeptSettings() = default;
    // Keeps the keys of these sections instead of loading them.
    explicit KeptSettings(const QStringList& sections) : m_sections(sections) {}

    // Whether the keys of `section` wait for their page.
    bool keeps(QStringView section) const { return m_sections.contains(section); }
    // The value loading puts into `control`, a kept key's stored text or its
    // default; nullopt when the control keeps its own value or is not kept.
    std::optional<QString> loadedValue(QStringView control) const;
    // Whether a kept key of `section` that is written was missing from the
    // file: what it writes then is what its control holds after start-up (a
    // picker's form date, no market chosen after the lists loaded), which only
    // the page knows, so the page is built before saving.
    bool needsPageToSave(QStringView section) const;
    // What a kept key writes: its text as read, or for a missing key of a
    // section written only once set (九方图, 行情图) its default; nullopt for a
    // key not kept or one that was missing (needsPageToSave).
    std::optional<QString> writtenValue(const SettingsKey& row) const;

private:
    friend QStringList loadSettings(QWidget&, const QString&, KeptSettings&);
    friend void applyKeptSettings(QWidget&, QStringView, KeptSettings&);

    struct Kept {
        const SettingsKey* row;
        std::optional<QString> stored;  // as read; nullopt: the key was missing
    };
    QStringList m_sections;
    std::vector<Kept> m_rows;  // in the order of loading
};

// Puts the stored values (or the defaults of missing keys) into the controls in
// the loading order, running none of their change handlers. A value that does
// not convert leaves its control as it was and loading goes on; the conversion
// messages are returned in order, one per stored key, empty when all loaded. A
// missing or unreadable file reads as one without keys. The keys of the
// sections `kept` keeps are kept there, each checked as it would load, so its
// message comes in its place.
QStringList loadSettings(QWidget& window, const QString& path, KeptSettings& kept);
QStringList loadSettings(QWidget& window, const QString& path);

// Puts the kept keys of `section` into the controls of its page, now built,
// as loading would have; their messages were shown when they were read.
void applyKeptSettings(QWidget& page, QStringView section, KeptSettings& kept);

// Writes every key in the saving order with one atomic replace of the file,
// keeping the lines, keys and sections it does not know, a line that is no valid
// text byte for byte. A key still kept is written as it was read. Throws
// AppError "Unable to write to <path>" when the file exists but cannot be read,
// or cannot be written.
void saveSettings(const QWidget& window, const QString& path, const KeptSettings& kept);
