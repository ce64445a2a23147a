/*
 * Checks how an INI-style settings document is read, changed and written back, and how raw bytes
 * are split into decoded lines. A test puts exact bytes in the current folder, loads or rewrites
 * them, and then looks at the values read or at what is left on disk. Writes go through
 * writeString, which runs one setValue inside ProfileDocument::rewrite. The file names are
 * relative and two tests list the whole folder, so leftovers from another test would make them
 * fail.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include "core/base/AppError.h"
#include "core/files/ProfileFile.h"
#include "core/files/TextFile.h"
#include "support/Files.h"
#include "support/FullDisk.h"
#include "support/Printers.h"

namespace {

// The codec is looked up by name at run time, so the GBK cases need a Qt that was built with
// support for it.
QByteArray gbk(const QString& text) {
    return QStringEncoder("GBK").encode(text);
}

// A byte string with the zero bytes it holds.
template <std::size_t N>
QByteArray raw(const char (&bytes)[N]) {
    // N counts the literal's closing zero, hence N - 1. The length has to be passed, because the
    // constructor without one would stop at the first zero byte inside the text.
    return QByteArray(bytes, N - 1);
}

// The blanks around "=", the quotes, the empty line and the two trailing blanks are all
// deliberate: reads must ignore the padding, while writes must keep it on every line they do not
// change.
const QByteArray kFixture =
    "; kept comment\r\n"
    "[99格]\r\n"
    "0点位=3000\r\n"
    "0步长 =  \"10\" \r\n"
    "\r\n"
    "[Other]\r\n"
    "Key=  'quoted value'  \r\n";

// One key written as the profile functions write it: the file read, changed and
// replaced.
void writeString(const QString& path, const QString& section, const QString& key,
                 const QString& value) {
    // The lambda only runs during this call, so capturing the arguments by reference is fine.
    ProfileDocument::rewrite(
        path, [&](ProfileDocument& document) { document.setValue(section, key, value); });
}

TEST(ProfileFile, ReadsKeysLikeTheWindowsProfileFunctions) {
    writeFileBytes("set.ini", kFixture);
    const ProfileDocument file = ProfileDocument::load("set.ini");
    struct Row {
        const char* name;
        const char* section;
        const char* key;
        const char* expected;
    };
    // Trimming comes before unquoting: "0步长 =  \"10\" " loses its outer blanks first, then one
    // pair of quotes, and gives 10.
    const Row rows[] = {
        {"plain value", "99格", "0点位", "3000"},
        {"blanks and one pair of double quotes go", "99格", "0步长", "10"},
        {"single quotes go too", "Other", "Key", "quoted value"},
        {"section and key without regard to case", "OTHER", "kEY", "quoted value"},
        {"missing key gives the default", "99格", "1点位", "default"},
        {"missing section gives the default", "江恩四方形", "0点位", "default"},
        {"a key of another section is not found", "Other", "0点位", "default"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(file.value(QString::fromUtf8(r.section), QString::fromUtf8(r.key), "default"),
                  QString::fromUtf8(r.expected))
            << r.name;
    // A file that does not exist loads as an empty document instead of failing, so the caller's
    // default comes back.
    EXPECT_EQ(ProfileDocument::load("missing.ini").value("99格", "0点位", "10"), "10");
}

TEST(ProfileFile, WritesOneKeyAndKeepsEveryOtherLine) {
    struct Row {
        const char* name;
        const char* section;
        const char* key;
        const char* value;
        const char* expected;
    };
    // A replaced line is written afresh as key=value in the caller's spelling, so "Key=  'quoted
    // value'  " becomes "KEY=v". A new key goes above the empty line that closes its section, not
    // below it, and a new section follows the last line with no empty line between.
    const Row rows[] = {
        {"replaces the key in place", "99格", "0步长", "8",
         "; kept comment\r\n[99格]\r\n0点位=3000\r\n0步长=8\r\n\r\n[Other]\r\nKey=  'quoted value' "
         " \r\n"},
        {"appends a new key after the section's last line", "99格", "2点位", "1200.5",
         "; kept comment\r\n[99格]\r\n0点位=3000\r\n0步长 =  \"10\" "
         "\r\n2点位=1200.5\r\n\r\n[Other]\r\nKey=  'quoted value'  \r\n"},
        {"appends a missing section at the end", "江恩四方形", "-1点位", "10",
         "; kept comment\r\n[99格]\r\n0点位=3000\r\n0步长 =  \"10\" \r\n\r\n[Other]\r\nKey=  "
         "'quoted value'  \r\n[江恩四方形]\r\n-1点位=10\r\n"},
        {"matches the key without regard to case", "other", "KEY", "v",
         "; kept comment\r\n[99格]\r\n0点位=3000\r\n0步长 =  \"10\" \r\n\r\n[Other]\r\nKEY=v\r\n"},
    };
    for (const Row& r : rows) {
        // Each row starts again from the fixture, so no row sees the write of the one before.
        writeFileBytes("set.ini", kFixture);
        writeString("set.ini", QString::fromUtf8(r.section), QString::fromUtf8(r.key),
                    QString::fromUtf8(r.value));
        EXPECT_EQ(QString::fromUtf8(readFileBytes("set.ini")), QString::fromUtf8(r.expected))
            << r.name;
    }
}

TEST(ProfileFile, RemovingAKeyRemovesEachOfItsLines) {
    // A hand-edited file may hold a key twice; the second line must not come
    // to light as the removed key's value.
    writeFileBytes("set.ini", "[99格]\r\n0点位=10\r\n1步长=x\r\n0点位=1e309\r\n[B]\r\n0点位=2\r\n");
    ProfileDocument document = ProfileDocument::load("set.ini");
    document.removeKey("99格", "0点位");
    // Had only the first of the two lines gone, the key would still be found here with the value
    // 1e309.
    EXPECT_FALSE(document.contains("99格", "0点位"));
    EXPECT_EQ(document.value("99格", "1步长", "-"), "x");
    // The same key in section B must survive, since removal is limited to the section named.
    EXPECT_EQ(document.value("B", "0点位", "-"), "2");
}

TEST(ProfileFile, CreatesAMissingFileAndLeavesNoTemporaryFileBehind) {
    writeString("new.ini", "99格", "0点位", "3000");
    // The second write has to find the section that the first one created and add to it, not open
    // another.
    writeString("new.ini", "99格", "0步长", "10");
    EXPECT_EQ(QString::fromUtf8(readFileBytes("new.ini")), "[99格]\r\n0点位=3000\r\n0步长=10\r\n");
    EXPECT_EQ(QDir(".").entryList(QDir::Files), QStringList({"new.ini"}));
}

TEST(ProfileFile, LoadsGbkFilesOfTheWindowsProgramAndRewritesThemInUtf8) {
    // No byte order mark is present, so the encoding must be recognised from the bytes alone.
    writeFileBytes("old.ini", gbk("[江恩四方形]\r\n0点位=3000\r\n0单位=分钟\r\n"));
    EXPECT_EQ(ProfileDocument::load("old.ini").value("江恩四方形", "0单位", ""), "分钟");
    writeString("old.ini", "江恩四方形", "0点位", "3100");
    // The untouched second line must be converted too: had it stayed GBK among UTF-8 lines, this
    // comparison would fail.
    EXPECT_EQ(QString::fromUtf8(readFileBytes("old.ini")),
              "[江恩四方形]\r\n0点位=3100\r\n0单位=分钟\r\n");
}

TEST(ProfileFile, KeepsTheEncodingOfAFileWithAByteOrderMark) {
    // The encoder writes no mark unless asked to, so FF FE is put in front by hand.
    const QByteArray utf16 =
        QByteArray("\xFF\xFE") +
        QStringEncoder(QStringEncoder::Utf16LE).encode(u"[99格]\r\n0点位=1\r\n");
    writeFileBytes("wide.ini", utf16);
    EXPECT_EQ(ProfileDocument::load("wide.ini").value("99格", "0点位", ""), "1");
    writeString("wide.ini", "99格", "0点位", "2");
    const DecodedText written = decodeText(readFileBytes("wide.ini"));
    EXPECT_EQ(written.encoding, TextEncoding::Utf16LE);
    // Two lines and not three: the line end closing the text does not open another, empty line.
    EXPECT_EQ(written.lines, QList<TextLine>({QString("[99格]"), QString("0点位=2")}));
}

// The message names the file and says why, in the user's words.
TEST(ProfileFile, AFileThatCannotBeWrittenIsReportedWithItsPathAndWhy) {
    QDir().mkdir("blocked.ini");  // a folder where the file should be
    writeFileBytes("full.ini", "[99格]\r\n0点位=1\r\n");
    struct Case {
        const char* path;
        const char* message;
        bool diskFull;
    };
    // The three causes are a folder in the file's place, a parent folder that does not exist, and
    // a disk without room. Each has its own reason after the common opening of the message.
    const Case cases[] = {
        {"blocked.ini", "Unable to write to blocked.ini. 同名的文件夹已存在", false},
        {"gone/set.ini", "Unable to write to gone/set.ini. 文件夹不存在", false},
        {"full.ini", "Unable to write to full.ini. 文件太大或磁盘已满", true},
    };
    for (const Case& c : cases) {
        // Kept as a lambda so that the same attempt can run either directly or inside onAFullDisk.
        // The twenty-digit value makes the new full.ini 39 bytes long against the old 20.
        const auto write = [&] {
            try {
                writeString(c.path, "99格", "0点位", "12345678901234567890");
                // Reached only if nothing was thrown. ADD_FAILURE does not leave the test, so the
                // remaining cases still run.
                ADD_FAILURE() << c.path << ": the write was reported as done";
            } catch (const AppError& e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
            }
        };
        if (c.diskFull)
            onAFullDisk(write);
        else
            write();
    }
    // Reading is more lenient than writing: a folder under that name loads as an empty document
    // and gives the default.
    EXPECT_EQ(ProfileDocument::load("blocked.ini").value("99格", "0点位", "d"), "d");
    // The failed write must leave the old content whole, which rules out truncating the file
    // before the new bytes are stored.
    EXPECT_EQ(readFileBytes("full.ini"), "[99格]\r\n0点位=1\r\n");
    // Hidden is included so that a temporary file with a leading dot would show up. blocked.ini is
    // missing from the list because it is a folder.
    EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{"full.ini"});
}

// A line that is no valid text costs nothing at a rewrite: it stays byte for
// byte where it was, and a key on it is replaced like any other, so every later
// write goes through and no write is lost.
TEST(ProfileFile, ARewriteKeepsDamagedLinesAndReplacesTheirKeys) {
    // The third line holds the damaged value, and the fourth has a zero byte, so that part needs
    // raw to get past it.
    writeFileBytes("set.ini", "; \xFF comment\r\n[99格]\r\n0点位=3\xFF\r\n" +
                                  raw("备注=\x00\xFE\r\n[Other]\r\nK=v\r\n"));
    const ProfileDocument before = ProfileDocument::load("set.ini");
    EXPECT_EQ(before.value("99格", "0点位", "-"), "3" + QString(QChar(QChar::ReplacementCharacter)))
        << "read as far as it decodes";
    EXPECT_EQ(before.damagedLineOf("99格", "0点位"), 3);
    // Zero means that the key's line is sound; real line numbers start at 1.
    EXPECT_EQ(before.damagedLineOf("Other", "K"), 0);

    writeString("set.ini", "99格", "0点位", "3000");
    writeString("set.ini", "99格", "1点位", "1");
    // The damaged value is gone because its key was written, while the comment and the 备注 line
    // keep their odd bytes. The new key still lands after that damaged line, the last of its
    // section.
    EXPECT_EQ(readFileBytes("set.ini"), "; \xFF comment\r\n[99格]\r\n0点位=3000\r\n" +
                                            raw("备注=\x00\xFE\r\n1点位=1\r\n[Other]\r\nK=v\r\n"));
}

// Values set by the program go through the same filter as typed text: no NUL
// or other control character reaches the file, where a zero byte would make
// the next read take the text for UTF-16.
TEST(ProfileFile, NoWriteLeavesAControlCharacterInTheFile) {
    const QString nul(QChar(QChar::Null));
    // Section, key and value each carry a NUL. In the value the tab turns into a blank and the
    // other control characters vanish, leaving "3000 1". set.ini must not exist beforehand, as the
    // expected text holds this one entry only.
    writeString("set.ini", "99" + nul + "格", "0点" + nul + "位", "30" + nul + "00\t1\x01\x1b");
    EXPECT_EQ(QString::fromUtf8(readFileBytes("set.ini")), "[99格]\r\n0点位=3000 1\r\n");
    const DecodedText decoded = decodeText(readFileBytes("set.ini"));
    EXPECT_EQ(decoded.encoding, TextEncoding::Utf8);
    EXPECT_EQ(decoded.badLine, 0);
}

TEST(TextFile, DecidesTheEncodingByMarkThenUtf8ThenGbk) {
    struct Row {
        const char* name;
        QByteArray bytes;
        TextEncoding encoding;
    };
    // The order of the checks matters, because the UTF-8 bytes of Chinese text can often be read
    // as GBK as well. GBK is therefore what remains when there is no mark and the bytes are not
    // valid UTF-8.
    const Row rows[] = {
        {"UTF-8 without a mark", QString("伦敦金").toUtf8(), TextEncoding::Utf8},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + QString("伦敦金").toUtf8(),
         TextEncoding::Utf8WithBom},
        {"UTF-16 big endian",
         "\xFE\xFF" + QStringEncoder(QStringEncoder::Utf16BE).encode(u"伦敦金"),
         TextEncoding::Utf16BE},
        {"GBK of the Windows program", gbk("伦敦金"), TextEncoding::Gbk},
    };
    for (const Row& r : rows) {
        const DecodedText decoded = decodeText(r.bytes);
        // The mark must not turn up as a character at the start of the first line.
        EXPECT_EQ(decoded.lines, QList<TextLine>({QString("伦敦金")})) << r.name;
        EXPECT_EQ(decoded.encoding, r.encoding) << r.name;
    }
}

TEST(TextFile, SplitsLinesKeepingEmptyOnes) {
    EXPECT_EQ(splitLines("a\r\n\r\nb\r\n"), QStringList({"a", "", "b"}));
    // LF and a lone CR each end a line just as CR LF does, and a last line without an end still
    // counts.
    EXPECT_EQ(splitLines("a\nb\rc"), QStringList({"a", "b", "c"}));
    // Empty text has no lines at all, whereas a single line end makes one empty line.
    EXPECT_EQ(splitLines(""), QStringList());
    EXPECT_EQ(splitLines("\r\n"), QStringList({""}));
    // Every line gets a CR LF, the last one included, so splitting the result gives the same three
    // lines back.
    EXPECT_EQ(encodeText({QString("a"), QString(), QString("b")}, TextEncoding::Utf8),
              "a\r\n\r\nb\r\n");
}

}  // namespace
