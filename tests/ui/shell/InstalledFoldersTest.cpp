#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/files/ProgramFolder.h"
#include "support/UiDriver.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/pages/RunChartPage.h"
#include "ui/shell/Application.h"
#include "ui/shell/TForm5.h"

using namespace Qt::StringLiterals;

namespace {

// A per-user data folder of the test's own, and the folders the test main gave it.
class InstalledFolders : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dataHome.isValid());
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_dataHome.path().toUtf8());
        m_working = QDir::currentPath();
        m_program = programFolder();
    }

    void TearDown() override {
        setExecutableFolderOverride(QString());
        setProgramFolderOverride(m_program);
        QDir::setCurrent(m_working);
        if (m_oldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_oldDataHome);
    }

    QString dataFolder() const {
        return QDir(m_dataHome.path()).filePath(u"xuanshuce/xuanshuce"_s);
    }

    static QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

    QTemporaryDir m_dataHome;
    QByteArray m_oldDataHome;
    QString m_working;
    QString m_program;
};

// Installed, the executable lies in a folder that root can write; its table
// files and pictures must still go to the data folder, never beside it.
TEST_F(InstalledFolders, AnExecutableInASystemFolderKeepsItsFilesInTheDataFolder) {
    setProgramFolderOverride(QString());
    for (const QString& installed :
         {u"/usr/bin"_s, u"/usr/local/bin"_s, u"/opt/xuanshuce/bin"_s, u"/"_s}) {
        setExecutableFolderOverride(installed);
        EXPECT_EQ(programFolder(), dataFolder()) << installed.toStdString();
    }
    // A build tree or a copy in a folder of the user's stays where it is.
    setExecutableFolderOverride(m_working);
    EXPECT_EQ(programFolder(), m_working);
}

TEST_F(InstalledFolders, StartedInTheRootOrASystemFolderItWorksInTheDataFolder) {
    struct Case {
        QString start;
        bool system;
    };
    const Case cases[] = {{u"/"_s, true},         {u"/usr"_s, true},   {u"/usr/bin"_s, true},
                          {u"/opt"_s, true},      {u"/usrx"_s, false}, {m_working, false},
                          {u"/optional"_s, false}};
    for (const Case& k : cases)
        EXPECT_EQ(isSystemFolder(k.start), k.system) << k.start.toStdString();
    EXPECT_EQ(workingFolderFor(u"/"_s, dataFolder()), dataFolder());
    EXPECT_EQ(workingFolderFor(u"/usr/bin"_s, dataFolder()), dataFolder());
}

// The menu entry says where to work instead of hoping "/" is not writable.
TEST_F(InstalledFolders, TheDataFolderOptionWorksThereWhateverTheStartFolder) {
    enterWorkingFolder({u"xuanshuce"_s, u"--data-folder"_s});
    EXPECT_EQ(canonical(QDir::currentPath()), canonical(dataFolder()));

    QDir::setCurrent(m_working);
    enterWorkingFolder({u"xuanshuce"_s});
    EXPECT_EQ(QDir::currentPath(), m_working);
}

// Undo snapshots serve one run; left behind they would be undone into by the
// next run's first undo and fill the folder.
TEST_F(InstalledFolders, ClosingTheWindowDeletesTheSnapshotsAndKeepsTheCapture) {
    {
        TForm5 window;
        window.show();
        showToolPage(window, u"矩阵"_s);
        auto* runChart = window.findChild<RunChartPage*>();
        ASSERT_NE(runChart, nullptr);
        click(runChart->btn29);
        click(control<QToolButton>(window, u"Line26"_s));  // rectangle: captures the chart
        QTest::mousePress(runChart->img6, Qt::LeftButton, Qt::NoModifier, {100, 100});
        QTest::mouseMove(runChart->img6, {150, 140});
        QTest::mouseRelease(runChart->img6, Qt::LeftButton, Qt::NoModifier, {150, 140});
        window.drawingSession().waitForWrites();
        ASSERT_TRUE(QFile::exists(programFilePath(u"0.bmp"_s)));
        ASSERT_TRUE(QFile::exists(programFilePath(u"1.bmp"_s)));
        EXPECT_EQ(messageBoxesDuring([&] { window.close(); }), QStringList());
    }
    for (int number = 0; number <= 20; ++number)
        EXPECT_FALSE(QFile::exists(programFilePath(u"%1.bmp"_s.arg(number)))) << number;
    EXPECT_TRUE(QFile::exists(programFilePath(u"test.bmp"_s)));
}

}  // namespace
