#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Changes of several files made as one change: all files get their new
// content, or none does, across a crash too. The new and the old content of
// every file go first into a journal beside them, written at once; then the
// files are replaced one by one; then the journal goes. A start that finds a
// journal finishes the change it holds (see recoverFileChange), so a crash
// anywhere leaves the files all old or all new by the next start.

// One file's content after a change (nullopt: the file is removed), and what
// its failure says before the system's reason, the path as %1.
struct FileContent {
    QString path;
    std::optional<QByteArray> bytes;
    QString failedMessage;
};

// Replaces the files together. When one cannot be written the files already
// replaced get their old content back and the journal goes; when that fails
// too, the journal is kept turned back, so the next start puts the old content
// back, and the message says so. Throws AppError: the failed file's
// failedMessage followed by the system's reason. A file that exists but cannot
// be read throws before anything changed.
void replaceFilesTogether(const QString& journalPath, const QList<FileContent>& files);

// Finishes the change of a journal left by a crash: forward, or back when it
// was being undone; the journal then goes. Returns what could not be done
// (empty when there was no journal or all went well); a journal that cannot be
// read is set aside as "<journal>.damaged" and named in the message.
QString recoverFileChange(const QString& journalPath);
