/*
 * Pins down how text files are decoded line by line, written back and replaced on disk. Bytes go
 * through decodeText, which yields lines, an encoding and the number of the first bad line;
 * encodeText turns lines and encoding back into bytes. A line that cannot be decoded carries its
 * original bytes along with a readable form, and this is what lets a rewrite keep it unchanged.
 * The remaining tests cover one-line text, the message for an unreadable line, and
 * writeFileAtomically, which must leave either the old entry or the complete new file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include "core/files/TextFile.h"
#include "support/Files.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// Needs a Qt with a GBK codec, since the encoder is looked up by name at run time.
QByteArray gbk(const QString& text) {
    return QStringEncoder("GBK").encode(text);
}
QByteArray utf8(const QString& text) {
    return text.toUtf8();
}
// Adds no byte order mark; rows that want one put FF FE in front themselves.
QByteArray utf16le(const QString& text) {
    return QStringEncoder(QStringEncoder::Utf16LE).encode(text);
}
// Like utf16le it leaves the mark out, so a marked row has to add FE FF itself.
QByteArray utf16be(const QString& text) {
    return QStringEncoder(QStringEncoder::Utf16BE).encode(text);
}

// The iterator pair builds a TextLine from each QString, so every line of the result is one
// without damage.
QList<TextLine> sound(const QStringList& texts) {
    return {texts.begin(), texts.end()};
}

// Pairs the bytes that must survive a rewrite with the text shown for them, in which U+FFFD stands
// for what could not be read.
TextLine damaged(const QByteArray& bytes, const QString& shown) {
    return TextLine::damagedLine(bytes, shown);
}

// U+FFFD, the character put where bytes do not decode.
const QString kFffd(QChar(QChar::ReplacementCharacter));

// A settings file as the workbench writes it: UTF-8, CR LF.
const QByteArray kSettings = utf8(
    "[波动法则]\r\nL低点价格=1234\r\nH高点价格=88\r\n[矩阵]\r\n单位=天\r\n循环数=5\r\n"
    "起始点位=1\r\n");

// kSettings with the byte at `offset` replaced.
QByteArray withByte(int offset, char byte) {
    // Works on a copy, so kSettings stays intact for the other rows. The offset must lie inside
    // the text and counts bytes, not characters: each Chinese character takes three.
    QByteArray bytes = kSettings;
    bytes[offset] = byte;
    return bytes;
}

TEST(TextFile, DecodesEachKindOfListFile) {
    struct Row {
        const char* name;
        // Raw input, which may hold zero bytes; a row that needs them gives the length explicitly.
        QByteArray bytes;
        QList<TextLine> lines;
        TextEncoding encoding;
        // Counted from 1; zero says that every line could be decoded.
        int badLine;
    };
    // Byte offset of the value in "H高点价格=88". The rows below reach its neighbours from here: 2
    // back is the last byte of 格, just before the "=", and 3 on is the line feed, after both
    // digits and the CR.
    const qsizetype in88 = kSettings.indexOf("88");
    // Gbk is the answer for unmarked bytes that are neither UTF-8 throughout nor UTF-16, so it
    // does not promise that each line is GBK: lines are decoded one at a time. In the UTF-16 file
    // of odd length, the bytes C4 9E D1 91 0D 00 precede the 0A. Read as UTF-8, C4 9E gives Ğ and
    // D1 91 gives ё, and the last two bytes each become U+FFFD. The bytes 00 D1 after the 0A form
    // the second damaged line.
    const Row rows[] = {
        {"plain UTF-8", utf8("上证指数\r\n伦敦金\r\n"), sound({"上证指数", "伦敦金"}),
         TextEncoding::Utf8, 0},
        {"GBK of the Windows program", gbk("上证指数\r\n伦敦金\r\n"), sound({"上证指数", "伦敦金"}),
         TextEncoding::Gbk, 0},
        {"UTF-8 list with one GBK line edited in",
         utf8("上证指数\r\n") + gbk("黄金\r\n") + utf8("伦敦金\r\n"),
         sound({"上证指数", "黄金", "伦敦金"}), TextEncoding::Gbk, 0},
        {"GBK line in a UTF-8 file with a mark",
         "\xEF\xBB\xBF" + utf8("上证指数\r\n") + gbk("黄金"), sound({"上证指数", "黄金"}),
         TextEncoding::Utf8WithBom, 0},
        {"UTF-16 LE without a mark", utf16le("上证指数\r\nGold\r\n"), sound({"上证指数", "Gold"}),
         TextEncoding::Utf16LENoBom, 0},
        {"UTF-16 BE without a mark", utf16be("上证指数\r\nGold\r\n"), sound({"上证指数", "Gold"}),
         TextEncoding::Utf16BENoBom, 0},
        // Its only zero bytes are those of the line ends.
        {"Chinese names in UTF-16 LE without a mark", utf16le("上证指数\r\n深证指数\r\n伦敦金\r\n"),
         sound({"上证指数", "深证指数", "伦敦金"}), TextEncoding::Utf16LENoBom, 0},
        {"UTF-16 LE with a mark", "\xFF\xFE" + utf16le("黄金\r\n"), sound({"黄金"}),
         TextEncoding::Utf16LE, 0},
        {"a line neither UTF-8 nor GBK",
         utf8("上证指数\r\n") + "ab\xC9\r\n" + utf8("伦敦金\r\n"),
         {u"上证指数"_s, damaged("ab\xC9", "ab" + kFffd), u"伦敦金"_s},
         TextEncoding::Gbk,
         2},
        {"a UTF-16 file with a mark cut in a character",
         "\xFF\xFE" + utf16le("黄金\r\n") + utf16le("金").left(1),
         {u"黄金"_s, damaged(utf16le("金").left(1), kFffd)},
         TextEncoding::Utf16LE,
         2},
        // An odd length is no UTF-16 without a mark: every line is kept as it is.
        {"a UTF-16 file without a mark cut in a character",
         utf16le("黄金\r\n") + utf16le("金").left(1),
         {damaged(utf16le("黄金\r"), u"Ğё"_s + kFffd + kFffd),
          damaged(QByteArray(1, 0) + utf16le("金").left(1), kFffd + kFffd)},
         TextEncoding::Gbk,
         1},
        {"a NUL character in UTF-16 without a mark",
         utf16le("Gold\r\n") + QByteArray(2, 0),
         {u"Gold"_s, damaged(QByteArray(2, 0), kFffd)},
         TextEncoding::Utf16LENoBom,
         2},
        {"a zero-width no-break space opening a line after the mark",
         "\xEF\xBB\xBF" + utf8(QString(QChar(0xFEFF)) + "Gold\r\n" + QChar(0xFEFF) + "金"),
         sound({QString(QChar(0xFEFF)) + "Gold", QString(QChar(0xFEFF)) + "金"}),
         TextEncoding::Utf8WithBom, 0},
        // UTF-8 cannot hold half a surrogate pair: written back, it would be lost.
        {"half a surrogate pair in UTF-16 without a mark",
         utf16le("Gold\r\n") + QByteArray("\x00\xD8"
                                          "a\x00",
                                          4),
         {u"Gold"_s, damaged(QByteArray("\x00\xD8"
                                        "a\x00",
                                        4),
                             kFffd + "a")},
         TextEncoding::Utf16LENoBom,
         2},
        // A stray zero byte is no sign of UTF-16: it costs its own line only.
        {"a UTF-8 file with one byte zeroed in a value",
         withByte(int(in88), 0),
         {u"[波动法则]"_s, u"L低点价格=1234"_s,
          damaged(utf8("H高点价格=") + QByteArray("\x00"
                                                  "8",
                                                  2),
                  "H高点价格=" + kFffd + "8"),
          u"[矩阵]"_s, u"单位=天"_s, u"循环数=5"_s, u"起始点位=1"_s},
         TextEncoding::Gbk,
         3},
        {"a UTF-8 file with one byte zeroed in a key",
         withByte(int(in88) - 2, 0),
         {u"[波动法则]"_s, u"L低点价格=1234"_s,
          damaged(utf8("H高点价格").chopped(1) + '\0' + "=88",
                  "H高点价" + kFffd + kFffd + kFffd + "=88"),
          u"[矩阵]"_s, u"单位=天"_s, u"循环数=5"_s, u"起始点位=1"_s},
         TextEncoding::Gbk,
         3},
        // The zero takes the line feed: two lines become one damaged line.
        {"a UTF-8 file with a line feed zeroed",
         withByte(int(in88) + 3, 0),
         {u"[波动法则]"_s, u"L低点价格=1234"_s,
          damaged(utf8("H高点价格=88\r") + '\0' + utf8("[矩阵]"),
                  "H高点价格=88" + kFffd + kFffd + "[矩阵]"),
          u"单位=天"_s, u"循环数=5"_s, u"起始点位=1"_s},
         TextEncoding::Gbk,
         3},
        // Without a UTF-16 line feed even a zero at the right place is no UTF-16.
        {"a list of one name holding a zero byte",
         QByteArray("a\0\r\n", 4),
         {damaged(QByteArray("a\0", 2), "a" + kFffd)},
         TextEncoding::Gbk,
         1},
        // Once a rewrite has put a line end after it, such a line is no GBK text either.
        {"a line cut in a UTF-8 character, a line end after it",
         utf8("金\r\n") + "8\xE9\x87\r\n" + utf8("银\r\n"),
         {u"金"_s, damaged("8\xE9\x87", "8" + kFffd + kFffd), u"银"_s},
         TextEncoding::Gbk,
         2},
        {"a file cut in a UTF-8 character",
         utf8("金\r\n") + "8\xE9\x87",
         {u"金"_s, damaged("8\xE9\x87", "8" + kFffd + kFffd)},
         TextEncoding::Gbk,
         2},
    };
    for (const Row& r : rows) {
        const DecodedText decoded = decodeText(r.bytes);
        // For a damaged line, the expected value holds both its bytes and its shown text.
        EXPECT_EQ(decoded.lines, r.lines) << r.name;
        EXPECT_EQ(decoded.encoding, r.encoding) << r.name;
        EXPECT_EQ(decoded.badLine, r.badLine) << r.name;
    }
}

// Only a file that had a mark keeps its encoding. Unmarked ones become UTF-8 without a mark, so a
// GBK file changes its encoding at the first rewrite.
TEST(TextFile, WritesBackInTheMarkItWasReadWithElseUtf8) {
    const QList<TextLine> lines = sound({"黄金", "白银"});
    const QString text = "黄金\r\n白银\r\n";
    // encodeText has to write the mark itself, because the lines it is given do not contain one.
    EXPECT_EQ(encodeText(lines, TextEncoding::Utf16LE), "\xFF\xFE" + utf16le(text));
    EXPECT_EQ(encodeText(lines, TextEncoding::Utf16BE), "\xFE\xFF" + utf16be(text));
    EXPECT_EQ(encodeText(lines, TextEncoding::Utf8WithBom), "\xEF\xBB\xBF" + utf8(text));
    // Gbk and unmarked UTF-16 must give the same bytes as Utf8 here, with no mark added.
    for (TextEncoding unmarked :
         {TextEncoding::Gbk, TextEncoding::Utf16LENoBom, TextEncoding::Utf8})
        EXPECT_EQ(encodeText(lines, unmarked), utf8(text));
}

// A rewrite keeps a line it could not read byte for byte, in its place, and the
// next read finds it where it was: nothing of it is lost, however often the
// file is written.
TEST(TextFile, ADamagedLineIsWrittenBackByteForByte) {
    struct Row {
        const char* name;
        QByteArray bytes;
        QByteArray rewritten;
    };
    // Sound lines may change their bytes, damaged ones may not: GBK lines turn into UTF-8 and LF
    // becomes CR LF, while the FF between them stays. A file cut in the middle of a character
    // gains a line end after the cut, but the bytes 8 E9 87 before it are the same.
    const Row rows[] = {
        {"a stray zero in UTF-8", withByte(int(kSettings.indexOf("1234")), 0),
         withByte(int(kSettings.indexOf("1234")), 0)},
        {"bytes neither UTF-8 nor GBK, LF line ends", utf8("金\n") + "\xFF\xFE\n" + utf8("银\n"),
         utf8("金\r\n") + "\xFF\xFE\r\n" + utf8("银\r\n")},
        {"GBK lines and a damaged one", gbk("黄金\r\n") + "\xFF\r\n" + gbk("白银\r\n"),
         utf8("黄金\r\n") + "\xFF\r\n" + utf8("白银\r\n")},
        {"a file cut in a UTF-8 character", utf8("金\r\n") + "8\xE9\x87",
         utf8("金\r\n") + "8\xE9\x87\r\n"},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + utf8("金\r\n") + QByteArray("a\x00z\r\n", 5),
         "\xEF\xBB\xBF" + utf8("金\r\n") + QByteArray("a\x00z\r\n", 5)},
        {"half a surrogate pair in UTF-16 with a mark",
         "\xFF\xFE" + utf16le("金\r\n") + QByteArray("\x00\xD8", 2) + utf16le("\r\n"),
         "\xFF\xFE" + utf16le("金\r\n") + QByteArray("\x00\xD8", 2) + utf16le("\r\n")},
    };
    for (const Row& r : rows) {
        const DecodedText decoded = decodeText(r.bytes);
        // Makes sure that the row really contains a damaged line; without one the comparisons
        // below would say nothing about keeping it.
        ASSERT_GT(decoded.badLine, 0) << r.name;
        const QByteArray written = encodeText(decoded.lines, decoded.encoding);
        // Compared as hex so that a failure shows bytes that could not be printed as text.
        EXPECT_EQ(written.toHex(' '), r.rewritten.toHex(' ')) << r.name;
        // Reading the result again must give the same lines and the same bad line number. This
        // makes the rewrite repeatable, with no further loss at the second or third time.
        const DecodedText again = decodeText(written);
        EXPECT_EQ(again.lines, decoded.lines) << r.name;
        EXPECT_EQ(again.badLine, decoded.badLine) << r.name;
    }
}

TEST(TextFile, AOneLineTextHasBlanksForLineBreaksAndNoControlCharacters) {
    struct Row {
        const char* name;
        QString text;
        QString expected;
    };
    // Breaks are replaced, not trimmed, so a trailing CR LF leaves one blank at the end. CR LF
    // counts as one break, but two line feeds give two blanks. Tab, vertical tab and form feed
    // also become blanks, while NUL, 01, 1B and 1F disappear. 7F is kept, as the expected text
    // shows.
    const Row rows[] = {
        {"line feed inside", "新\n市场", "新 市场"},
        {"trailing line end of a copied name", "上证指数\r\n", "上证指数 "},
        {"CR LF is one break", "a\r\nb", "a b"},
        {"lone CR", "a\rb", "a b"},
        {"two breaks, two blanks", "a\n\nb", "a  b"},
        {"Unicode line and paragraph separators",
         QString("a") + QChar(0x2028) + "b" + QChar(0x2029), "a b "},
        {"tab, vertical tab and form feed", "a\tb\vc\fd", "a b c d"},
        {"NUL is dropped", QString("30") + QChar(QChar::Null) + "00", "3000"},
        {"other control characters are dropped", QString("\x01上\x1b证\x1f") + QChar(0x7F),
         QString("上证") + QChar(0x7F)},
        {"no break, unchanged", " 2017/3/21 ", " 2017/3/21 "},
    };
    for (const Row& r : rows) EXPECT_EQ(singleLineText(r.text), r.expected) << r.name;
}

TEST(TextFile, AnUndecodableLineIsNamedWhateverThePathHolds) {
    // The path itself contains "%2". Filling a template by chained arg() calls would replace that
    // as well and print the line number inside the path.
    EXPECT_EQ(undecodableTextMessage("/home/a/pct2x%2/设置.ini", 22),
              "Cannot read file \"/home/a/pct2x%2/设置.ini\": line 22 is not valid text");
    // Both markers in the path must come out untouched, with the 3 only in its own place.
    EXPECT_EQ(undecodableTextMessage("%1%2", 3),
              "Cannot read file \"%1%2\": line 3 is not valid text");
}

// Both ways of replacing a file, flushed and not, leave the old file or the new
// one and nothing beside it, and refuse to put a file in a folder's place (the
// tests of read-only files run as another user: tests/faults).
TEST(TextFile, AReplaceWithOrWithoutFlushIsWholeOrNothingAndLeavesNoTemporaryFile) {
    // What already stands under the target name when the write begins.
    enum class Before { None, File, Directory };
    struct Case {
        const char* name;
        Before before;
        bool written;
    };
    const Case cases[] = {
        {"a new file", Before::None, true},
        {"over an old file", Before::File, true},
        {"over a folder", Before::Directory, false},
    };
    const QByteArray bytes = "BM new picture\r\n";
    // Two flush modes times three starting states give six runs, and the expected outcome depends
    // on the state alone.
    for (const DiskFlush flush : {DiskFlush::Flush, DiskFlush::None}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.name);
            SCOPED_TRACE(flush == DiskFlush::Flush ? "flushed" : "not flushed");
            QDir folder(QDir::current().filePath(u"replace"_s));
            // Each run starts in an empty folder; otherwise the file of the previous run would be
            // taken for this one's, or a leftover would upset the listing.
            folder.removeRecursively();
            // mkdir fails if the folder still exists, so this also confirms that the removal
            // worked.
            ASSERT_TRUE(QDir::current().mkdir(u"replace"_s));
            const QString path = folder.filePath(u"1.bmp"_s);
            if (k.before == Before::Directory) {
                ASSERT_TRUE(folder.mkdir(u"1.bmp"_s));
            }
            if (k.before == Before::File) writeFileBytes(path, "old");

            QString reason;
            EXPECT_EQ(writeFileAtomically(path, bytes, &reason, flush), k.written);
            // The reason is filled in exactly when the write fails, so a caller may show it
            // without a further check.
            EXPECT_EQ(reason.isEmpty(), k.written) << reason.toStdString();
            // Hidden entries and folders are listed too, so a temporary file left beside the
            // target would be seen after a success as well as after a failure.
            EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList{u"1.bmp"_s});
            if (k.written) {
                EXPECT_EQ(readFileBytes(path), bytes);
            }
            if (k.before == Before::Directory) {
                // A refused write must not have removed or renamed the folder on the way.
                EXPECT_TRUE(QFileInfo(path).isDir());
            }
        }
    }
}

}  // namespace
