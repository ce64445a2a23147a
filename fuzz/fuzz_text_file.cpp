// Text-file decoding: any bytes decode without a fault, and a text that decoded
// cleanly comes back unchanged when written in the encoding it was read in and
// read again, as a list or profile file is.

#include <QByteArray>

#include "FuzzCheck.h"
#include "common/TextFile.h"

namespace {

QString encodingName(TextEncoding encoding) {
    return QString::number(static_cast<int>(encoding));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const DecodedText decoded = decodeText(bytes);
    FUZZ_CHECK(decoded.badLine >= 0, QString());

    const QStringList lines = splitLines(decoded.text);
    FUZZ_CHECK(splitLines(joinCrlfLines(lines)) == lines, codeUnits(decoded.text));
    for (const QString& line : lines) {
        const QString single = withoutLineBreaks(line);
        FUZZ_CHECK(splitLines(single).size() <= 1, codeUnits(line));
    }

    // A list read with a byte-order mark is written back with it: any text a
    // user could type survives that.
    if (decoded.text.isValidUtf16() && !decoded.text.contains(QChar(QChar::Null))) {
        for (const TextEncoding encoding :
             {TextEncoding::Utf8WithBom, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
            const DecodedText marked = decodeText(encodeText(decoded.text, encoding));
            FUZZ_CHECK(
                marked.encoding == encoding && marked.badLine == 0 && marked.text == decoded.text,
                encodingName(encoding) + u' ' + codeUnits(decoded.text));
        }
    }

    if (decoded.badLine != 0) return 0;
    const QByteArray written = encodeText(decoded.text, decoded.encoding);
    const DecodedText again = decodeText(written);
    FUZZ_CHECK(again.badLine == 0 && again.text == decoded.text,
               QStringLiteral("encoding %1 -> %2, bad line %3\n  before: %4\n  after:  %5")
                   .arg(encodingName(decoded.encoding), encodingName(again.encoding))
                   .arg(again.badLine)
                   .arg(codeUnits(decoded.text), codeUnits(again.text)));
    return 0;
}
