#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "support/Files.h"
#include "support/FullDisk.h"
#include "support/Printers.h"
#include "ui/shell/Application.h"

namespace {

QString lockPath(const QTemporaryDir& folder) {
    return QDir(folder.path()).filePath(WorkingFolderLock::fileName());
}

// The pid a lock file names (its first line).
qint64 lockHolder(const QString& path) {
    return readFileBytes(path).split('\n').value(0).toLongLong();
}

TEST(WorkingFolderLock, OneHolderPerFolderUntilItLetsGo) {
    QTemporaryDir folder;
    QTemporaryDir other;
    auto first = std::make_unique<WorkingFolderLock>(folder.path());
    EXPECT_FALSE(first->heldByAnother());
    EXPECT_EQ(lockHolder(lockPath(folder)), QCoreApplication::applicationPid());

    const WorkingFolderLock second(folder.path());
    EXPECT_TRUE(second.heldByAnother());
    const WorkingFolderLock elsewhere(other.path());
    EXPECT_FALSE(elsewhere.heldByAnother()) << "another folder is free";

    first.reset();  // the window closed
    EXPECT_FALSE(QFileInfo::exists(lockPath(folder)));
    const WorkingFolderLock third(folder.path());
    EXPECT_FALSE(third.heldByAnother());
}

// A run that crashed leaves its lock file; its process is gone.
TEST(WorkingFolderLock, TheLockOfAProcessThatIsGoneIsTakenOver) {
    QTemporaryDir folder;
    QProcess gone;
    gone.start("true", {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    writeFileBytes(lockPath(folder), QByteArray::number(pid) + "\nxuanshuce\n" +
                                         QSysInfo::machineHostName().toLocal8Bit() + "\n");

    const WorkingFolderLock lock(folder.path());
    EXPECT_FALSE(lock.heldByAnother());
    EXPECT_EQ(lockHolder(lockPath(folder)), QCoreApplication::applicationPid());
}

// A lock file that holds no live process of this program on this host is
// taken over; the window says so only when the file was odd, and says that a
// second window could open when no lock could be made at all.
TEST(WorkingFolderLock, AnOddOrDeadLockIsTakenOverAndOnlyTheOddIsSaid) {
    QProcess other;  // a live process of another program
    other.start("sleep", {"30"});
    ASSERT_TRUE(other.waitForStarted());
    const QByteArray host = QSysInfo::machineHostName().toLocal8Bit();
    struct Case {
        const char* what;
        std::function<void(const QString& path)> lay;
        bool locked;        // this start holds the folder afterwards
        const char* heard;  // in the warning; "": no warning
    };
    const Case cases[] = {
        {"an empty file", [](const QString& path) { writeFileBytes(path, ""); }, true,
         "的内容无法识别，已由本窗口接管"},
        {"garbage", [](const QString& path) { writeFileBytes(path, "\xFF\x00zz\n\n"); }, true,
         "的内容无法识别，已由本窗口接管"},
        {"an empty folder", [](const QString& path) { QDir().mkdir(path); }, true,
         "的位置上是一个文件夹，已由本窗口接管"},
        {"another program's process",
         [&](const QString& path) {
             writeFileBytes(path,
                            QByteArray::number(other.processId()) + "\nxuanshuce\n" + host + "\n");
         },
         true, ""},
        {"a folder with a file in it",
         [](const QString& path) {
             QDir().mkdir(path);
             writeFileBytes(QDir(path).filePath("x"), "x");
         },
         false, "文件夹不是空的）：\n另一个窗口可能同时打开这个文件夹"},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        c.lay(lockPath(folder));
        const WorkingFolderLock lock(folder.path());
        EXPECT_FALSE(lock.heldByAnother()) << c.what;
        if (c.locked) {
            EXPECT_EQ(lockHolder(lockPath(folder)), QCoreApplication::applicationPid()) << c.what;
        }
        if (*c.heard)
            EXPECT_TRUE(lock.warning().contains(QString::fromUtf8(c.heard)))
                << c.what << ": " << lock.warning().toStdString();
        else
            EXPECT_EQ(lock.warning(), QString()) << c.what;
    }
    other.kill();
    other.waitForFinished();
}

// Where no lock can be made the start goes on, and the window says why and
// that a second window could open on the folder.
TEST(WorkingFolderLock, AFolderWhereNoLockCanBeMadeIsNotHeldAndSaysSo) {
    QTemporaryDir root;
    const WorkingFolderLock lock(QDir(root.path()).filePath("gone"));
    EXPECT_FALSE(lock.heldByAnother());
    EXPECT_TRUE(lock.warning().contains("（文件夹不存在）：\n另一个窗口可能同时打开这个文件夹"))
        << lock.warning().toStdString();

    std::unique_ptr<WorkingFolderLock> full;
    onAFullDisk([&] { full = std::make_unique<WorkingFolderLock>(root.path()); }, 0);
    EXPECT_FALSE(full->heldByAnother());
    EXPECT_TRUE(full->warning().contains("（文件太大或磁盘已满）：\n另一个窗口可能同时打开"))
        << full->warning().toStdString();
}

TEST(WorkingFolderLock, TheSecondStartNamesTheFolderInChinese) {
    EXPECT_EQ(alreadyOpenMessage("/home/user/行情"),
              "玄枢策已在此文件夹中打开：\n/home/user/行情\n"
              "同一文件夹只能打开一个窗口，请使用已打开的窗口。\n"
              "若确实没有打开的窗口，删除该文件夹中的 .xuanshuce.lock 后再启动。");
}

// The real program, started in a folder of its own, offscreen.
class Workbench {
public:
    explicit Workbench(const QTemporaryDir& folder) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_DATA_HOME", QDir(folder.path()).filePath(".data"));
        environment.insert("XDG_CONFIG_HOME", QDir(folder.path()).filePath(".config"));
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(folder.path());
        m_process.start(XUANSHUCE_EXECUTABLE, {});
    }
    ~Workbench() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Waits until `done` holds or the program ends, for at most a minute.
    bool waitFor(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && m_process.state() != QProcess::NotRunning && clock.elapsed() < 60'000) {
            m_process.waitForReadyRead(20);
            m_errors += m_process.readAllStandardError();
        }
        m_errors += m_process.readAllStandardError();
        return done();
    }
    // Ends it as a crash would: no close, nothing written.
    void crash() {
        m_process.kill();
        m_process.waitForFinished();
    }

    qint64 pid() const { return m_process.processId(); }
    // Waits for the end; its exit code, or -1 when it crashed or hung.
    int exitCode() {
        m_process.waitForFinished(60'000);
        if (m_process.state() != QProcess::NotRunning ||
            m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    QString errors() const { return QString::fromUtf8(m_errors); }

private:
    QProcess m_process;
    QByteArray m_errors;
};

// Every file of the folder with its bytes.
QMap<QString, QByteArray> filesIn(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = readFileBytes(path);
    }
    return files;
}

TEST(SecondStart, InTheSameFolderSaysSoAndTouchesNoFile) {
    QTemporaryDir folder;
    writeFileBytes(QDir(folder.path()).filePath("设置.ini"), "[矩阵]\r\n循环数=9\r\n");
    Workbench first(folder);
    ASSERT_TRUE(first.waitFor([&] { return lockHolder(lockPath(folder)) == first.pid(); }))
        << first.errors().toStdString();
    const QMap<QString, QByteArray> before = filesIn(folder.path());

    Workbench second(folder);
    const QString message = alreadyOpenMessage(folder.path());
    EXPECT_TRUE(second.waitFor([&] { return second.errors().contains(message); }))
        << second.errors().toStdString();
    EXPECT_EQ(filesIn(folder.path()), before);
}

TEST(SecondStart, ALockLeftByACrashedRunDoesNotBlockTheNextStart) {
    QTemporaryDir folder;
    Workbench crashed(folder);
    ASSERT_TRUE(crashed.waitFor([&] { return lockHolder(lockPath(folder)) == crashed.pid(); }));
    crashed.crash();
    ASSERT_TRUE(QFileInfo::exists(lockPath(folder))) << "a crash leaves the lock behind";

    Workbench next(folder);
    EXPECT_TRUE(next.waitFor([&] { return lockHolder(lockPath(folder)) == next.pid(); }))
        << next.errors().toStdString();
    EXPECT_FALSE(next.errors().contains("玄枢策已在此文件夹中打开"));
}

// A plain kill, the terminal closed or Ctrl+C close the window as 关闭 does:
// the settings and the market lists are written and the lock is released.
TEST(SecondStart, TermHupAndIntCloseTheWindowAsItsCloseButtonDoes) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        QTemporaryDir folder;
        writeFileBytes(QDir(folder.path()).filePath("设置.ini"), "[矩阵]\r\n循环数=9\r\n");
        Workbench running(folder);
        ASSERT_TRUE(running.waitFor([&] { return lockHolder(lockPath(folder)) == running.pid(); }))
            << running.errors().toStdString();
        ASSERT_EQ(::kill(pid_t(running.pid()), signal), 0);
        EXPECT_EQ(running.exitCode(), 0) << running.errors().toStdString();
        const QByteArray settings = readFileBytes(QDir(folder.path()).filePath("设置.ini"));
        EXPECT_TRUE(settings.contains("[窗口]")) << "written at the close";
        EXPECT_TRUE(settings.contains("循环数=9"));
        for (const char* list : {"shichang", "shichang99d", "shichang99t"})
            EXPECT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath(list))) << list;
        EXPECT_FALSE(QFileInfo::exists(lockPath(folder))) << "the lock is released";
    }
}

}  // namespace
