#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// Text files of the workbench: written in UTF-8 without a byte-order mark; read
// by their byte-order mark, else as UTF-16 when the bytes hold zeros (no UTF-8 or
// GBK text does), else as UTF-8 when the whole file is valid UTF-8, else line by
// line, each line as UTF-8 when it is valid UTF-8 and as GBK otherwise, so files
// written by the earlier Windows program, and lists of both kinds joined by hand,
// still load.

// The encoding a file was read in, and so the one it is written back in.
// Utf16LE and Utf16BE carry a byte-order mark; files read without one (GBK, mixed
// lines, unmarked UTF-16) are written back as UTF-8.
enum class TextEncoding { Utf8, Utf8WithBom, Utf16LE, Utf16BE, Gbk, Utf16LENoBom, Utf16BENoBom };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    // The first line (counted from 1) that is no valid text in the file's
    // encoding (neither UTF-8 nor GBK for a file without a mark) or that holds a
    // NUL character or half a surrogate pair; 0 when every line decoded cleanly. Such a text must
    // not be written back unasked: the line's characters are lost.
    int badLine = 0;
};

DecodedText decodeText(const QByteArray& bytes);

// The bytes of `text` in `encoding`, with its byte-order mark where it has one.
// GBK is read only; text is never written in it, so it is written as UTF-8.
QByteArray encodeText(const QString& text, TextEncoding encoding);

// The file's text; nullopt when the file does not exist. A file that exists but
// cannot be read throws AppError "Cannot open file "<path>". <reason>".
std::optional<DecodedText> readTextFile(const QString& path);

// The error for a text whose line `badLine` could not be decoded:
// "Cannot read file "<path>": line <n> is not valid text".
QString undecodableTextMessage(const QString& path, int badLine);

// Replaces the file's content at once (write to a temporary file, then rename),
// so a crash or a full disk leaves the old file or the new one, never a torn one.
// On failure returns false and sets `reason`.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reason);

// Lines split at CR LF, LF or CR; a line end at the very end adds no empty line.
QStringList splitLines(const QString& text);

// Lines joined with CR LF after every line, the last included.
QString joinCrlfLines(const QStringList& lines);

// The text with each line break (CR LF, CR, LF, U+2028, U+2029) turned into a
// blank: what a single-line field holds and what a one-line entry of a list or
// profile file may be.
QString withoutLineBreaks(QStringView text);
