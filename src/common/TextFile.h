#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Text files of the workbench: written in UTF-8 without a byte-order mark; read
// by their byte-order mark, else as UTF-8 when the bytes are valid UTF-8, else as
// GBK, so files written by the earlier Windows program still load.

enum class TextEncoding { Utf8, Utf8WithBom, Utf16LE, Utf16BE, Gbk };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

DecodedText decodeText(const QByteArray& bytes);

// The bytes of `text` in `encoding`, with its byte-order mark where it has one.
// GBK is read only; text is never written in it, so it is written as UTF-8.
QByteArray encodeText(const QString& text, TextEncoding encoding);

// The file's text; nullopt when the file does not exist. A file that exists but
// cannot be read throws AppError "Cannot open file "<path>". <reason>".
std::optional<DecodedText> readTextFile(const QString& path);

// Replaces the file's content at once (write to a temporary file, then rename),
// so a crash or a full disk leaves the old file or the new one, never a torn one.
// On failure returns false and sets `reason`.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reason);

// Lines split at CR LF, LF or CR; a line end at the very end adds no empty line.
QStringList splitLines(const QString& text);

// Lines joined with CR LF after every line, the last included.
QString joinCrlfLines(const QStringList& lines);
