#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/files/ProgramFolder.h"
#include "support/Files.h"
#include "support/UiDriver.h"
#include "ui/shell/Application.h"
#include "ui/shell/TForm5.h"

namespace {

class StartFolder : public testing::Test {
protected:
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
    QFile::setPermissions(path("readonly"), QFile::ReadOwner | QFile::ExeOwner);
    if (QFileInfo(path("readonly")).isWritable())
        GTEST_SKIP() << "this user writes into read-only folders (root)";
    EXPECT_EQ(workingFolderFor(path("readonly"), data), data);
}

TEST_F(StartFolder, WithoutAUsableDataFolderTheStartFolderStays) {
    writeFileBytes(path("file"), "x");
    EXPECT_EQ(workingFolderFor(path("removed"), path("file/xuanshuce")), path("removed"));
    EXPECT_EQ(workingFolderFor(path("removed"), QString()), path("removed"));
}

// Started from a folder that is gone, the workbench closes with its market lists
// written to the per-user data folder; before, closing failed on every list.
TEST_F(StartFolder, TheWorkbenchStartedFromAGoneFolderKeepsItsListsInTheDataFolder) {
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", path("share").toUtf8());
    QDir().mkpath(path("gone"));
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

}  // namespace
