#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <optional>

// Text files of the workbench: written in UTF-8 without a byte-order mark; read
// by their byte-order mark, else as UTF-16 when their zero bytes show the UTF-16
// pattern, else as UTF-8 when the whole file is valid UTF-8, else line by line,
// each line as UTF-8 when it is valid UTF-8 and as GBK otherwise, so files
// written by the earlier Windows program, and lists of both kinds joined by hand,
// still load. A line that is no valid text costs that line only: it keeps its
// bytes, and a rewrite puts them back where they were.

// The encoding a file was read in, and so the one it is written back in.
// Utf16LE and Utf16BE carry a byte-order mark; files read without one (GBK, mixed
// lines, unmarked UTF-16) are written back as UTF-8.
enum class TextEncoding { Utf8, Utf8WithBom, Utf16LE, Utf16BE, Gbk, Utf16LENoBom, Utf16BENoBom };

// One line of a text file, without its line end.
struct TextLine {
    // A line that decoded cleanly.
    TextLine(QString line = {}) : text(std::move(line)) {}
    // A line that is no valid text: its bytes, and what of them could be decoded.
    static TextLine damagedLine(const QByteArray& bytes, QString shown);

    bool isDamaged() const { return !damaged.isEmpty(); }
    bool operator==(const TextLine&) const = default;

    // The line's characters; for a damaged line what could be decoded, with
    // U+FFFD for each byte that could not, and for a NUL or a line break.
    QString text;
    // The bytes of a damaged line in the file's encoding, its line end
    // excluded; empty for a line that decoded cleanly.
    QByteArray damaged;
};

struct DecodedText {
    QList<TextLine> lines;
    TextEncoding encoding = TextEncoding::Utf8;
    // The first damaged line (counted from 1): no valid text in the file's
    // encoding (neither UTF-8 nor GBK for a file without a mark), or holding a
    // NUL character or half a surrogate pair; 0 when every line decoded cleanly.
    int badLine = 0;
};

// Lines are cut at CR LF, LF or CR; a line end at the very end adds no line.
DecodedText decodeText(const QByteArray& bytes);

// The lines in `encoding`, each ended by CR LF, with the byte-order mark where
// the encoding has one; a damaged line is written as its bytes. GBK is read
// only; text is never written in it, so it is written as UTF-8.
QByteArray encodeText(const QList<TextLine>& lines, TextEncoding encoding);

// The file's text; nullopt when the file does not exist. A file that exists but
// cannot be read throws AppError "Cannot open file "<path>". <reason>".
std::optional<DecodedText> readTextFile(const QString& path);

// The error for a text whose line `badLine` could not be decoded:
// "Cannot read file "<path>": line <n> is not valid text".
QString undecodableTextMessage(const QString& path, int badLine);

// Replaces the file's content at once (write to a temporary file "<path>.XXXXXX"
// beside it, then rename), so a crash or a full disk leaves the old file or the
// new one, never a torn one. Every file the program writes goes through here. A
// link is followed; the old file's rights are kept. On failure returns false,
// sets `reason` to the system's reason in Chinese (see systemErrorReason) and
// removes the temporary file. Without the flush the new file is in place at
// once but may reach the disk later: for files of one run only.
enum class DiskFlush { Flush, None };
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reason,
                         DiskFlush flush = DiskFlush::Flush);

// Removes the file and waits for its folder to reach the disk; a missing file
// is no failure.
bool removeFileDurably(const QString& path, QString* reason);

// Removes from `folder` the temporary files of writes to `fileNames` that a
// crash kept from their rename: "<name>.XXXXXX", six letters or digits, the
// pattern of writeFileAtomically; no other file. Call only while no other
// window writes there.
void removeLeftoverTemporaryFiles(const QString& folder, const QStringList& fileNames);

// The reason of a failed system call, in the user's words: "磁盘已满",
// "没有写入权限" and the like.
QString systemErrorReason(int error);

// The steps of a write, for tests that stop the program at each one as a
// crash would: the temporary file on disk, the temporary file closed, the
// rename done, the folder on disk, a file removed.
enum class WriteStep { Synced, Written, Renamed, FolderSynced, Removed };
// Called at every step of every write with the file concerned; empty: none.
void setWriteStepHook(std::function<void(WriteStep, const QString&)> hook);

// Lines split at CR LF, LF or CR; a line end at the very end adds no empty line.
QStringList splitLines(const QString& text);

// The text as one line of a field or of a list or profile file may hold it: each
// line break (CR LF, CR, LF, VT, FF, U+2028, U+2029) and each tab becomes a
// blank, and every other C0 control character, NUL included, is dropped. So no
// value cuts itself short or injects a line of its own, and no zero byte gets
// into a file.
QString singleLineText(QStringView text);
