// Text-file decoding: any bytes decode without a fault into lines, a damaged line
// keeping its bytes; a text comes back line for line when written in the
// encoding it was read in and read again, as a list or profile file is.

#include <QByteArray>
#include <algorithm>

#include "FuzzCheck.h"
#include "FuzzFiles.h"
#include "core/files/TextFile.h"

namespace {

QString encodingName(TextEncoding encoding) {
    return QString::number(static_cast<int>(encoding));
}

QString linesOf(const DecodedText& decoded) {
    QString out = encodingName(decoded.encoding) + u':';
    for (const TextLine& line : decoded.lines)
        out += QStringLiteral("\n    ") + codeUnits(line.text) +
               (line.isDamaged()
                    ? QStringLiteral(" damaged ") + QString::fromLatin1(line.damaged.toHex(' '))
                    : QString());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const DecodedText decoded = decodeText(bytes);

    const auto firstDamaged =
        std::ranges::find_if(decoded.lines, [](const TextLine& line) { return line.isDamaged(); });
    FUZZ_CHECK(decoded.badLine == (firstDamaged == decoded.lines.end()
                                       ? 0
                                       : int(firstDamaged - decoded.lines.begin()) + 1),
               linesOf(decoded));
    for (const TextLine& line : decoded.lines) {
        // A line holds no line break and no NUL, damaged or not.
        FUZZ_CHECK(!line.text.contains(u'\r') && !line.text.contains(u'\n') &&
                       !line.text.contains(QChar(QChar::Null)),
                   linesOf(decoded));
        FUZZ_CHECK(line.isDamaged() || line.text.isValidUtf16(), linesOf(decoded));
        const QString single = singleLineText(line.text);
        FUZZ_CHECK(std::ranges::none_of(single, [](QChar c) { return c.unicode() < 0x20; }),
                   codeUnits(single));
    }

    // A list read with a byte-order mark is written back with it: any text that
    // decoded cleanly survives that.
    QList<TextLine> sound;
    for (const TextLine& line : decoded.lines)
        if (!line.isDamaged()) sound << line;
    for (const TextEncoding encoding :
         {TextEncoding::Utf8WithBom, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        const DecodedText marked = decodeText(encodeText(sound, encoding));
        FUZZ_CHECK(marked.encoding == encoding && marked.badLine == 0 && marked.lines == sound,
                   encodingName(encoding) + u' ' + linesOf(marked));
    }

    if (!rewriteKeepsLines(decoded)) return 0;
    const DecodedText again = decodeText(encodeText(decoded.lines, decoded.encoding));
    FUZZ_CHECK(again.lines == decoded.lines && again.badLine == decoded.badLine,
               QStringLiteral("before: %1\n  after: %2").arg(linesOf(decoded), linesOf(again)));
    return 0;
}
