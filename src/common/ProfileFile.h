#pragma once

#include <QString>
#include <QStringList>

#include "common/TextFile.h"

// An INI file's lines, read and changed the way the Windows profile functions do
// it, so files of the earlier Windows program keep working: section and key names
// match without regard to case; a read value loses the blanks around it and one
// pair of surrounding quotes; a write replaces the key in place, or appends it to
// its section, or appends the section; every other line is kept.
class ProfileDocument {
public:
    // The file's lines; empty for a missing or unreadable file.
    static ProfileDocument load(const QString& path);
    // Replaces the file atomically; throws AppError "Unable to write to <path>".
    void save(const QString& path) const;

    // The value, or `defaultValue` when the section or the key is missing.
    QString value(const QString& section, const QString& key, const QString& defaultValue) const;
    bool contains(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    void removeKey(const QString& section, const QString& key);

private:
    QStringList m_lines;
    TextEncoding m_encoding = TextEncoding::Utf8;
};

// One INI file accessed one key at a time; each call opens the file anew and
// nothing is cached.
class ProfileFile {
public:
    explicit ProfileFile(const QString& path) : m_path(path) {}

    const QString& path() const { return m_path; }

    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const {
        return ProfileDocument::load(m_path).value(section, key, defaultValue);
    }

    // Throws AppError "Unable to write to <path>".
    void writeString(const QString& section, const QString& key, const QString& value) const;

private:
    QString m_path;
};
