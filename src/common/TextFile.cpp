#include "common/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

#include "common/AppError.h"

namespace {

// The bytes cut after each line feed, for text in code units of one byte or of
// two bytes in the given order; a lone byte left over is a piece of its own.
QList<QByteArrayView> linePieces(QByteArrayView bytes, int unit, bool bigEndian) {
    QList<QByteArrayView> pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i + unit <= bytes.size(); i += unit) {
        const bool lineFeed = unit == 1 ? bytes[i] == '\n'
                                        : bytes[i + (bigEndian ? 1 : 0)] == '\n' &&
                                              bytes[i + (bigEndian ? 0 : 1)] == 0;
        if (!lineFeed) continue;
        pieces << bytes.sliced(start, i + unit - start);
        start = i + unit;
    }
    if (start < bytes.size()) pieces << bytes.sliced(start);
    return pieces;
}

// The byte-order mark is taken off before decoding; a U+FEFF at the start of a
// line is text and stays.
constexpr auto kDecoderFlags =
    QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

std::optional<QString> decodeStrictly(QStringDecoder decoder, QByteArrayView bytes) {
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || !decoder.isValid()) return std::nullopt;
    // A NUL character is no text: written back as UTF-8 its zero byte would make
    // the whole file read as UTF-16. Nor is half a surrogate pair, which the
    // UTF-16 decoders let through and UTF-8 cannot hold.
    if (text.contains(QChar(QChar::Null)) || !text.isValidUtf16()) return std::nullopt;
    return text;
}

std::optional<QString> decodeStrictly(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    return decodeStrictly(QStringDecoder(encoding, kDecoderFlags), bytes);
}

std::optional<QString> decodeGbk(QByteArrayView bytes) {
    std::optional<QString> text = decodeStrictly(QStringDecoder("GBK", kDecoderFlags), bytes);
    // The GBK decoder reports no error: a byte that is no GBK comes out as a
    // private-use character (0xFF as U+F8F5) or as U+FFFD. Taken for text, a
    // damaged UTF-8 line would be shown garbled and written back so, its
    // characters lost for good. GBK text of the earlier program has neither.
    if (text && std::ranges::any_of(*text, [](QChar c) {
            return (c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF) ||
                   c == QChar(QChar::ReplacementCharacter);
        }))
        return std::nullopt;
    return text;
}

// Whether `bytes` are valid UTF-8 up to a character cut short at their end: a
// file that ends there was cut in the middle of writing, and its last line is
// no GBK text, however its bytes pair up.
bool endsInCutUtf8Character(QByteArrayView bytes) {
    for (qsizetype back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if (byte >= 0x80 && byte < 0xC0) continue;  // a continuation byte
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back &&
               decodeStrictly(QStringConverter::Utf8, bytes.first(bytes.size() - back));
    }
    return false;
}

// Decodes line by line, so one bad line neither spoils nor hides the others;
// `fallBackToGbk` tries GBK for a line that is no valid UTF-8. A line that still
// fails is decoded leniently and noted in `badLine`.
DecodedText decodeLines(QByteArrayView bytes, TextEncoding encoding, int unit, bool bigEndian,
                        QStringConverter::Encoding primary, bool fallBackToGbk) {
    DecodedText decoded{QString(), encoding, 0};
    int lineNumber = 0;
    const QList<QByteArrayView> pieces = linePieces(bytes, unit, bigEndian);
    for (const QByteArrayView piece : pieces) {
        ++lineNumber;
        // A piece of odd length in UTF-16 is a character cut short, which the
        // decoder drops without a word.
        std::optional<QString> line =
            piece.size() % unit == 0 ? decodeStrictly(primary, piece) : std::nullopt;
        const bool cutShort = unit == 1 && lineNumber == pieces.size() && !piece.endsWith('\n') &&
                              endsInCutUtf8Character(piece);
        if (!line && fallBackToGbk && !cutShort) line = decodeGbk(piece);
        if (!line) {
            line = QStringDecoder(primary, kDecoderFlags).decode(piece);
            if (piece.size() % unit != 0) *line += QChar(QChar::ReplacementCharacter);
            if (decoded.badLine == 0) decoded.badLine = lineNumber;
        }
        decoded.text += *line;
    }
    return decoded;
}

}  // namespace

DecodedText decodeText(const QByteArray& bytes) {
    const QByteArrayView all(bytes);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeLines(all.sliced(3), TextEncoding::Utf8WithBom, 1, false,
                           QStringConverter::Utf8, true);
    if (bytes.startsWith("\xFF\xFE"))
        return decodeLines(all.sliced(2), TextEncoding::Utf16LE, 2, false,
                           QStringConverter::Utf16LE, false);
    if (bytes.startsWith("\xFE\xFF"))
        return decodeLines(all.sliced(2), TextEncoding::Utf16BE, 2, true, QStringConverter::Utf16BE,
                           false);

    // No UTF-8 or GBK text holds a zero byte, while UTF-16 has one in every ASCII
    // character, line ends included: after the character code in little-endian
    // order (odd offsets), before it in big-endian order.
    qsizetype zerosAtOdd = 0;
    qsizetype zerosAtEven = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == 0) ++(i % 2 ? zerosAtOdd : zerosAtEven);
    if (zerosAtOdd > zerosAtEven)
        return decodeLines(all, TextEncoding::Utf16LENoBom, 2, false, QStringConverter::Utf16LE,
                           false);
    if (zerosAtEven > 0)
        return decodeLines(all, TextEncoding::Utf16BENoBom, 2, true, QStringConverter::Utf16BE,
                           false);

    if (auto text = decodeStrictly(QStringConverter::Utf8, all))
        return {*text, TextEncoding::Utf8, 0};
    return decodeLines(all, TextEncoding::Gbk, 1, false, QStringConverter::Utf8, true);
}

QByteArray encodeText(const QString& text, TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf8WithBom:
            return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        case TextEncoding::Utf16LE:
            return QByteArray("\xFF\xFE") + QStringEncoder(QStringEncoder::Utf16LE).encode(text);
        case TextEncoding::Utf16BE:
            return QByteArray("\xFE\xFF") + QStringEncoder(QStringEncoder::Utf16BE).encode(text);
        case TextEncoding::Utf8:
        case TextEncoding::Gbk:
        case TextEncoding::Utf16LENoBom:
        case TextEncoding::Utf16BENoBom:
            break;
    }
    return text.toUtf8();
}

std::optional<DecodedText> readTextFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    return decodeText(file.readAll());
}

QString undecodableTextMessage(const QString& path, int badLine) {
    return QStringLiteral("Cannot read file \"%1\": line %2 is not valid text")
        .arg(path)
        .arg(badLine);
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reason) {
    QSaveFile file(path);
    bool whole = file.open(QIODevice::WriteOnly);
    // A write the disk cuts short counts some bytes as written and keeps the rest
    // buffered; commit() would then put the torn file in the old one's place and
    // report success. So the rest is written again (which brings out the error)
    // and the buffer is flushed before the commit, each checked.
    qsizetype written = 0;
    while (whole && written < bytes.size()) {
        const qint64 chunk = file.write(bytes.constData() + written, bytes.size() - written);
        if (chunk <= 0) whole = false;
        written += std::max<qint64>(chunk, 0);
    }
    whole = whole && file.flush();
    if (whole && file.commit()) return true;
    if (reason)
        *reason = file.error() != QFileDevice::NoError
                      ? file.errorString()
                      : QStringLiteral("Only %1 of %2 bytes could be written")
                            .arg(written)
                            .arg(bytes.size());
    file.cancelWriting();
    return false;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines << text.mid(start, i - start);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines << text.mid(start);
    return lines;
}

QString joinCrlfLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text;
}

QString withoutLineBreaks(QStringView text) {
    QString single;
    single.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;  // one blank for CR LF
        const bool lineBreak = c == u'\r' || c == u'\n' || c == QChar(0x2028) || c == QChar(0x2029);
        single += lineBreak ? QChar(u' ') : c;
    }
    return single;
}
