#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "common/TextFile.h"

// An INI file's lines, read and changed the way the Windows profile functions do
// it, so files of the earlier Windows program keep working: section and key names
// match without regard to case; a read value loses the blanks around it and one
// pair of surrounding quotes; a write replaces the key in place, or appends it to
// its section, or appends the section; every other line is kept. A section name,
// key or value is written on one line: its line breaks become blanks, so no value
// can cut itself short or inject a line of its own.
class ProfileDocument {
public:
    // The file's lines; empty for a missing or unreadable file.
    static ProfileDocument load(const QString& path);
    // The file's lines for a change that rewrites the file: empty for a missing
    // file; throws AppError for a file that cannot be read, or that holds a line
    // that could not be decoded (writing it back would lose that line).
    static ProfileDocument loadForRewrite(const QString& path);
    // Replaces the file atomically; throws AppError "Unable to write to <path>".
    void save(const QString& path) const;

    // The value, or `defaultValue` when the section or the key is missing.
    QString value(const QString& section, const QString& key, const QString& defaultValue) const;
    // The value, or nullopt when the section or the key is missing.
    std::optional<QString> find(const QString& section, const QString& key) const;
    // The value exactly as it stands after the equals sign, blanks and quotes
    // included; nullopt when the section or the key is missing.
    std::optional<QString> rawValue(const QString& section, const QString& key) const;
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
    std::optional<QString> find(const QString& section, const QString& key) const {
        return ProfileDocument::load(m_path).find(section, key);
    }

    // Throws AppError "Unable to write to <path>", or the decoding error of a
    // file whose text could not be read cleanly (it is left as it is).
    void writeString(const QString& section, const QString& key, const QString& value) const;

private:
    QString m_path;
};
