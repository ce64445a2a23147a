/*
 * Builds byte arrays in known encodings and checks what decodeText makes of them: the text, the
 * detected encoding and the line that cannot be kept. encodeText is checked in the other
 * direction, where only files with a mark keep their encoding. withoutLineBreaks is tested apart
 * from both, on plain strings. The small encoders at the top supply the expected bytes, so the
 * code under test is not measured against itself.
 */
#include <gtest/gtest.h>

#include <QStringEncoder>

#include "common/TextFile.h"
#include "support/Printers.h"

namespace {

// Qt promises only the Unicode encodings, Latin-1 and the system's own; whether it finds GBK by
// name depends on the Qt build.
QByteArray gbk(const QString& text) {
    return QStringEncoder("GBK").encode(text);
}
QByteArray utf8(const QString& text) {
    return text.toUtf8();
}
// QStringEncoder writes no byte order mark unless asked to, so the rows that need one put it in
// front themselves.
QByteArray utf16le(const QString& text) {
    return QStringEncoder(QStringEncoder::Utf16LE).encode(text);
}
QByteArray utf16be(const QString& text) {
    return QStringEncoder(QStringEncoder::Utf16BE).encode(text);
}

TEST(TextFile, DecodesEachKindOfListFile) {
    struct Row {
        const char* name;
        QByteArray bytes;
        QString text;
        TextEncoding encoding;
        // Counted from 1; 0 means that the whole text can be kept.
        int badLine;
    };
    const Row rows[] = {
        {"plain UTF-8", utf8("上证指数\r\n伦敦金\r\n"), "上证指数\r\n伦敦金\r\n",
         TextEncoding::Utf8, 0},
        {"GBK of the Windows program", gbk("上证指数\r\n伦敦金\r\n"), "上证指数\r\n伦敦金\r\n",
         TextEncoding::Gbk, 0},
        {"UTF-8 list with one GBK line edited in",
         utf8("上证指数\r\n") + gbk("黄金\r\n") + utf8("伦敦金\r\n"),
         "上证指数\r\n黄金\r\n伦敦金\r\n", TextEncoding::Gbk, 0},
        {"GBK line in a UTF-8 file with a mark",
         "\xEF\xBB\xBF" + utf8("上证指数\r\n") + gbk("黄金"), "上证指数\r\n黄金",
         TextEncoding::Utf8WithBom, 0},
        {"UTF-16 LE without a mark", utf16le("上证指数\r\nGold\r\n"), "上证指数\r\nGold\r\n",
         TextEncoding::Utf16LENoBom, 0},
        {"UTF-16 BE without a mark", utf16be("上证指数\r\nGold\r\n"), "上证指数\r\nGold\r\n",
         TextEncoding::Utf16BENoBom, 0},
        {"UTF-16 LE with a mark", "\xFF\xFE" + utf16le("黄金\r\n"), "黄金\r\n",
         TextEncoding::Utf16LE, 0},
        {"a line neither UTF-8 nor GBK", utf8("上证指数\r\n") + "ab\xC9\r\n" + utf8("伦敦金\r\n"),
         QString::fromUtf8("上证指数\r\nab\xEF\xBF\xBD\r\n伦敦金\r\n"), TextEncoding::Gbk, 2},
        {"a UTF-16 file cut in a character", utf16le("黄金\r\n") + utf16le("金").left(1),
         QString::fromUtf8("黄金\r\n\xEF\xBF\xBD"), TextEncoding::Utf16LENoBom, 2},
        // Written back as UTF-8, its zero byte would make the next read take the
        // whole file for UTF-16.
        {"a NUL character in UTF-16 without a mark", utf16le("Gold\r\n") + QByteArray(2, 0),
         QString::fromUtf8("Gold\r\n") + QChar(QChar::Null), TextEncoding::Utf16LENoBom, 2},
        {"a zero-width no-break space opening a line after the mark",
         "\xEF\xBB\xBF" + utf8(QString(QChar(0xFEFF)) + "Gold\r\n" + QChar(0xFEFF) + "金"),
         QString(QChar(0xFEFF)) + "Gold\r\n" + QChar(0xFEFF) + "金", TextEncoding::Utf8WithBom, 0},
        // UTF-8 cannot hold half a surrogate pair: written back, it would be lost.
        {"half a surrogate pair in UTF-16 without a mark",
         utf16le("Gold\r\n") + QByteArray("\x00\xD8"
                                          "a\x00",
                                          4),
         QString::fromUtf8("Gold\r\n") + QChar(0xD800) + u'a', TextEncoding::Utf16LENoBom, 2},
    };
    for (const Row& r : rows) {
        const DecodedText decoded = decodeText(r.bytes);
        EXPECT_EQ(decoded.text, r.text) << r.name;
        EXPECT_EQ(decoded.encoding, r.encoding) << r.name;
        EXPECT_EQ(decoded.badLine, r.badLine) << r.name;
    }
}

TEST(TextFile, WritesBackInTheMarkItWasReadWithElseUtf8) {
    const QString text = "黄金\r\n";
    EXPECT_EQ(encodeText(text, TextEncoding::Utf16LE), "\xFF\xFE" + utf16le(text));
    EXPECT_EQ(encodeText(text, TextEncoding::Utf8WithBom), "\xEF\xBB\xBF" + utf8(text));
    // A file read as GBK or as unmarked UTF-16 therefore changes to UTF-8 when it is saved.
    for (TextEncoding unmarked :
         {TextEncoding::Gbk, TextEncoding::Utf16LENoBom, TextEncoding::Utf8})
        EXPECT_EQ(encodeText(text, unmarked), utf8(text));
}

TEST(TextFile, LineBreaksInAOneLineTextBecomeBlanks) {
    struct Row {
        const char* name;
        QString text;
        QString expected;
    };
    // Each break becomes exactly one blank and nothing is trimmed, so a copied name ending in CR
    // LF keeps a blank at its end.
    const Row rows[] = {
        {"line feed inside", "新\n市场", "新 市场"},
        {"trailing line end of a copied name", "上证指数\r\n", "上证指数 "},
        {"CR LF is one break", "a\r\nb", "a b"},
        {"lone CR", "a\rb", "a b"},
        {"two breaks, two blanks", "a\n\nb", "a  b"},
        {"Unicode line and paragraph separators",
         QString("a") + QChar(0x2028) + "b" + QChar(0x2029), "a b "},
        {"no break, unchanged", " 2017/3/21 ", " 2017/3/21 "},
    };
    for (const Row& r : rows) EXPECT_EQ(withoutLineBreaks(r.text), r.expected) << r.name;
}

}  // namespace
