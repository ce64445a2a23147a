// Every file the workbench reads or writes, under the faults a disk can show:
// damaged text, odd but readable encodings, a folder in the file's place, no
// rights, a full disk. The window is driven like a user: start-up, close,
// compute buttons, market commands, figure workers, line-tool capture and save.

#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/base/AppError.h"
#include "core/files/ProgramFolder.h"
#include "core/files/TextFile.h"
#include "core/hexagon/HexagonTables.h"
#include "core/wheel/WheelFigure.h"
#include "support/Files.h"
#include "support/FullDisk.h"
#include "support/StartedWindow.h"
#include "support/UiDriver.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/FigureExport.h"
#include "ui/canvas/LineToolCommands.h"
#include "ui/controls/ComboBox.h"
#include "ui/pages/HexagonPage.h"
#include "ui/pages/WheelPage.h"
#include "ui/shell/Application.h"
#include "ui/shell/TForm5.h"

using namespace Qt::StringLiterals;

namespace {

// Read-only files and folders mean nothing to root, and CI runs the tests as
// root: the program becomes "nobody" before anything else runs. Its home, data,
// runtime and temporary folders then lie in a folder of its own.
class OwnUserAndHome {
public:
    OwnUserAndHome() {
        char pattern[] = "/tmp/xuanshuce-faults-XXXXXX";
        if (!mkdtemp(pattern)) return;
        m_home = pattern;
        for (const char* sub : {"/tmp", "/share", "/cache", "/config", "/runtime"})
            ::mkdir((m_home + sub).c_str(), 0700);
        if (geteuid() == 0) {
            constexpr uid_t nobody = 65534;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(m_home))
                if (::chown(entry.path().c_str(), nobody, nobody) != 0) std::abort();
            if (::chown(m_home.c_str(), nobody, nobody) != 0) std::abort();
            if (setgroups(0, nullptr) != 0 || setresgid(nobody, nobody, nobody) != 0 ||
                setresuid(nobody, nobody, nobody) != 0)
                std::abort();
        }
        setenv("HOME", m_home.c_str(), 1);
        setenv("TMPDIR", (m_home + "/tmp").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_home + "/share").c_str(), 1);
        setenv("XDG_CACHE_HOME", (m_home + "/cache").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_home + "/config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (m_home + "/runtime").c_str(), 1);
    }
    ~OwnUserAndHome() {
        std::error_code ignored;
        if (!m_home.empty()) std::filesystem::remove_all(m_home, ignored);
    }

private:
    std::string m_home;
};
const OwnUserAndHome ownUserAndHome;

QByteArray utf16le(const QString& text) {
    return QStringEncoder(QStringEncoder::Utf16LE).encode(text);
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

enum class Folder { Working, Program };

// The fresh working directory and program folder of the test (installed by the
// test main) and a per-user data folder of its own.
class FileFaults : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(m_dataHome.isValid());
        qputenv("XDG_DATA_HOME", m_dataHome.path().toUtf8());
        m_working = QDir::currentPath();
        m_program = programFolder();
        // The test's program folder is the executable's folder, so the rule
        // for an unwritable one applies to it.
        setProgramFolderOverride(QString());
        setExecutableFolderOverride(m_program);
    }

    void TearDown() override {
        m_window.reset();
        // Writable again, so the folders can be removed.
        for (const QString& folder : {m_working, m_program}) {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            for (const QString& name : entriesOf(folder))
                QFile::setPermissions(QDir(folder).filePath(name),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        setExecutableFolderOverride(QString());
        setProgramFolderOverride(m_program);
    }

    QString folder(Folder which) const { return which == Folder::Working ? m_working : m_program; }
    QString pathOf(Folder which, const QString& name) const {
        return QDir(folder(which)).filePath(name);
    }
    QString dataFolder() const {
        return QDir(m_dataHome.path()).filePath(u"xuanshuce/xuanshuce"_s);
    }

    // Creates the window as the program's start does; returns the boxes shown.
    QStringList start() {
        StartedWindow started = startWindow();
        m_window = std::move(started.window);
        m_window->show();
        return started.messages;
    }
    QStringList close() {
        return messageBoxesDuring([this] { m_window->close(); });
    }
    TForm5& window() { return *m_window; }

    template <typename T = QLineEdit>
    T* named(const QString& name) {
        return control<T>(*m_window, name);
    }

    HexagonPage* hexagon() {
        m_window->ensurePageBuilt(ToolPage::Hexagon);
        return m_window->findChild<HexagonPage*>();
    }
    WheelPage* wheel() {
        m_window->ensurePageBuilt(ToolPage::Wheel);
        return m_window->findChild<WheelPage*>();
    }

    void pressTool(const QString& name) { click(named<QToolButton>(name)); }

    // A hexagon drawn and captured into its picture: test.bmp and 0.bmp written.
    void captureHexagon() {
        showToolPage(*m_window, u"江恩六角形"_s);
        click(hexagon()->btn19);
        pressTool(u"Line8"_s);
        waitForWrites();
        ASSERT_TRUE(m_window->drawingSession().figureFrozen());
    }

    // The snapshot files and test.bmp are written by a worker; its failures
    // show when it is waited for.
    void waitForWrites() { m_window->drawingSession().waitForWrites(); }

    // One stroke of the line tool, from the left edge through the picture's centre.
    void strokeOnHexagon() {
        FigureCanvas* picture = hexagon()->img4;
        const QPoint at(20, picture->height() / 2);
        QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(picture, at);
        QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, at);
        waitForWrites();
    }

    QTemporaryDir m_dataHome;
    QString m_working;
    QString m_program;
    std::unique_ptr<TForm5> m_window;
};

// ---------------------------------------------------------------------------
// Writes under faults. Every file of the working directory lies there from an
// earlier run; the fault is set up right before the user action that writes the
// file. After it the old file must be there byte for byte, its folder must hold
// no new entry (no temporary file left behind), and one error box must name
// the file.

using Step = std::function<void(FileFaults&)>;

struct WrittenFile {
    const char* name;
    QString fileName;
    Folder folder;
    QString errorStart;  // the error box's text up to the file's name
    Step prepare;        // after start-up, before the fault
    Step write;          // the user action that writes the file
    // The file the same action writes first, which a fault of the whole folder
    // stops the action at ("": this one).
    QString writtenFirst = {};
    // A file the same action still writes when only this one fails ("": none).
    QString writtenBeside = {};
};

enum class WriteFault { Directory, ReadOnlyFile, ReadOnlyFolder, FullDisk };

const std::vector<std::pair<QString, QByteArray>>& workingFiles() {
    static const std::vector<std::pair<QString, QByteArray>> files = {
        {u"设置.ini"_s, "[波动法则]\r\nL低点价格=1234\r\n"},
        {u"shichang"_s, "上证指数\r\n恒生指数\r\n"},
        {u"shichang99d"_s, "上证指数\r\n恒生指数\r\n"},
        {u"shichang99t"_s, "上证指数\r\n恒生指数\r\n"},
        {u"Saveshichangcans.ini"_s, "[江恩四方形]\r\n0点位=2638.88\r\n"},
        {u"Saveshichangcans99d.ini"_s, "[99格]\r\n0点位=3000\r\n"},
        {u"Saveshichangcans99t.ini"_s, "[99格]\r\n0时间间隔=7\r\n"},
    };
    return files;
}

QByteArray workingBytes(const QString& name) {
    for (const auto& [file, bytes] : workingFiles())
        if (file == name) return bytes;
    return {};
}

const QByteArray kOldProgramFile = "an earlier run's file\r\n";

Step nothing() {
    return [](FileFaults&) {};
}

Step closeWindow() {
    return [](FileFaults& test) { test.close(); };
}

Step pressOn(const QString& page, const QString& button) {
    return [page, button](FileFaults& test) {
        showToolPage(test.window(), page);
        click(test.named<QPushButton>(button));
    };
}

const std::vector<WrittenFile>& writtenFiles() {
    const QString unableToWrite = u"Unable to write to "_s;
    const QString cannotCreate = u"Cannot create file \""_s;
    static const std::vector<WrittenFile> files = {
        {"SettingsAtClose", u"设置.ini"_s, Folder::Working, unableToWrite, nothing(),
         closeWindow()},
        {"SquareListAtClose", u"shichang"_s, Folder::Working, cannotCreate, nothing(),
         closeWindow()},
        {"GridPriceListAtClose", u"shichang99d"_s, Folder::Working, cannotCreate, nothing(),
         closeWindow(), u"\"shichang\""_s},
        {"GridTimeListAtClose", u"shichang99t"_s, Folder::Working, cannotCreate, nothing(),
         closeWindow(), u"\"shichang\""_s},
        {"SquareSetOnCompute", u"Saveshichangcans.ini"_s, Folder::Working, unableToWrite, nothing(),
         pressOn(u"江恩四方形"_s, u"btn10"_s)},
        {"GridPriceSetOnCompute", u"Saveshichangcans99d.ini"_s, Folder::Working, unableToWrite,
         nothing(), pressOn(u"九九格"_s, u"btn14"_s)},
        {"GridTimeSetOnCompute", u"Saveshichangcans99t.ini"_s, Folder::Working, unableToWrite,
         nothing(), pressOn(u"九九格"_s, u"btn16"_s)},
        {"TimeHexagonTable", hexagon::kTimeTableFile, Folder::Program, cannotCreate,
         pressOn(u"江恩六角形"_s, u"btn12"_s),
         [](FileFaults& test) {
             HexagonPage* page = test.hexagon();
             runWorker(page->tmr2->isActive() ? page->tmr2 : page->tmr3);
         }},
        {"TimePriceHexagonTable", hexagon::kTimePriceTableFile, Folder::Program, cannotCreate,
         pressOn(u"江恩六角形"_s, u"btn21"_s),
         [](FileFaults& test) { runWorker(test.hexagon()->tmr4); }},
        {"WheelTable", wheel::kTableFile, Folder::Program, cannotCreate,
         pressOn(u"轮中轮"_s, u"btn26"_s), [](FileFaults& test) { runWorker(test.wheel()->tmr5); }},
        {"CaptureTestBmp",
         u"test.bmp"_s,
         Folder::Program,
         cannotCreate,
         [](FileFaults& test) {
             showToolPage(test.window(), u"江恩六角形"_s);
             click(test.hexagon()->btn19);
         },
         [](FileFaults& test) {
             test.pressTool(u"Line8"_s);
             test.waitForWrites();
         },
         {},
         // The capture is made in memory: the base snapshot of the strokes does
         // not depend on the copy in test.bmp.
         u"0.bmp"_s},
        {"CaptureBaseSnapshot", u"0.bmp"_s, Folder::Program, cannotCreate,
         [](FileFaults& test) {
             showToolPage(test.window(), u"江恩六角形"_s);
             click(test.hexagon()->btn19);
         },
         [](FileFaults& test) {
             test.pressTool(u"Line8"_s);
             test.waitForWrites();
         },
         u"test.bmp"_s},
        {"StrokeSnapshot", u"1.bmp"_s, Folder::Program, cannotCreate,
         [](FileFaults& test) { test.captureHexagon(); },
         [](FileFaults& test) { test.strokeOnHexagon(); }},
        {"SavedBitmap", u"chart.bmp"_s, Folder::Working, cannotCreate,
         [](FileFaults& test) {
             test.captureHexagon();
             // The name as typed: the dialog has asked about replacing it.
             const QString path = QDir::current().filePath(u"chart.bmp"_s);
             test.window().lineToolCommands()->setFileChooser(
                 [path](QWidget*) { return std::optional(path); });
         },
         [](FileFaults& test) { test.pressTool(u"Line14"_s); }},
    };
    return files;
}

class WriteFaults : public FileFaults,
                    public testing::WithParamInterface<std::tuple<int, WriteFault>> {};

TEST_P(WriteFaults, LeaveTheOldFileAndShowTheError) {
    const WrittenFile& file = writtenFiles()[std::get<0>(GetParam())];
    const WriteFault fault = std::get<1>(GetParam());
    for (const auto& [name, bytes] : workingFiles()) writeFileBytes(name, bytes);
    writeFileBytes(pathOf(Folder::Program, u"test.bmp"_s), kOldProgramFile);
    const QString path = pathOf(file.folder, file.fileName);
    ASSERT_EQ(start(), QStringList());
    file.prepare(*this);
    ASSERT_FALSE(HasFatalFailure());
    if (file.folder == Folder::Working && file.fileName != u"chart.bmp"_s) {
        ASSERT_EQ(readFileBytes(path), workingBytes(file.fileName))
            << "the preparation wrote the file";
    }
    // The files of the program folder come from an earlier run too; drawing a
    // figure has just deleted the old snapshots, so they are put back here.
    if (file.folder == Folder::Program || file.fileName == u"chart.bmp"_s)
        writeFileBytes(path, kOldProgramFile);
    const QByteArray oldBytes = readFileBytes(path);

    switch (fault) {
        case WriteFault::Directory:
            QFile::remove(path);
            QDir().mkdir(path);
            break;
        case WriteFault::ReadOnlyFile:
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            break;
        case WriteFault::ReadOnlyFolder:
            QFile::setPermissions(folder(file.folder), QFile::ReadOwner | QFile::ExeOwner);
            break;
        case WriteFault::FullDisk:
            break;
    }
    QStringList before = entriesOf(folder(file.folder));
    const bool folderWide = fault == WriteFault::ReadOnlyFolder || fault == WriteFault::FullDisk;
    if (!folderWide && !file.writtenBeside.isEmpty()) {
        before << file.writtenBeside;
        before.sort();
    }
    QStringList boxes;
    if (fault == WriteFault::FullDisk)
        onAFullDisk([&] { boxes = messageBoxesDuring([&] { file.write(*this); }); });
    else
        boxes = messageBoxesDuring([&] { file.write(*this); });

    if (fault == WriteFault::Directory)
        EXPECT_TRUE(QFileInfo(path).isDir());
    else
        EXPECT_EQ(readFileBytes(path), oldBytes) << "the old file, byte for byte";
    EXPECT_EQ(entriesOf(folder(file.folder)), before) << "nothing left behind";

    const bool fallsBack = fault == WriteFault::ReadOnlyFolder && file.folder == Folder::Program;
    if (fallsBack) {
        // An unwritable program folder is no program folder: the per-user
        // data folder takes its place.
        EXPECT_EQ(boxes, QStringList());
        EXPECT_TRUE(QFileInfo::exists(QDir(dataFolder()).filePath(file.fileName)));
        return;
    }
    const QString named =
        folderWide && !file.writtenFirst.isEmpty() ? file.writtenFirst : file.fileName;
    // The box says why, in the user's words.
    static const QString reasons[] = {u"同名的文件夹已存在"_s, u"没有写入权限"_s, u"没有写入权限"_s,
                                      u"文件太大或磁盘已满"_s};
    const QString& reason = reasons[int(fault)];
    const auto shown = std::ranges::find_if(boxes, [&](const QString& box) {
        return box.startsWith(file.errorStart) && box.contains(named) && box.contains(reason);
    });
    EXPECT_NE(shown, boxes.end()) << "no box \"" << file.errorStart.toStdString() << "..."
                                  << named.toStdString() << "..." << reason.toStdString()
                                  << "...\"; boxes: " << boxes.join(u" | ").toStdString();
}

std::string writeCellName(const testing::TestParamInfo<std::tuple<int, WriteFault>>& info) {
    static const char* const faults[] = {"Directory", "ReadOnlyFile", "ReadOnlyFolder", "FullDisk"};
    return std::string(writtenFiles()[std::get<0>(info.param)].name) + "_" +
           faults[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    FilesTimesFaults, WriteFaults,
    testing::Combine(testing::Range(0, int(writtenFiles().size())),
                     testing::Values(WriteFault::Directory, WriteFault::ReadOnlyFile,
                                     WriteFault::ReadOnlyFolder, WriteFault::FullDisk)),
    writeCellName);

// An exported picture (PNG, SVG, PDF) that cannot be written leaves the old
// file whole and nothing beside it, and the error says why. (The save dialog
// asks before it replaces a file, so the picture is written as the dialog's
// answer does.)
TEST_F(FileFaults, AnExportThatCannotBeWrittenLeavesTheOldPictureWhole) {
    ASSERT_EQ(start(), QStringList());
    showToolPage(window(), u"波动法则"_s);
    QWidget* figure = named<QWidget>(u"rzgrpbx1"_s);
    const QStringList legend = {u"玄枢策 · 波动法则"_s};
    const std::pair<const char*, FigureFormat> formats[] = {{"图.png", FigureFormat::Png},
                                                            {"图.svg", FigureFormat::Svg},
                                                            {"图.pdf", FigureFormat::Pdf}};
    for (const auto& [name, format] : formats) {
        for (const WriteFault fault :
             {WriteFault::ReadOnlyFile, WriteFault::ReadOnlyFolder, WriteFault::FullDisk}) {
            const QString path = pathOf(Folder::Working, QString::fromUtf8(name));
            SCOPED_TRACE(name);
            SCOPED_TRACE(int(fault));
            QFile::setPermissions(m_working,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QFile::remove(path);
            writeFileBytes(path, kOldProgramFile);
            if (fault == WriteFault::ReadOnlyFile)
                QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            if (fault == WriteFault::ReadOnlyFolder)
                QFile::setPermissions(m_working, QFile::ReadOwner | QFile::ExeOwner);
            const QStringList before = entriesOf(m_working);
            QString error;
            const auto write = [&] {
                try {
                    writeFigure(figure, legend, path, format);
                } catch (const AppError& e) {
                    error = e.message();
                }
            };
            if (fault == WriteFault::FullDisk)
                onAFullDisk(write);
            else
                write();
            const QString reason =
                fault == WriteFault::FullDisk ? u"文件太大或磁盘已满"_s : u"没有写入权限"_s;
            EXPECT_EQ(error, u"Cannot create file \"%1\". "_s.arg(path) + reason);
            EXPECT_EQ(readFileBytes(path), kOldProgramFile);
            EXPECT_EQ(entriesOf(m_working), before) << "nothing left behind";
        }
    }
    QFile::setPermissions(m_working, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// ---------------------------------------------------------------------------
// Reads under faults: the files that are read, each as it may lie on disk. A
// readable file loads (UTF-16 with its mark, an empty file); a damaged line costs
// that line only: it stays byte for byte where it was when the file is written,
// and every change is written around it.

enum class ReadFault {
    CorruptBytes,
    TruncatedCharacter,
    Utf16WithMark,
    Empty,
    Directory,
    ReadOnlyFile
};

const char* readFaultName(ReadFault fault) {
    switch (fault) {
        case ReadFault::CorruptBytes:
            return "CorruptBytes";
        case ReadFault::TruncatedCharacter:
            return "TruncatedCharacter";
        case ReadFault::Utf16WithMark:
            return "Utf16WithMark";
        case ReadFault::Empty:
            return "Empty";
        case ReadFault::Directory:
            return "Directory";
        case ReadFault::ReadOnlyFile:
            return "ReadOnlyFile";
    }
    return "?";
}

const auto kReadFaults = testing::Values(ReadFault::CorruptBytes, ReadFault::TruncatedCharacter,
                                         ReadFault::Utf16WithMark, ReadFault::Empty,
                                         ReadFault::Directory, ReadFault::ReadOnlyFile);

// "金" in UTF-8 is E9 87 91; a file cut after its second byte ends in half a
// character.
const QByteArray kCutCharacter = "\xE9\x87";
// Bytes that are neither UTF-8 nor GBK.
const QByteArray kCorrupt = "\xFF\xFF";

// Puts the fault on `path`; `good` is the file's text when it is sound, which
// `badLine` ("x=") follows as a damaged third line.
void lay(ReadFault fault, const QString& path, const QString& good, const QByteArray& badLine) {
    switch (fault) {
        case ReadFault::CorruptBytes:
            writeFileBytes(path, good.toUtf8() + badLine + kCorrupt + "\r\n");
            break;
        case ReadFault::TruncatedCharacter:
            writeFileBytes(path, good.toUtf8() + badLine + "8" + kCutCharacter);
            break;
        case ReadFault::Utf16WithMark:
            writeFileBytes(path, "\xFF\xFE" + utf16le(good));
            break;
        case ReadFault::Empty:
            writeFileBytes(path, {});
            break;
        case ReadFault::Directory:
            QDir().mkdir(path);
            break;
        case ReadFault::ReadOnlyFile:
            writeFileBytes(path, good.toUtf8());
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            break;
    }
}

// The bytes of the damaged line that `lay` put down, its line end excluded.
QByteArray laidDamage(ReadFault fault, const QByteArray& badLine) {
    return fault == ReadFault::CorruptBytes ? badLine + kCorrupt : badLine + "8" + kCutCharacter;
}

// The file afterwards: the same bytes (or still a folder) where it could not
// be rewritten; otherwise rewritten in the encoding it was read in, holding
// `mustHold`, a damaged third line still there byte for byte.
void expectKeptOrRewritten(ReadFault fault, const QString& path, const QByteArray& before,
                           const QString& mustHold, const QByteArray& badLine) {
    const QByteArray after = readFileBytes(path);
    const DecodedText decoded = decodeText(after);
    const auto holds = [&](const QString& text) {
        return std::ranges::any_of(decoded.lines,
                                   [&](const TextLine& line) { return line.text == text; });
    };
    switch (fault) {
        case ReadFault::CorruptBytes:
        case ReadFault::TruncatedCharacter:
            ASSERT_GE(decoded.lines.size(), 3);
            EXPECT_EQ(decoded.lines[2].damaged, laidDamage(fault, badLine))
                << "the damaged line, byte for byte, where it was";
            EXPECT_TRUE(holds(mustHold)) << after.toStdString();
            break;
        case ReadFault::ReadOnlyFile:
            EXPECT_EQ(after, before) << "the file, byte for byte";
            break;
        case ReadFault::Directory:
            EXPECT_TRUE(QFileInfo(path).isDir());
            break;
        case ReadFault::Utf16WithMark:
            EXPECT_TRUE(after.startsWith("\xFF\xFE")) << "written back as it was read";
            EXPECT_TRUE(holds(mustHold));
            break;
        case ReadFault::Empty:
            EXPECT_TRUE(holds(mustHold));
            break;
    }
}

QStringList fileErrors(const QStringList& boxes) {
    QStringList errors;
    for (const QString& box : boxes)
        if (box.startsWith(u"Cannot "_s) || box.startsWith(u"Unable "_s)) errors << box;
    return errors;
}

// What writing a profile file laid with `fault` shows: a folder or a read-only
// file cannot be written; a damaged line is no reason not to write.
QStringList profileWriteErrors(ReadFault fault, const QString& path) {
    if (fault == ReadFault::Directory)
        return {u"Unable to write to "_s + path + u". 同名的文件夹已存在"_s};
    if (fault == ReadFault::ReadOnlyFile)
        return {u"Unable to write to "_s + path + u". 没有写入权限"_s};
    return {};
}

class SettingsReadFaults : public FileFaults, public testing::WithParamInterface<ReadFault> {};

TEST_P(SettingsReadFaults, LoadWhatIsReadableAndWriteAroundDamage) {
    const ReadFault fault = GetParam();
    const QString path = QDir::current().filePath(u"设置.ini"_s);
    lay(fault, path, u"[波动法则]\r\nL低点价格=1234\r\n"_s, "备注=");
    const QByteArray before = readFileBytes(path);

    EXPECT_EQ(start(), QStringList()) << "the settings are read without a word";
    const bool readable = fault != ReadFault::Empty && fault != ReadFault::Directory;
    EXPECT_EQ(named(u"rzdt1"_s)->text(), readable ? u"1234"_s : u"10"_s);
    typeInto(named(u"rzdt3"_s), u"4321"_s);

    const QStringList errors = fileErrors(close());
    EXPECT_EQ(errors, profileWriteErrors(fault, path));
    expectKeptOrRewritten(fault, path, before, u"高点价格=4321"_s, "备注=");
}

std::string readCellName(const testing::TestParamInfo<ReadFault>& info) {
    return readFaultName(info.param);
}

INSTANTIATE_TEST_SUITE_P(SettingsFile, SettingsReadFaults, kReadFaults, readCellName);

struct ListFile {
    const char* name;
    QString fileName;
    QString box;
};

const ListFile kListFiles[] = {
    {"Square", u"shichang"_s, u"cbb4"_s},
    {"GridPrice", u"shichang99d"_s, u"cbb6"_s},
    {"GridTime", u"shichang99t"_s, u"cbb7"_s},
};

class ListReadFaults : public FileFaults,
                       public testing::WithParamInterface<std::tuple<int, ReadFault>> {};

TEST_P(ListReadFaults, ShowWhatIsReadableAndKeepDamagedLines) {
    const ListFile& list = kListFiles[std::get<0>(GetParam())];
    const ReadFault fault = std::get<1>(GetParam());
    lay(fault, list.fileName, u"恒生指数\r\n黄金\r\n"_s, "伦敦");
    const QByteArray before = readFileBytes(list.fileName);

    const QStringList startErrors = fileErrors(start());
    const QStringList items = itemsOf(named<QComboBox>(list.box));
    switch (fault) {
        case ReadFault::CorruptBytes:
        case ReadFault::TruncatedCharacter:
            EXPECT_EQ(startErrors,
                      QStringList{u"Cannot read file \"%1\": line 3 is not valid text"_s.arg(
                          list.fileName)});
            EXPECT_EQ(items.mid(0, 2), (QStringList{u"恒生指数"_s, u"黄金"_s}));
            break;
        case ReadFault::Directory:
            ASSERT_EQ(startErrors.size(), 1);
            EXPECT_TRUE(startErrors[0].startsWith(u"Cannot open file \"%1\""_s.arg(list.fileName)))
                << startErrors[0].toStdString();
            EXPECT_EQ(items, (QStringList{u"上证指数"_s, u"深证指数"_s, u"伦敦金"_s}));
            break;
        case ReadFault::Utf16WithMark:
        case ReadFault::ReadOnlyFile:
            EXPECT_EQ(startErrors, QStringList());
            EXPECT_EQ(items, (QStringList{u"恒生指数"_s, u"黄金"_s}));
            break;
        case ReadFault::Empty:
            EXPECT_EQ(startErrors, QStringList());
            EXPECT_EQ(items, QStringList());
            break;
    }

    const QStringList closeErrors = fileErrors(close());
    if (fault == ReadFault::ReadOnlyFile) {
        ASSERT_EQ(closeErrors.size(), 1);
        EXPECT_TRUE(closeErrors[0].startsWith(u"Cannot create file \"%1\""_s.arg(list.fileName)));
        EXPECT_EQ(readFileBytes(list.fileName), before);
    } else if (fault == ReadFault::Directory) {
        EXPECT_EQ(closeErrors, QStringList()) << "a list never read is left alone";
        EXPECT_TRUE(QFileInfo(list.fileName).isDir());
    } else {
        EXPECT_EQ(closeErrors, QStringList());
        // Written back unchanged, the damaged line byte for byte; a last line
        // gets its line end.
        const QByteArray lineEnd = fault == ReadFault::TruncatedCharacter ? "\r\n" : "";
        EXPECT_EQ(readFileBytes(list.fileName), before + lineEnd);
    }
}

std::string listCellName(const testing::TestParamInfo<std::tuple<int, ReadFault>>& info) {
    return std::string(kListFiles[std::get<0>(info.param)].name) + "_" +
           readFaultName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(ListFiles, ListReadFaults,
                         testing::Combine(testing::Range(0, 3), kReadFaults), listCellName);

struct SetFile {
    const char* name;
    QString fileName;
    QString section;
    QString page;
    QString box;
    QString button;
    QString key;  // of market 0
    QString field;
    QString value;
    QString defaultValue;
};

const SetFile kSetFiles[] = {
    {"Square", u"Saveshichangcans.ini"_s, u"江恩四方形"_s, u"江恩四方形"_s, u"cbb4"_s, u"btn10"_s,
     u"0点位"_s, u"edt1"_s, u"2638.88"_s, u"10"_s},
    {"GridPrice", u"Saveshichangcans99d.ini"_s, u"99格"_s, u"九九格"_s, u"cbb6"_s, u"btn14"_s,
     u"0点位"_s, u"edt7"_s, u"3000"_s, u"10"_s},
    {"GridTime", u"Saveshichangcans99t.ini"_s, u"99格"_s, u"九九格"_s, u"cbb7"_s, u"btn16"_s,
     u"0时间间隔"_s, u"edt11"_s, u"7"_s, u"10"_s},
};

class SetReadFaults : public FileFaults,
                      public testing::WithParamInterface<std::tuple<int, ReadFault>> {};

TEST_P(SetReadFaults, LoadWhatIsReadableAndWriteAroundDamage) {
    const SetFile& set = kSetFiles[std::get<0>(GetParam())];
    const ReadFault fault = std::get<1>(GetParam());
    const QString path = QDir::current().filePath(set.fileName);
    lay(fault, path, u"[%1]\r\n%2=%3\r\n"_s.arg(set.section, set.key, set.value), "0备注=");
    const QByteArray before = readFileBytes(path);

    ASSERT_EQ(start(), QStringList());
    showToolPage(window(), set.page);
    EXPECT_EQ(fileErrors(messageBoxesDuring([&] { chooseEntry(named<QComboBox>(set.box), 0); })),
              QStringList());
    const bool readable = fault != ReadFault::Empty && fault != ReadFault::Directory;
    EXPECT_EQ(named(set.field)->text(), readable ? set.value : set.defaultValue);

    typeInto(named(set.field), u"12"_s);
    const QStringList errors =
        fileErrors(messageBoxesDuring([&] { click(named<QPushButton>(set.button)); }));
    EXPECT_EQ(errors, profileWriteErrors(fault, path));
    expectKeptOrRewritten(fault, path, before, set.key + u"=12"_s, "0备注=");
}

std::string setCellName(const testing::TestParamInfo<std::tuple<int, ReadFault>>& info) {
    return std::string(kSetFiles[std::get<0>(info.param)].name) + "_" +
           readFaultName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(SetFiles, SetReadFaults,
                         testing::Combine(testing::Range(0, 3), kReadFaults), setCellName);

// Undo reads the snapshot before the current one. A snapshot that cannot be
// read as a whole picture is reported; the picture and the snapshot files stay.
enum class SnapshotFault { CorruptBytes, Truncated, Empty, Directory, ReadOnlyFile };

class SnapshotReadFaults : public FileFaults, public testing::WithParamInterface<SnapshotFault> {};

TEST_P(SnapshotReadFaults, UndoReportsAnUnreadableSnapshotAndChangesNothing) {
    ASSERT_EQ(start(), QStringList());
    captureHexagon();
    const QImage captured = hexagon()->img4->image();
    strokeOnHexagon();
    const QImage stroked = hexagon()->img4->image();
    ASSERT_NE(stroked, captured);
    const QString base = pathOf(Folder::Program, u"0.bmp"_s);
    const QByteArray good = readFileBytes(base);
    ASSERT_FALSE(good.isEmpty());

    const SnapshotFault fault = GetParam();
    switch (fault) {
        case SnapshotFault::CorruptBytes:
            writeFileBytes(base, QByteArray(good.size(), '\xFF'));
            break;
        case SnapshotFault::Truncated:
            writeFileBytes(base, good.left(good.size() / 2));
            break;
        case SnapshotFault::Empty:
            writeFileBytes(base, {});
            break;
        case SnapshotFault::Directory:
            QFile::remove(base);
            QDir().mkdir(base);
            break;
        case SnapshotFault::ReadOnlyFile:
            QFile::setPermissions(base, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            break;
    }
    const QByteArray before = readFileBytes(base);
    const QStringList boxes = messageBoxesDuring([&] { pressTool(u"Line23"_s); });

    if (fault == SnapshotFault::ReadOnlyFile) {
        EXPECT_EQ(boxes, QStringList());
        EXPECT_EQ(hexagon()->img4->image(), captured) << "undone";
        EXPECT_FALSE(QFile::exists(pathOf(Folder::Program, u"1.bmp"_s)));
        return;
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"Cannot open file \"%1\""_s.arg(base)))
        << boxes[0].toStdString();
    EXPECT_EQ(hexagon()->img4->image(), stroked) << "the picture stays";
    EXPECT_TRUE(QFile::exists(pathOf(Folder::Program, u"1.bmp"_s)))
        << "the stroke's snapshot stays";
    if (fault == SnapshotFault::Directory)
        EXPECT_TRUE(QFileInfo(base).isDir());
    else
        EXPECT_EQ(readFileBytes(base), before);
}

std::string snapshotCellName(const testing::TestParamInfo<SnapshotFault>& info) {
    static const char* const names[] = {"CorruptBytes", "Truncated", "Empty", "Directory",
                                        "ReadOnlyFile"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(BaseSnapshot, SnapshotReadFaults,
                         testing::Values(SnapshotFault::CorruptBytes, SnapshotFault::Truncated,
                                         SnapshotFault::Empty, SnapshotFault::Directory,
                                         SnapshotFault::ReadOnlyFile),
                         snapshotCellName);

// Started in a working directory it cannot write, the workbench keeps its
// settings, lists and sets in the per-user data folder, as the program's start
// chooses it; the start folder and its files stay as they are.
TEST_F(FileFaults, AReadOnlyWorkingDirectoryAtStartGivesTheDataFolder) {
    for (const auto& [name, bytes] : workingFiles()) writeFileBytes(name, bytes);
    QFile::setPermissions(m_working, QFile::ReadOwner | QFile::ExeOwner);
    const QStringList before = entriesOf(m_working);

    enterWritableWorkingFolder();
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(),
              QFileInfo(dataFolder()).canonicalFilePath());
    EXPECT_EQ(start(), QStringList());
    showToolPage(window(), u"九九格"_s);
    EXPECT_EQ(fileErrors(messageBoxesDuring([&] { click(named<QPushButton>(u"btn14"_s)); })),
              QStringList());
    EXPECT_EQ(close(), QStringList());

    for (const QString& name : {u"设置.ini"_s, u"shichang"_s, u"shichang99d"_s, u"shichang99t"_s,
                                u"Saveshichangcans99d.ini"_s})
        EXPECT_TRUE(QFileInfo::exists(QDir(dataFolder()).filePath(name))) << name.toStdString();
    EXPECT_EQ(entriesOf(m_working), before);
    for (const auto& [name, bytes] : workingFiles())
        EXPECT_EQ(readFileBytes(QDir(m_working).filePath(name)), bytes) << name.toStdString();
}

// Deleting a market rewrites its set file (the later markets' sets move down)
// and its list at once. When either cannot be written, both files and the box
// stay as they were: a list and sets that disagree would hand every later
// market another market's set.
enum class DeleteFault { SetFileReadOnly, SetFileDirectory, ListReadOnly, ListDirectory, FullDisk };

class DeleteMarketFaults : public FileFaults, public testing::WithParamInterface<DeleteFault> {};

TEST_P(DeleteMarketFaults, ChangeNeitherFileNorBox) {
    const QString list = u"shichang99d"_s;
    const QString sets = QDir::current().filePath(u"Saveshichangcans99d.ini"_s);
    writeFileBytes(list, "上证指数\r\n恒生指数\r\n伦敦金\r\n");
    writeFileBytes(sets, "[99格]\r\n0点位=3000\r\n1点位=20000\r\n2点位=1800\r\n");
    ASSERT_EQ(start(), QStringList());
    showToolPage(window(), u"九九格"_s);
    auto* box = named<QComboBox>(u"cbb6"_s);
    chooseEntry(box, 1);

    const DeleteFault fault = GetParam();
    const auto readOnly = [](const QString& path) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    };
    const auto directory = [](const QString& path) {
        QFile::remove(path);
        QDir().mkdir(path);
    };
    switch (fault) {
        case DeleteFault::SetFileReadOnly:
            readOnly(sets);
            break;
        case DeleteFault::SetFileDirectory:
            directory(sets);
            break;
        case DeleteFault::ListReadOnly:
            readOnly(list);
            break;
        case DeleteFault::ListDirectory:
            directory(list);
            break;
        case DeleteFault::FullDisk:
            break;
    }
    const QByteArray listBefore = readFileBytes(list);
    const QByteArray setsBefore = readFileBytes(sets);
    const auto deleteSelected = [&] {
        chooseFromContextMenu(box->lineEdit(), named<QAction>(u"MenuItem1"_s));
    };
    QStringList boxes;
    if (fault == DeleteFault::FullDisk)
        onAFullDisk([&] { boxes = messageBoxesDuring(deleteSelected); });
    else
        boxes = messageBoxesDuring(deleteSelected);

    EXPECT_EQ(fileErrors(boxes).size(), 1) << boxes.join(u" | ").toStdString();
    EXPECT_EQ(itemsOf(box), (QStringList{u"上证指数"_s, u"恒生指数"_s, u"伦敦金"_s}));
    EXPECT_EQ(readFileBytes(list), listBefore);
    EXPECT_EQ(readFileBytes(sets), setsBefore);
    EXPECT_EQ(entriesOf(m_working).size(), 2) << entriesOf(m_working).join(u' ').toStdString();
}

std::string deleteCellName(const testing::TestParamInfo<DeleteFault>& info) {
    static const char* const names[] = {"SetFileReadOnly", "SetFileDirectory", "ListReadOnly",
                                        "ListDirectory", "FullDisk"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(GridPriceMarket, DeleteMarketFaults,
                         testing::Values(DeleteFault::SetFileReadOnly,
                                         DeleteFault::SetFileDirectory, DeleteFault::ListReadOnly,
                                         DeleteFault::ListDirectory, DeleteFault::FullDisk),
                         deleteCellName);

}  // namespace
