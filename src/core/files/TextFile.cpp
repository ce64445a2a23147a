#include "core/files/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "core/base/AppError.h"

TextLine TextLine::damagedLine(const QByteArray& bytes, QString shown) {
    TextLine line(std::move(shown));
    line.damaged = bytes;
    return line;
}

namespace {

// How the code units of a text lie in its bytes.
struct CodeUnits {
    int size = 1;            // bytes per code unit
    bool bigEndian = false;  // of two-byte units

    // Whether the unit at byte `i` is the ASCII character `c`.
    bool isAscii(QByteArrayView bytes, qsizetype i, char c) const {
        if (size == 1) return bytes[i] == c;
        return bytes[i + (bigEndian ? 1 : 0)] == c && bytes[i + (bigEndian ? 0 : 1)] == 0;
    }
};

// The bytes cut after each line feed; a lone byte left over is a piece of its own.
QList<QByteArrayView> linePieces(QByteArrayView bytes, CodeUnits units) {
    QList<QByteArrayView> pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i + units.size <= bytes.size(); i += units.size) {
        if (!units.isAscii(bytes, i, '\n')) continue;
        pieces << bytes.sliced(start, i + units.size - start);
        start = i + units.size;
    }
    if (start < bytes.size()) pieces << bytes.sliced(start);
    return pieces;
}

// A piece without its line end (LF, CR LF or CR).
QByteArrayView withoutLineEnd(QByteArrayView piece, CodeUnits units) {
    if (piece.size() % units.size != 0) return piece;  // cut short: it has none
    for (const char end : {'\n', '\r'})
        if (piece.size() >= units.size && units.isAscii(piece, piece.size() - units.size, end))
            piece.chop(units.size);
    return piece;
}

// The byte-order mark is taken off before decoding; a U+FEFF at the start of a
// line is text and stays.
constexpr auto kDecoderFlags =
    QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

std::optional<QString> decodeStrictly(QStringDecoder decoder, QByteArrayView bytes) {
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || !decoder.isValid()) return std::nullopt;
    // A NUL character is no text: its zero byte has no place in a text file.
    // Nor is half a surrogate pair, which the UTF-16 decoders let through and
    // UTF-8 cannot hold.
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
// no GBK text, however its bytes pair up. Nor is it once a rewrite has kept
// that line and put a line end after it.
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

// What can be shown of a damaged line: its bytes decoded leniently, with
// U+FFFD for a NUL, a line break and half a surrogate pair as for any byte
// that could not be decoded.
QString shownText(QByteArrayView bytes, QStringConverter::Encoding encoding, CodeUnits units) {
    QString text = QStringDecoder(encoding, kDecoderFlags).decode(bytes);
    if (bytes.size() % units.size != 0) text += QChar(QChar::ReplacementCharacter);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (text[i].isSurrogate() || text[i] == QChar(QChar::Null) || text[i] == u'\r' ||
            text[i] == u'\n')
            text[i] = QChar(QChar::ReplacementCharacter);
    }
    return text;
}

void appendLines(DecodedText& decoded, const QString& text) {
    for (const QString& line : splitLines(text)) decoded.lines << line;
}

// How a file's bytes are read.
struct Reading {
    TextEncoding encoding;  // when the whole text decodes in `primary`
    TextEncoding mixed;     // when it is read line by line
    CodeUnits units;
    QStringConverter::Encoding primary;
    bool fallBackToGbk;  // a line that is no valid `primary` may be GBK
};

// Decodes line by line, so one bad line neither spoils nor hides the others; a
// line that still fails is kept as a damaged line.
DecodedText decodeLines(QByteArrayView bytes, const Reading& reading) {
    DecodedText decoded{{}, reading.mixed, 0};
    const QList<QByteArrayView> pieces = linePieces(bytes, reading.units);
    for (const QByteArrayView piece : pieces) {
        // A piece of odd length in UTF-16 is a character cut short, which the
        // decoder drops without a word.
        std::optional<QString> text = piece.size() % reading.units.size == 0
                                          ? decodeStrictly(reading.primary, piece)
                                          : std::nullopt;
        const QByteArrayView line = withoutLineEnd(piece, reading.units);
        if (!text && reading.fallBackToGbk && !endsInCutUtf8Character(line))
            text = decodeGbk(piece);
        if (text) {
            appendLines(decoded, *text);
            continue;
        }
        decoded.lines << TextLine::damagedLine(line.toByteArray(),
                                               shownText(line, reading.primary, reading.units));
        if (decoded.badLine == 0) decoded.badLine = int(decoded.lines.size());
    }
    return decoded;
}

// The code units of bytes without a byte-order mark when they are UTF-16.
// No UTF-8 or GBK text holds a zero byte, while UTF-16 has one in every ASCII
// character, line ends included: after the character code in little-endian
// order (odd offsets), before it in big-endian order. So the bytes are UTF-16
// when their length is even, their zeros lie mostly at one parity and run
// through the file: more than half of its lines (cut at line-feed bytes) hold
// one, and it has a UTF-16 line feed. A stray zero in UTF-8 text, a damaged
// byte, marks its own line only. Lines rather than characters: in UTF-16
// Chinese text the only zeros may be those of the line ends.
std::optional<CodeUnits> unmarkedUtf16(QByteArrayView bytes) {
    if (bytes.isEmpty() || bytes.size() % 2 != 0) return std::nullopt;
    qsizetype zerosAt[2] = {0, 0};
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == 0) ++zerosAt[i % 2];
    if (zerosAt[0] == zerosAt[1]) return std::nullopt;
    const qsizetype parity = zerosAt[1] > zerosAt[0] ? 1 : 0;
    qsizetype lines = 0;
    qsizetype linesWithZero = 0;
    bool zeroInLine = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 0 && i % 2 == parity) zeroInLine = true;
        if (bytes[i] != '\n' && i + 1 < bytes.size()) continue;
        ++lines;
        if (zeroInLine) ++linesWithZero;
        zeroInLine = false;
    }
    if (2 * linesWithZero <= lines) return std::nullopt;
    const CodeUnits units{2, parity == 0};
    for (qsizetype i = 0; i < bytes.size(); i += 2)
        if (units.isAscii(bytes, i, '\n')) return units;
    return std::nullopt;
}

// The reading of bytes by their byte-order mark, or by their zero bytes, and
// the bytes after the mark.
std::pair<QByteArrayView, Reading> readingOf(QByteArrayView bytes) {
    using enum TextEncoding;
    constexpr CodeUnits byte{1, false};
    constexpr CodeUnits little{2, false};
    constexpr CodeUnits big{2, true};
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {bytes.sliced(3), {Utf8WithBom, Utf8WithBom, byte, QStringConverter::Utf8, true}};
    if (bytes.startsWith("\xFF\xFE"))
        return {bytes.sliced(2), {Utf16LE, Utf16LE, little, QStringConverter::Utf16LE, false}};
    if (bytes.startsWith("\xFE\xFF"))
        return {bytes.sliced(2), {Utf16BE, Utf16BE, big, QStringConverter::Utf16BE, false}};
    if (const auto units = unmarkedUtf16(bytes)) {
        if (units->bigEndian)
            return {bytes, {Utf16BENoBom, Utf16BENoBom, big, QStringConverter::Utf16BE, false}};
        return {bytes, {Utf16LENoBom, Utf16LENoBom, little, QStringConverter::Utf16LE, false}};
    }
    return {bytes, {Utf8, Gbk, byte, QStringConverter::Utf8, true}};
}

}  // namespace

DecodedText decodeText(const QByteArray& bytes) {
    const auto [body, reading] = readingOf(bytes);
    if (body.size() % reading.units.size == 0) {
        if (const auto text = decodeStrictly(reading.primary, body)) {
            DecodedText decoded{{}, reading.encoding, 0};
            appendLines(decoded, *text);
            return decoded;
        }
    }
    return decodeLines(body, reading);
}

QByteArray encodeText(const QList<TextLine>& lines, TextEncoding encoding) {
    QByteArray bytes;
    QStringConverter::Encoding code = QStringConverter::Utf8;
    int unit = 1;
    switch (encoding) {
        case TextEncoding::Utf8WithBom:
            bytes = "\xEF\xBB\xBF";
            break;
        case TextEncoding::Utf16LE:
            bytes = "\xFF\xFE";
            code = QStringConverter::Utf16LE;
            unit = 2;
            break;
        case TextEncoding::Utf16BE:
            bytes = "\xFE\xFF";
            code = QStringConverter::Utf16BE;
            unit = 2;
            break;
        case TextEncoding::Utf8:
        case TextEncoding::Gbk:
        case TextEncoding::Utf16LENoBom:
        case TextEncoding::Utf16BENoBom:
            break;
    }
    QStringEncoder encoder(code, QStringEncoder::Flag::Stateless);
    const QByteArray lineEnd = encoder.encode(u"\r\n");
    for (const TextLine& line : lines) {
        if (line.isDamaged()) {
            bytes += line.damaged;
            // A line cut in a two-byte unit gets a zero byte, so the lines after
            // it keep their units whole.
            if (line.damaged.size() % unit != 0) bytes += '\0';
        } else {
            bytes += encoder.encode(line.text);
        }
        bytes += lineEnd;
    }
    return bytes;
}

std::optional<DecodedText> readTextFile(const QString& path) {
    QFile file(path);
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    return decodeText(file.readAll());
}

QString undecodableTextMessage(const QString& path, int badLine) {
    // One arg call: a path holding "%2" must not take the line number.
    return QStringLiteral("Cannot read file \"%1\": line %2 is not valid text")
        .arg(path, QString::number(badLine));
}

namespace {

std::function<void(WriteStep, const QString&)>& stepHook() {
    static std::function<void(WriteStep, const QString&)> hook;
    return hook;
}

void reached(WriteStep step, const QString& path) {
    if (stepHook()) stepHook()(step, path);
}

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

// The file a write to `path` replaces: a link is followed, so the link stays
// and the file it names gets the new bytes.
QString finalTarget(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) return path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.symLinkTarget() : target;
}

// A new file beside `target` named "<target>.XXXXXX" (six letters or digits),
// the one pattern of the program's temporary files. Created with the mode a
// new file gets (0666 less the umask); -1 with errno set on failure.
int createTemporary(const QString& target, QString& name) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> letter(0, int(sizeof kLetters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix;
        for (int i = 0; i < 6; ++i) suffix += QLatin1Char(kLetters[letter(random)]);
        name = target + u'.' + suffix;
        const int fd =
            ::open(nativePath(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t chunk = ::write(fd, bytes.constData() + written, bytes.size() - written);
        if (chunk < 0 && errno == EINTR) continue;
        if (chunk < 0) return false;
        if (chunk == 0) {
            errno = ENOSPC;
            return false;
        }
        written += chunk;
    }
    return true;
}

void syncFolderOf(const QString& path) {
    const int fd = ::open(nativePath(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
    reached(WriteStep::FolderSynced, path);
}

}  // namespace

void setWriteStepHook(std::function<void(WriteStep, const QString&)> hook) {
    stepHook() = std::move(hook);
}

QString systemErrorReason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("磁盘已满");
        case EFBIG:
            return QStringLiteral("文件太大或磁盘已满");
        case EACCES:
        case EPERM:
            return QStringLiteral("没有写入权限");
        case EROFS:
            return QStringLiteral("磁盘是只读的");
        case EISDIR:
            return QStringLiteral("同名的文件夹已存在");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("文件夹不存在");
        case ENOTEMPTY:
            return QStringLiteral("文件夹不是空的");
        case ENAMETOOLONG:
            return QStringLiteral("文件名太长");
        case EIO:
            return QStringLiteral("磁盘读写出错");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("打开的文件太多");
        case EBUSY:
        case ETXTBSY:
            return QStringLiteral("文件正被占用");
        default:
            return QStringLiteral("系统错误 %1（%2）")
                .arg(QString::number(error), QString::fromLocal8Bit(std::strerror(error)));
    }
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* reason,
                         DiskFlush flush) {
    const auto fail = [reason](int error) {
        if (reason) *reason = systemErrorReason(error);
        return false;
    };
    const QString target = finalTarget(path);
    struct stat old {};
    const bool existed = ::stat(nativePath(target).constData(), &old) == 0;
    // A rename would replace what a write may not: a folder or a read-only file.
    if (existed && S_ISDIR(old.st_mode)) return fail(EISDIR);
    if (existed && ::access(nativePath(target).constData(), W_OK) != 0) return fail(errno);

    QString temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0) return fail(errno);
    const QByteArray temporaryPath = nativePath(temporary);
    const auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(temporaryPath.constData());
        return fail(error);
    };
    // The old file's rights stay with the new bytes.
    if (existed) (void)::fchmod(fd, old.st_mode & 07777);
    if (!writeAll(fd, bytes)) return abandon(errno);
    if (flush == DiskFlush::Flush) {
        if (::fsync(fd) != 0) return abandon(errno);
        reached(WriteStep::Synced, temporary);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporaryPath.constData());
        return fail(error);
    }
    reached(WriteStep::Written, temporary);
    if (::rename(temporaryPath.constData(), nativePath(target).constData()) != 0) {
        const int error = errno;
        ::unlink(temporaryPath.constData());
        return fail(error);
    }
    reached(WriteStep::Renamed, target);
    if (flush == DiskFlush::Flush) syncFolderOf(target);
    return true;
}

bool removeFileDurably(const QString& path, QString* reason) {
    if (::unlink(nativePath(path).constData()) != 0 && errno != ENOENT) {
        if (reason) *reason = systemErrorReason(errno);
        return false;
    }
    reached(WriteStep::Removed, path);
    syncFolderOf(path);
    return true;
}

namespace {

bool isTemporaryFileOf(const QString& fileName, const QString& name) {
    if (name.size() != fileName.size() + 7 || !name.startsWith(fileName) ||
        name[fileName.size()] != u'.')
        return false;
    for (qsizetype i = fileName.size() + 1; i < name.size(); ++i)
        if (!((name[i] >= u'0' && name[i] <= u'9') || (name[i] >= u'a' && name[i] <= u'z') ||
              (name[i] >= u'A' && name[i] <= u'Z')))
            return false;
    return true;
}

}  // namespace

void removeLeftoverTemporaryFiles(const QString& folder, const QStringList& fileNames) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        for (const QString& fileName : fileNames)
            if (isTemporaryFileOf(fileName, name)) {
                QFile::remove(dir.filePath(name));
                break;
            }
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

QString singleLineText(QStringView text) {
    QString single;
    single.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;  // one blank for CR LF
        if ((c >= u'\t' && c <= u'\r') || c == 0x2028 || c == 0x2029)
            single += u' ';
        else if (c >= 0x20)
            single += QChar(c);
        // Any other C0 control character is dropped.
    }
    return single;
}
