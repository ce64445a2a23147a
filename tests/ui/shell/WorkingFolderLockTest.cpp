#include <gtest/gtest.h>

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

// Where no lock can be made the start goes on; the first write says what is wrong.
TEST(WorkingFolderLock, AFolderThatCannotBeWrittenIsNotHeld) {
    QTemporaryDir root;
    const WorkingFolderLock lock(QDir(root.path()).filePath("gone"));
    EXPECT_FALSE(lock.heldByAnother());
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

}  // namespace
