#include "core/files/ProfileFile.h"

#include <QFileInfo>
#include <cerrno>
#include <optional>

#include "core/base/AppError.h"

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

SectionSpan findSection(const QList<TextLine>& lines, const QString& section) {
    SectionSpan span;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i].text);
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

qsizetype findKey(const QList<TextLine>& lines, const SectionSpan& span, const QString& key) {
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        const auto name = keyName(lines[i].text);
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

AppError unableToWrite(const QString& path, const QString& reason) {
    // One arg call: a path holding "%2" must not take the reason.
    return AppError(QStringLiteral("Unable to write to %1. %2").arg(path, reason));
}

}  // namespace

ProfileDocument ProfileDocument::load(const QString& path) {
    try {
        return loadForRewrite(path);
    } catch (const AppError&) {
        // An unreadable file reads like a missing one, as with the profile functions.
        return {};
    }
}

ProfileDocument ProfileDocument::loadForRewrite(const QString& path) {
    ProfileDocument document;
    if (auto content = readTextFile(path)) {
        document.m_lines = std::move(content->lines);
        document.m_encoding = content->encoding;
    }
    return document;
}

void ProfileDocument::rewrite(const QString& path,
                              const std::function<void(ProfileDocument&)>& change) {
    ProfileDocument document;
    try {
        document = loadForRewrite(path);
    } catch (const AppError&) {
        // A file that cannot be opened (a folder in its place, no rights) is one
        // that cannot be written: writing it blind would lose what it holds.
        throw unableToWrite(path, systemErrorReason(QFileInfo(path).isDir() ? EISDIR : EACCES));
    }
    change(document);
    document.save(path);
}

void ProfileDocument::save(const QString& path) const {
    QString reason;
    if (!writeFileAtomically(path, encoded(), &reason)) throw unableToWrite(path, reason);
}

QByteArray ProfileDocument::encoded() const {
    return encodeText(m_lines, m_encoding);
}

QStringList ProfileDocument::keys(const QString& section) const {
    QStringList names;
    const SectionSpan span = findSection(m_lines, section);
    for (qsizetype i = span.header + 1; span.header >= 0 && i < span.end; ++i)
        if (const auto name = keyName(m_lines[i].text)) names << name->toString();
    return names;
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
    const QString& text = m_lines[line].text;
    return text.mid(text.indexOf(u'=') + 1);
}

bool ProfileDocument::contains(const QString& section, const QString& key) const {
    const SectionSpan span = findSection(m_lines, section);
    return span.header >= 0 && findKey(m_lines, span, key) >= 0;
}

int ProfileDocument::damagedLineOf(const QString& section, const QString& key) const {
    const SectionSpan span = findSection(m_lines, section);
    if (span.header < 0) return 0;
    const qsizetype line = findKey(m_lines, span, key);
    return line >= 0 && m_lines[line].isDamaged() ? int(line + 1) : 0;
}

void ProfileDocument::setValue(const QString& section, const QString& key, const QString& value) {
    putKeyLine(section, key, singleLineText(value));
}

bool ProfileDocument::copyValue(const QString& section, const QString& from, const QString& to) {
    const std::optional<QString> value = rawValue(section, from);
    if (!value) return false;
    putKeyLine(section, to, *value);
    return true;
}

void ProfileDocument::putKeyLine(const QString& sectionName, const QString& keyName,
                                 const QString& rawValue) {
    const QString section = singleLineText(sectionName);
    const QString key = singleLineText(keyName);
    const QString keyLine = key + u'=' + rawValue;
    const SectionSpan span = findSection(m_lines, section);
    if (span.header < 0) {
        m_lines << u'[' + section + u']' << keyLine;
    } else if (const qsizetype line = findKey(m_lines, span, key); line >= 0) {
        m_lines[line] = keyLine;
    } else {
        // After the section's last non-blank line, so blank lines between
        // sections stay where they were.
        qsizetype insertAt = span.end;
        while (insertAt > span.header + 1 && m_lines[insertAt - 1].text.trimmed().isEmpty())
            --insertAt;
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
