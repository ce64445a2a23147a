#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/files/TextFile.h"

// An INI file's lines, read and changed the way the Windows profile functions do
// it, so files of the earlier Windows program keep working: section and key names
// match without regard to case; a read value loses the blanks around it and one
// pair of surrounding quotes; a write replaces the key in place, or appends it to
// its section, or appends the section; every other line is kept, a line that is
// no valid text byte for byte. A section name, key or value is written as one
// line (see singleLineText), so no value can cut itself short or inject a line
// of its own.
class ProfileDocument {
public:
    // The file's lines; empty for a missing or unreadable file.
    static ProfileDocument load(const QString& path);
    // The file's lines for a change that rewrites the file: empty for a missing
    // file; throws the AppError of readTextFile for a file that cannot be read.
    static ProfileDocument loadForRewrite(const QString& path);
    // Reads the file, lets `change` change it and replaces the file at once, so
    // any number of keys written together is one rewrite. Throws AppError
    // "Unable to write to <path>. <reason>", the file as it was, when the file
    // exists but cannot be read or cannot be replaced.
    static void rewrite(const QString& path, const std::function<void(ProfileDocument&)>& change);
    // Replaces the file atomically; throws AppError "Unable to write to <path>.
    // <reason>", the system's reason in Chinese.
    void save(const QString& path) const;
    // The file's bytes as save() writes them.
    QByteArray encoded() const;
    // The keys of a section in file order, as written; empty when it is missing.
    QStringList keys(const QString& section) const;

    // The value, or `defaultValue` when the section or the key is missing.
    QString value(const QString& section, const QString& key, const QString& defaultValue) const;
    // The value, or nullopt when the section or the key is missing.
    std::optional<QString> find(const QString& section, const QString& key) const;
    // The value exactly as it stands after the equals sign, blanks and quotes
    // included; nullopt when the section or the key is missing.
    std::optional<QString> rawValue(const QString& section, const QString& key) const;
    bool contains(const QString& section, const QString& key) const;
    // The line of the key (counted from 1) when it is a damaged line, whose
    // value is known by what could be decoded of it only; else 0.
    int damagedLineOf(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    // Gives key `to` the value of key `from` exactly as it stands (see rawValue):
    // "2017/3/21 " keeps its blank. False, and nothing changes, when `from` is
    // missing.
    bool copyValue(const QString& section, const QString& from, const QString& to);
    void removeKey(const QString& section, const QString& key);

private:
    // Puts "key=value" in place of the key's line, or after its section's last
    // line, or in a new section at the end.
    void putKeyLine(const QString& section, const QString& key, const QString& rawValue);

    QList<TextLine> m_lines;
    TextEncoding m_encoding = TextEncoding::Utf8;
};
