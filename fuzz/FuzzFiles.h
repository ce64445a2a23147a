#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

#include "core/files/TextFile.h"

// One scratch folder per fuzz process, removed at its end.
inline const QDir& scratchFolder() {
    static QTemporaryDir folder;
    if (!folder.isValid()) std::abort();
    static const QDir dir(folder.path());
    return dir;
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
}

inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    return file.readAll();
}

// Whether writing a text back in its encoding and reading it again gives its
// lines, damaged ones byte for byte: for a text read byte by byte (UTF-8, GBK)
// whose damaged lines are at most half of its lines, and for UTF-16 with a mark
// unless its last line is cut in a code unit (which gets a zero byte). Beyond
// that a rewrite keeps the bytes, not always the lines: a text that is mostly
// damaged lines holding zeros may show the UTF-16 pattern once its line ends
// are CR LF, and unmarked UTF-16 is written as UTF-8 around damaged lines of
// UTF-16 bytes.
inline bool rewriteKeepsLines(const DecodedText& decoded) {
    const auto damaged =
        std::ranges::count_if(decoded.lines, [](const TextLine& line) { return line.isDamaged(); });
    switch (decoded.encoding) {
        case TextEncoding::Utf8:
        case TextEncoding::Gbk:
        case TextEncoding::Utf8WithBom:
            return 2 * damaged <= decoded.lines.size();
        case TextEncoding::Utf16LE:
        case TextEncoding::Utf16BE:
            return decoded.lines.isEmpty() || decoded.lines.last().damaged.size() % 2 == 0;
        case TextEncoding::Utf16LENoBom:
        case TextEncoding::Utf16BENoBom:
            return damaged == 0;
    }
    return false;
}
