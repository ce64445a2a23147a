#pragma once

#include <QString>

// One INI file, read and written one key at a time the way the Windows profile
// functions do it, so files of the earlier Windows program keep working:
// section and key names match without regard to case; a read value loses the
// blanks around it and one pair of surrounding quotes; a write replaces the key
// in place, or appends it to its section, or appends the section; every other
// line is kept. Each call opens the file anew and nothing is cached.
class ProfileFile {
public:
    explicit ProfileFile(const QString& path) : m_path(path) {}

    const QString& path() const { return m_path; }

    // The value, or `defaultValue` when the file, the section or the key is missing.
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;

    // Writes the key atomically; throws AppError "Unable to write to <path>".
    void writeString(const QString& section, const QString& key, const QString& value) const;

private:
    QString m_path;
};
