/*
 * Checks where the program keeps its files and what a start repairs there. The first tests call
 * workingFolderFor directly with a start folder and a fallback; the later ones open a TForm5 on
 * prepared folders and compare the files left after it closes. Paths from path() lie below a
 * temporary root, while the current folder, the environment variable, the program folder override
 * and the write hook belong to the whole process. Folders, claims and files therefore have to be
 * in place before the window is constructed.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <map>
#include <stdexcept>

#include "core/files/FileJournal.h"
#include "core/files/ProgramFolder.h"
#include "core/files/TextFile.h"
#include "core/hexagon/HexagonTables.h"
#include "core/markets/MarketStore.h"
#include "support/Files.h"
#include "support/UiDriver.h"
#include "ui/shell/Application.h"
#include "ui/shell/TForm5.h"

namespace {

class StartFolder : public testing::Test {
protected:
    // Only builds the path and creates nothing; an uncreated name such as "removed" serves as the
    // folder that is gone.
    QString path(const QString& name) const { return QDir(m_root.path()).filePath(name); }

    QTemporaryDir m_root;
};

TEST_F(StartFolder, AWritableFolderStaysAndNoDataFolderIsMade) {
    QDir().mkpath(path("start"));
    EXPECT_EQ(workingFolderFor(path("start"), path("data/xuanshuce/xuanshuce")), path("start"));
    EXPECT_FALSE(QFileInfo::exists(path("data")));
}

TEST_F(StartFolder, AGoneFolderGivesTheDataFolderCreated) {
    const QString data = path("data/xuanshuce/xuanshuce");
    // A folder removed since the start is unwritable even for root.
    EXPECT_EQ(workingFolderFor(path("removed"), data), data);
    EXPECT_TRUE(QFileInfo(data).isDir());
}

TEST_F(StartFolder, AReadOnlyFolderGivesTheDataFolder) {
    const QString data = path("data/xuanshuce/xuanshuce");
    QDir().mkpath(path("readonly"));
    // Read and execute without write lets the owner enter and list the folder but not create files
    // in it. Permission bits do not stop root, hence the skip below.
    QFile::setPermissions(path("readonly"), QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(path("readonly")).isWritable())
        GTEST_SKIP() << "this user writes into read-only folders (root)";
    EXPECT_EQ(workingFolderFor(path("readonly"), data), data);
}

TEST_F(StartFolder, WithoutAUsableDataFolderTheStartFolderStays) {
    // A regular file stands where a parent folder would be needed, so file/xuanshuce cannot be
    // created.
    writeFileBytes(path("file"), "x");
    EXPECT_EQ(workingFolderFor(path("removed"), path("file/xuanshuce")), path("removed"));
    EXPECT_EQ(workingFolderFor(path("removed"), QString()), path("removed"));
}

// Started from a folder that is gone, the workbench closes with its market lists
// written to the per-user data folder; before, closing failed on every list.
TEST_F(StartFolder, TheWorkbenchStartedFromAGoneFolderKeepsItsListsInTheDataFolder) {
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing; the isNull check at the end relies on that to restore either state.
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", path("share").toUtf8());
    QDir().mkpath(path("gone"));
    // The folder has to become current before it is removed, which leaves the process with a
    // working folder that no longer exists.
    QDir::setCurrent(path("gone"));
    QDir(path("gone")).removeRecursively();

    enterWritableWorkingFolder();
    const QString data = path("share/xuanshuce/xuanshuce");
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(),
              QFileInfo(data).canonicalFilePath());
    {
        TForm5 window;
        window.show();
        EXPECT_EQ(messageBoxesDuring([&] { window.close(); }), QStringList());
    }
    for (const char* list : {"shichang", "shichang99d", "shichang99t"})
        EXPECT_TRUE(QFileInfo::exists(QDir(data).filePath(QString::fromLatin1(list)))) << list;

    if (oldDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldDataHome);
}

// Two windows of two working folders on one program folder: the first keeps
// it, the second gets a folder of its own there, one per working folder, and
// writes and deletes its snapshots, test.bmp and tables there only.
TEST_F(StartFolder, ASecondWindowOnASharedProgramFolderTouchesOnlyItsOwnFiles) {
    const QString shared = path("program");
    QDir().mkpath(shared);
    setProgramFolderOverride(shared);
    // Both claims live to the end of the test, so the second is made while the first still holds
    // the shared folder.
    const ProgramFolderClaim first(path("a"));
    EXPECT_EQ(programFolder(), shared);
    const std::map<QString, QByteArray> firstFiles = {
        {"1.bmp", "the first window's snapshot"},
        {"test.bmp", "the first window's capture"},
        {hexagon::kTimeTableFile, "the first window's table"}};
    for (const auto& [name, bytes] : firstFiles) writeFileBytes(QDir(shared).filePath(name), bytes);

    const ProgramFolderClaim second(path("b"));
    // From here on programFolder() answers for the newer claim, so the first window's files have
    // to be reached through shared.
    const QString own = programFolder();
    EXPECT_TRUE(own.startsWith(shared + "/窗口/b-")) << own.toStdString();
    EXPECT_EQ(ownProgramFolder(shared, path("b")), own) << "the same folder at every start";
    EXPECT_NE(ownProgramFolder(shared, path("c")), own) << "another working folder, another one";
    {
        TForm5 window;
        window.show();
        showToolPage(window, "江恩六角形");
        click(control<QPushButton>(window, "btn19"));
        click(control<QToolButton>(window, "Line8"));
        // test.bmp is looked for only after the session's pending writes are done; checking
        // earlier could miss it.
        window.drawingSession().waitForWrites();
        EXPECT_TRUE(QFileInfo::exists(QDir(own).filePath("test.bmp")));
        EXPECT_EQ(messageBoxesDuring([&] { window.close(); }), QStringList());
    }
    for (const auto& [name, bytes] : firstFiles)
        EXPECT_EQ(readFileBytes(QDir(shared).filePath(name)), bytes) << name.toStdString();
}

// A start finishes a market change a crash cut short before the lists load,
// and removes the temporary files of writes a crash kept from their rename:
// the program's own only, by their pattern.
TEST_F(StartFolder, AStartFinishesAnInterruptedChangeAndRemovesItsLeftovers) {
    writeFileBytes("shichang99d", "上证指数\r\n深证指数\r\n伦敦金\r\n");
    writeFileBytes("Saveshichangcans99d.ini", "[99格]\r\n0点位=1\r\n1点位=2\r\n2点位=3\r\n");
    // A delete of 深证指数 whose journal was written when the program died.
    const QString list = QDir::current().filePath("shichang99d");
    const QString sets = QDir::current().filePath("Saveshichangcans99d.ini");
    // The throw comes right after the journal got its final name, so the journal is on disk while
    // the removal is cut short.
    setWriteStepHook([](WriteStep step, const QString& path) {
        if (step == WriteStep::Renamed && path.endsWith(".xuanshuce.journal"))
            throw std::runtime_error("died");
    });
    MarketList three;
    for (const char* name : {"上证指数", "深证指数", "伦敦金"}) three.lines << QString(name);
    // Index 1 counts from zero and means 深证指数. Once the change is finished its 1点位=2 is gone and
    // 伦敦金 moves from 2点位=3 to 1点位=3, as the checks at the end expect.
    EXPECT_THROW(removeMarket(gridPriceStore(), 1, three, {"点位", "步长"}), std::runtime_error);
    // The hook has to be cleared before the window starts, or it could throw again during the
    // writes of the recovery.
    setWriteStepHook({});
    ASSERT_TRUE(QFileInfo::exists(marketJournalPath()));

    const QStringList leftovers = {"设置.ini.Ab12Cd", "shichang.Zz9Yy8",
                                   "Saveshichangcans.ini.qwErt1"};
    // Each name misses the leftover pattern in one way: bak has three characters, Ab12Cde has
    // seven, notes.txt is not a file of the program, and Ab-2Cd contains a hyphen.
    const QStringList kept = {"设置.ini.bak", "设置.ini.Ab12Cde", "notes.txt.Ab12Cd",
                              "设置.ini.Ab-2Cd"};
    for (const QString& name : leftovers + kept) writeFileBytes(name, "x");
    writeFileBytes(programFilePath("3.bmp.AbCdEf"), "x");
    writeFileBytes(programFilePath(QString(hexagon::kTimeTableFile) + ".123456"), "x");
    {
        TForm5 window;
        window.show();
        showToolPage(window, "九九格");
        const auto* box = control<QComboBox>(window, "cbb6");
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        EXPECT_EQ(items, QStringList({"上证指数", "伦敦金"}));
        window.close();
    }
    EXPECT_EQ(readFileBytes(sets), "[99格]\r\n0点位=1\r\n1点位=3\r\n");
    EXPECT_EQ(readFileBytes(list), "上证指数\r\n伦敦金\r\n");
    EXPECT_FALSE(QFileInfo::exists(marketJournalPath()));
    for (const QString& name : leftovers)
        EXPECT_FALSE(QFileInfo::exists(name)) << name.toStdString();
    for (const QString& name : kept) EXPECT_TRUE(QFileInfo::exists(name)) << name.toStdString();
    // The wildcard takes a dot followed by exactly six characters, so it would find both files
    // planted in the program folder.
    EXPECT_EQ(QDir(programFolder()).entryList({"*.??????"}, QDir::Files), QStringList());
}

}  // namespace
