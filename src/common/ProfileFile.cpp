#include "common/ProfileFile.h"

#include <QFileInfo>
#include <QStringList>
#include <optional>

#include "common/AppError.h"

namespace {

bool sameName(QStringView a, QStringView b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The name of a "[section]" line, or nullopt for any other line.
std::optional<QStringView> sectionName(QStringView line) {
    line = line.trimmed();
    if (!line.startsWith(u'[')) return std::nullopt;
    const qsizetype close = line.indexOf(u']');
    return line.mid(1, close < 0 ? -1 : close - 1);
}

// The key of a "key=value" line, or nullopt.
std::optional<QStringView> keyName(QStringView line) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0) return std::nullopt;
    return line.left(equals);
}

// Where a section's lines are in a file: its header line and the end of its body.
struct SectionSpan {
    qsizetype header = -1;
    qsizetype end = -1;  // one past its last line
};

SectionSpan findSection(const QStringList& lines, const QString& section) {
    SectionSpan span;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (!name) continue;
        if (span.header >= 0) {
            span.end = i;
            return span;
        }
        if (sameName(*name, section)) span.header = i;
    }
    if (span.header >= 0) span.end = lines.size();
    return span;
}

qsizetype findKey(const QStringList& lines, const SectionSpan& span, const QString& key) {
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        const auto name = keyName(lines[i]);
        if (name && sameName(*name, key)) return i;
    }
    return -1;
}

QString unquoted(QStringView value) {
    value = value.trimmed();
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == u'"' || value.front() == u'\''))
        value = value.mid(1, value.size() - 2);
    return value.toString();
}

}  // namespace

ProfileDocument ProfileDocument::load(const QString& path) {
    ProfileDocument document;
    try {
        if (const auto content = readTextFile(path)) {
            document.m_lines = splitLines(content->text);
            document.m_encoding = content->encoding;
        }
    } catch (const AppError&) {
        // An unreadable file reads like a missing one, as with the profile functions.
    }
    return document;
}

ProfileDocument ProfileDocument::loadForRewrite(const QString& path) {
    ProfileDocument document;
    if (const auto content = readTextFile(path)) {
        if (content->badLine > 0) throw AppError(undecodableTextMessage(path, content->badLine));
        document.m_lines = splitLines(content->text);
        document.m_encoding = content->encoding;
    }
    return document;
}

void ProfileDocument::save(const QString& path) const {
    if (!writeFileAtomically(path, encodeText(joinCrlfLines(m_lines), m_encoding), nullptr))
        throw AppError(QStringLiteral("Unable to write to %1").arg(path));
}

QString ProfileDocument::value(const QString& section, const QString& key,
                               const QString& defaultValue) const {
    return find(section, key).value_or(defaultValue);
}

std::optional<QString> ProfileDocument::find(const QString& section, const QString& key) const {
    if (const auto raw = rawValue(section, key)) return unquoted(*raw);
    return std::nullopt;
}

std::optional<QString> ProfileDocument::rawValue(const QString& section, const QString& key) const {
    const SectionSpan span = findSection(m_lines, section);
    if (span.header < 0) return std::nullopt;
    const qsizetype line = findKey(m_lines, span, key);
    if (line < 0) return std::nullopt;
    const QString& text = m_lines[line];
    return text.mid(text.indexOf(u'=') + 1);
}

bool ProfileDocument::contains(const QString& section, const QString& key) const {
    const SectionSpan span = findSection(m_lines, section);
    return span.header >= 0 && findKey(m_lines, span, key) >= 0;
}

void ProfileDocument::setValue(const QString& sectionName, const QString& keyName,
                               const QString& value) {
    const QString section = withoutLineBreaks(sectionName);
    const QString key = withoutLineBreaks(keyName);
    const QString keyLine = key + u'=' + withoutLineBreaks(value);
    const SectionSpan span = findSection(m_lines, section);
    if (span.header < 0) {
        m_lines << u'[' + section + u']' << keyLine;
    } else if (const qsizetype line = findKey(m_lines, span, key); line >= 0) {
        m_lines[line] = keyLine;
    } else {
        // After the section's last non-blank line, so blank lines between
        // sections stay where they were.
        qsizetype insertAt = span.end;
        while (insertAt > span.header + 1 && m_lines[insertAt - 1].trimmed().isEmpty()) --insertAt;
        m_lines.insert(insertAt, keyLine);
    }
}

void ProfileDocument::removeKey(const QString& section, const QString& key) {
    // Every line of the key goes: a second one, left in a hand-edited file,
    // would otherwise come to light as the key's value.
    for (SectionSpan span = findSection(m_lines, section); span.header >= 0;
         span = findSection(m_lines, section)) {
        const qsizetype line = findKey(m_lines, span, key);
        if (line < 0) return;
        m_lines.removeAt(line);
    }
}

void ProfileFile::writeString(const QString& section, const QString& key,
                              const QString& value) const {
    if (QFileInfo(m_path).exists() && !QFileInfo(m_path).isReadable())
        throw AppError(QStringLiteral("Unable to write to %1").arg(m_path));
    ProfileDocument document;
    try {
        document = ProfileDocument::loadForRewrite(m_path);
    } catch (const AppError& error) {
        // A readable file whose text is damaged: say so, the write error alone
        // would not tell why.
        if (!QFileInfo(m_path).isFile())
            throw AppError(QStringLiteral("Unable to write to %1").arg(m_path));
        throw;
    }
    document.setValue(section, key, value);
    document.save(m_path);
}
