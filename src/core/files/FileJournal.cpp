/*
 * Replaces several files of one folder as a single change that survives a crash.
 * replaceFilesTogether first writes a journal holding the old and new content of each file, then
 * replaces the files one by one and removes the journal; a failure part-way puts the old content
 * back. A journal still there at the next start means the change may be half done, and
 * recoverFileChange finishes or reverts it as the journal's direction says. It has to run before
 * the next change with the same journal path, which would overwrite the record.
 */
#include "core/files/FileJournal.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <cerrno>

#include "core/base/AppError.h"
#include "core/files/TextFile.h"

namespace {

constexpr quint32 kMagic = 0x58534A31;  // "XSJ1"

// Which content recovery puts in place: Forward the new one, Back the old one. The values are
// stored in the journal, so they must not be renumbered.
enum class Direction : quint8 { Forward = 1, Back = 2 };

// A file of a change: its name relative to the journal's folder (the folder may
// have moved by the next start), its content before and after.
struct JournalEntry {
    QString name;
    // No value means the file does not exist, which is not the same as an empty file.
    std::optional<QByteArray> before;
    std::optional<QByteArray> after;
};

struct Journal {
    Direction direction = Direction::Forward;
    QList<JournalEntry> entries;
};

void putContent(QDataStream& out, const std::optional<QByteArray>& content) {
    // The bytes are written even when there is no content, as an empty array, so takeContent can
    // read both fields every time.
    out << bool(content) << content.value_or(QByteArray());
}

std::optional<QByteArray> takeContent(QDataStream& in) {
    bool present = false;
    QByteArray bytes;
    in >> present >> bytes;
    return present ? std::optional(bytes) : std::nullopt;
}

QByteArray encodeJournal(const Journal& journal) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Pins the format, so a journal left by a build with another Qt version still decodes.
    // decodeJournal must set the same version.
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << quint8(journal.direction) << quint32(journal.entries.size());
    for (const JournalEntry& entry : journal.entries) {
        out << entry.name;
        putContent(out, entry.before);
        putContent(out, entry.after);
    }
    out << kMagic;  // a journal cut short lacks its end mark
    return bytes;
}

std::optional<Journal> decodeJournal(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint8 direction = 0;
    quint32 count = 0;
    in >> magic >> direction >> count;
    if (magic != kMagic ||
        (direction != quint8(Direction::Forward) && direction != quint8(Direction::Back)))
        return std::nullopt;
    Journal journal;
    journal.direction = Direction(direction);
    // The status check ends the loop at the first failed read, however large a damaged count is.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        JournalEntry entry;
        in >> entry.name;
        entry.before = takeContent(in);
        entry.after = takeContent(in);
        journal.entries << entry;
    }
    in >> magic;
    if (in.status() != QDataStream::Ok || magic != kMagic || !in.atEnd()) return std::nullopt;
    // One name that is empty, absolute or holds a slash rejects the whole journal, so no part of
    // it is applied.
    for (const JournalEntry& entry : journal.entries)
        if (entry.name.isEmpty() || QDir::isAbsolutePath(entry.name) || entry.name.contains(u'/'))
            return std::nullopt;
    return journal;
}

// Gives the file the content; on failure returns the system's reason.
std::optional<QString> putInPlace(const QString& path, const std::optional<QByteArray>& content) {
    QString reason;
    const bool done =
        content ? writeFileAtomically(path, *content, &reason) : removeFileDurably(path, &reason);
    return done ? std::nullopt : std::optional(reason);
}

// The content of an existing file; throws when it exists but cannot be read.
std::optional<QByteArray> currentContent(const QString& path, const QString& failedMessage) {
    QFile file(path);
    // exists() follows links and is false for a dangling one; the link test keeps that from
    // passing as a missing file, and opening it then fails and throws.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return std::nullopt;
    if (QFileInfo(path).isDir())
        throw AppError(failedMessage.arg(path) + systemErrorReason(EISDIR));
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(failedMessage.arg(path) + systemErrorReason(EACCES));
    return file.readAll();
}

QString resolvedIn(const QString& journalPath, const QString& name) {
    return QFileInfo(journalPath).dir().filePath(name);
}

}  // namespace

void replaceFilesTogether(const QString& journalPath, const QList<FileContent>& files) {
    if (files.isEmpty()) return;
    Journal journal;
    // All old contents are read before anything is written, so a throw here leaves the disk as it
    // was. Only file names are kept, so the files must lie in the journal's folder.
    for (const FileContent& file : files)
        journal.entries << JournalEntry{QFileInfo(file.path).fileName(),
                                        currentContent(file.path, file.failedMessage), file.bytes};
    QString reason;
    // The journal cannot be written where the files cannot: the first one's
    // message names the folder's trouble.
    if (!writeFileAtomically(journalPath, encodeJournal(journal), &reason))
        throw AppError(files[0].failedMessage.arg(files[0].path) + reason);
    for (qsizetype i = 0; i < journal.entries.size(); ++i) {
        const QString path = resolvedIn(journalPath, journal.entries[i].name);
        const std::optional<QString> failed = putInPlace(path, journal.entries[i].after);
        if (!failed) continue;
        QString message = files[i].failedMessage.arg(path) + *failed;
        // Back to the old content, last replaced first.
        for (qsizetype j = i - 1; j >= 0; --j) {
            const QString done = resolvedIn(journalPath, journal.entries[j].name);
            if (const auto undoFailed = putInPlace(done, journal.entries[j].before)) {
                // The undo is stuck, so the journal is rewritten to make the next start restore
                // the old content. If that write fails too, the Forward journal remains and the
                // next start completes the change instead; the message says which.
                journal.direction = Direction::Back;
                QString kept;
                const bool turned = writeFileAtomically(journalPath, encodeJournal(journal), &kept);
                message +=
                    QStringLiteral("\n恢复 %1 原来的内容也失败：%2。").arg(done, *undoFailed);
                message += turned ? QStringLiteral("下次启动时将再次恢复。")
                                  : QStringLiteral("下次启动时将完成这次修改。");
                throw AppError(message);
            }
        }
        // Everything is back, and a Forward journal left behind would make the next start apply
        // the abandoned change.
        removeFileDurably(journalPath, nullptr);
        throw AppError(message);
    }
    // Should the journal stay behind, the next start writes the same content again.
    removeFileDurably(journalPath, nullptr);
}

// Returns an empty string when there was nothing to recover or all of it succeeded, otherwise a
// message for the user. Whole contents are written, so files already in their final state can be
// written again without harm.
QString recoverFileChange(const QString& journalPath) {
    QFile file(journalPath);
    if (!file.exists()) return {};
    const QString shown = QDir::toNativeSeparators(journalPath);
    std::optional<Journal> journal;
    if (file.open(QIODevice::ReadOnly)) journal = decodeJournal(file.readAll());
    // Closed before the rename or removal below, which Windows refuses for an open file.
    file.close();
    if (!journal) {
        const QString aside = journalPath + QStringLiteral(".damaged");
        // QFile::rename does not overwrite, so an older damaged journal has to go first.
        QFile::remove(aside);
        QFile::rename(journalPath, aside);
        return QStringLiteral("上次未完成的修改记录 %1 无法读取，已改名为 %2；相关文件可能不一致。")
            .arg(shown, QDir::toNativeSeparators(aside));
    }
    QStringList failures;
    for (const JournalEntry& entry : journal->entries) {
        const QString path = resolvedIn(journalPath, entry.name);
        const auto& content = journal->direction == Direction::Forward ? entry.after : entry.before;
        // A failure does not stop the loop; the other files are still brought to their final
        // content, and the kept journal lets the next start try again.
        if (const auto failed = putInPlace(path, content))
            failures << QStringLiteral("%1：%2").arg(QDir::toNativeSeparators(path), *failed);
    }
    if (!failures.isEmpty())
        return QStringLiteral("上次未完成的修改无法完成（记录保留在 %1，下次启动时再试）：\n%2")
            .arg(shown, failures.join(u'\n'));
    removeFileDurably(journalPath, nullptr);
    return {};
}
