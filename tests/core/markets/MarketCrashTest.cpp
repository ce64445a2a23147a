// A crash at every step of every write of the market files: the program is
// killed there (a forked copy of the test, SIGKILL at the step) and started
// again (the journal is finished, leftover temporary files removed). The files
// then hold either everything before the change or everything after it, never
// a mix, and once a step has made the change it stays made at every later
// step. The table of steps and outcomes is printed for the record.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <iostream>
#include <map>

#include "core/base/AppError.h"
#include "core/files/FileJournal.h"
#include "core/markets/MarketStore.h"
#include "support/Files.h"

using namespace Qt::StringLiterals;

namespace {

using Folder = std::map<QString, QByteArray>;

Folder folderContent() {
    Folder content;
    const QDir here = QDir::current();
    for (const QString& name : here.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        content[name] = readFileBytes(here.filePath(name));
    return content;
}

void makeFolder(const Folder& content) {
    QDir here = QDir::current();
    for (const QString& name : here.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
        here.remove(name);
    for (const auto& [name, bytes] : content) writeFileBytes(name, bytes);
}

// What the next start does before it reads a list or a set.
void startAgain() {
    ASSERT_EQ(recoverFileChange(marketJournalPath()), QString());
    removeLeftoverTemporaryFiles(
        QDir::currentPath(),
        {u"shichang99d"_s, u"Saveshichangcans99d.ini"_s, u".xuanshuce.journal"_s, u"图.png"_s});
}

QString stepName(WriteStep step, const QString& path) {
    static const char* const names[] = {"sync", "close", "rename", "folder sync", "unlink"};
    QString file = QFileInfo(path).fileName();
    if (step == WriteStep::Synced || step == WriteStep::Written)
        file = file.left(file.size() - 7) + u".XXXXXX"_s;
    return QString::fromLatin1(names[int(step)]) + u' ' + file;
}

// The steps the change goes through, run once without a crash.
QStringList stepsOf(const std::function<void()>& change) {
    QStringList steps;
    setWriteStepHook([&](WriteStep step, const QString& path) { steps << stepName(step, path); });
    change();
    setWriteStepHook({});
    return steps;
}

// Runs the change in a copy of this process killed at step `at`.
bool killedAt(int at, const std::function<void()>& change) {
    const pid_t child = fork();
    if (child == 0) {
        int reached = 0;
        setWriteStepHook([&](WriteStep, const QString&) {
            if (reached++ == at) ::kill(::getpid(), SIGKILL);
        });
        try {
            change();
        } catch (...) {
            _exit(2);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

const QStringList kWords = {u"点位"_s, u"步长"_s};

MarketList threeMarkets() {
    MarketList list;
    for (const QString& name : {u"上证指数"_s, u"深证指数"_s, u"伦敦金"_s}) list.lines << name;
    return list;
}

struct Change {
    const char* name;
    std::function<void()> run;
};

TEST(MarketCrash, EveryStepOfEveryChangeLeavesTheOldFilesOrTheNewOnes) {
    const Folder before = {
        {u"shichang99d"_s, "上证指数\r\n深证指数\r\n伦敦金\r\n"},
        {u"Saveshichangcans99d.ini"_s,
         "[99格]\r\n0点位=3000\r\n0步长=10\r\n1点位=20000\r\n1步长=100\r\n2点位=1800\r\n"
         "2步长=5\r\n3点位=left over\r\n"},
        {u"图.png"_s, "\x89PNG an old picture"},
    };
    const Change changes[] = {
        {"delete market 1", [] { removeMarket(gridPriceStore(), 1, threeMarkets(), kWords); }},
        {"add a market",
         [] { addMarket(gridPriceStore(), threeMarkets(), u"恒生指数"_s, kWords); }},
        {"save market 2's set",
         [] {
             MarketSets(gridPriceStore()).write(2, {{u"点位"_s, u"1900"_s}, {u"步长"_s, u"6"_s}});
         }},
        {"export a picture",
         [] {
             QString reason;
             writeFileAtomically(QDir::current().filePath(u"图.png"_s), "\x89PNG a new one",
                                 &reason);
         }},
    };
    std::cout << "| change | killed at | after the next start |\n|---|---|---|\n";
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        makeFolder(before);
        const QStringList steps = stepsOf(change.run);
        const Folder after = folderContent();
        ASSERT_NE(after, before);
        ASSERT_FALSE(steps.isEmpty());
        bool changed = false;
        for (int at = 0; at < steps.size(); ++at) {
            SCOPED_TRACE(steps[at].toStdString());
            makeFolder(before);
            ASSERT_TRUE(killedAt(at, change.run));
            startAgain();
            const Folder found = folderContent();
            const bool isNew = found == after;
            EXPECT_TRUE(isNew || found == before) << "a mix of old and new files";
            EXPECT_TRUE(isNew || !changed) << "a change made at an earlier step came undone";
            changed = changed || isNew;
            std::cout << "| " << change.name << " | " << steps[at].toStdString() << " | "
                      << (isNew             ? "new"
                          : found == before ? "old"
                                            : "MIXED")
                      << " |\n";
        }
        EXPECT_TRUE(changed) << "the change is made by its last step";
    }
}

// The list cannot be written once the sets are, nor can the sets be put back:
// the message says both and that the next start puts them back, which it does.
TEST(MarketCrash, AFailedRollbackIsSaidAndFinishedAtTheNextStart) {
    const Folder before = {
        {u"shichang99d"_s, "上证指数\r\n深证指数\r\n伦敦金\r\n"},
        {u"Saveshichangcans99d.ini"_s, "[99格]\r\n0点位=3000\r\n1点位=20000\r\n"},
    };
    makeFolder(before);
    const QString sets = MarketSets(gridPriceStore()).path();
    // Folders in both files' places, as a disk gone bad after the first write.
    setWriteStepHook([&](WriteStep step, const QString& path) {
        if (step != WriteStep::Renamed || path != sets) return;
        for (const QString& name : {sets, QDir::current().filePath(u"shichang99d"_s)}) {
            QFile::remove(name);
            QDir().mkdir(name);
        }
    });
    QString message;
    try {
        removeMarket(gridPriceStore(), 0, threeMarkets(), kWords);
    } catch (const AppError& e) {
        message = e.message();
    }
    setWriteStepHook({});
    EXPECT_TRUE(message.startsWith(u"Cannot create file \""_s +
                                   QDir::current().filePath(u"shichang99d"_s) +
                                   u"\". 同名的文件夹已存在"_s))
        << message.toStdString();
    EXPECT_TRUE(message.contains(u"恢复 "_s + sets + u" 原来的内容也失败"_s))
        << message.toStdString();
    EXPECT_TRUE(message.contains(u"下次启动时将再次恢复"_s)) << message.toStdString();

    // The user clears the folders away; the next start puts the old files back.
    for (const QString& name : {sets, QDir::current().filePath(u"shichang99d"_s)})
        QDir().rmdir(name);
    startAgain();
    Folder found = folderContent();
    EXPECT_EQ(found, before);
}

// A journal that cannot be read is set aside and said, never replayed.
TEST(MarketCrash, ADamagedJournalIsSetAsideAndNamed) {
    writeFileBytes(marketJournalPath(), "XSJ1 but cut sh");
    const QString message = recoverFileChange(marketJournalPath());
    EXPECT_TRUE(message.contains(marketJournalPath() + u".damaged"_s)) << message.toStdString();
    EXPECT_FALSE(QFile::exists(marketJournalPath()));
    EXPECT_EQ(recoverFileChange(marketJournalPath()), QString());
}

}  // namespace
