#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <utility>
#include <vector>

#include "ui/pages/ToolPageInterface.h"

class QWidget;

// The settings file "设置.ini": the inputs of every tool page, read at start-up
// and written at close. Each page declares its section (SettingsSection): each
// key with the control it belongs to (by objectName under the window), its
// value form and the value a missing key gives. Loading and saving both walk
// the sections they are handed, so no key word is spelt twice.

// Sections in the order of loading, which is also the order a new file gets them in.
using SettingsSections = std::vector<const SettingsSection*>;

// Dates and times are written in these forms whatever the locale, the forms of
// the Chinese locale the earlier Windows program wrote them in; both are read
// with or without leading zeros.
inline constexpr QStringView kSettingsDatePattern = u"yyyy/m/d";
inline constexpr QStringView kSettingsTimePattern = u"h:nn:ss";

// "设置.ini" in the current working directory as it is now.
QString settingsFilePath();

// The control of a key under `window`, of the kind its form needs. A name that
// finds no control, finds more than one, or finds one of another kind is a
// fault of the rows: it throws std::logic_error naming the key and the control.
QWidget* settingsControl(const QWidget& window, const SettingsSection& section,
                         const SettingsKey& row);

// The keys of the pages not built yet. A page is built when it is first shown:
// until then its keys are kept as they were read, go into its controls when it
// is built (applyKeptSettings), and are written back as read at close, so a
// page never opened changes nothing in the file.
class KeptSettings {
public:
    KeptSettings() = default;
    // Keeps the keys of these sections instead of loading them.
    explicit KeptSettings(SettingsSections sections) : m_sections(std::move(sections)) {}

    // Whether the keys of `section` wait for their page.
    bool keeps(const SettingsSection& section) const;
    // The value loading puts into `control`, a kept key's stored text or its
    // default; nullopt when the control keeps its own value or is not kept.
    std::optional<QString> loadedValue(QStringView control) const;
    // Whether a kept key of `section` that is written was missing from the
    // file: what it writes then is what its control holds after start-up (a
    // picker's form date, no market chosen after the lists loaded), which only
    // the page knows, so the page is built before saving.
    bool needsPageToSave(const SettingsSection& section) const;
    // What a kept key writes: its text as read, or for a missing key of a
    // section written only once set its default; nullopt for a key not kept or
    // one that was missing (needsPageToSave).
    std::optional<QString> writtenValue(const SettingsKey& row) const;

private:
    friend QStringList loadSettings(QWidget&, const QString&, const SettingsSections&,
                                    KeptSettings&);
    friend void applyKeptSettings(QWidget&, const SettingsSection&, KeptSettings&);

    struct Kept {
        const SettingsSection* section;
        const SettingsKey* row;
        std::optional<QString> stored;  // as read; nullopt: the key was missing
    };
    SettingsSections m_sections;
    std::vector<Kept> m_rows;  // in the order of loading
};

// Puts the stored values (or the defaults of missing keys) into the controls in
// the loading order, running none of their change handlers. A value that does
// not convert leaves its control as it was and loading goes on; the conversion
// messages are returned in order, one per stored key, empty when all loaded. A
// missing or unreadable file reads as one without keys. The keys of the
// sections `kept` keeps are kept there, each checked as it would load, so its
// message comes in its place.
QStringList loadSettings(QWidget& window, const QString& path, const SettingsSections& sections,
                         KeptSettings& kept);
QStringList loadSettings(QWidget& window, const QString& path, const SettingsSections& sections);

// Puts the kept keys of `section` into the controls of its page, now built,
// as loading would have; their messages were shown when they were read.
void applyKeptSettings(QWidget& page, const SettingsSection& section, KeptSettings& kept);

// Writes every key of the sections in their saving order with one atomic
// replace of the file, keeping the lines, keys and sections it does not know,
// a line that is no valid text byte for byte. A key still kept is written as it
// was read; a section written only once set is left out while it holds nothing.
// Throws AppError "Unable to write to <path>" when the file exists but cannot
// be read, or cannot be written.
void saveSettings(const QWidget& window, const QString& path, const SettingsSections& sections,
                  const KeptSettings& kept);
