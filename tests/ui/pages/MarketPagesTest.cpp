/*
 * Drives the market boxes and their input fields by typing, clicking, pasting and context menus,
 * then checks the fields and the exact bytes of the files in the working directory. A market's
 * position in its box is the prefix of its keys in the set file, with -1 for no selection, so the
 * order of a list decides which set belongs to which market. Sets are read when a market is
 * picked, so the fixture's tests can write set files after their window exists. The lists are read
 * while a window is being built, so the tests about them prepare the files first and create their
 * own windows. FileEvents adds what file contents cannot show: how often a file was opened or
 * replaced.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStringEncoder>
#include <memory>

#include "core/markets/MarketStore.h"
#include "support/Files.h"
#include "support/Moments.h"
#include "support/PageTest.h"
#include "support/StartedWindow.h"
#include "support/UiDriver.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/FieldBinding.h"
#include "ui/controls/MarketBox.h"

namespace {

// What happens to one file of the working directory: each time it is opened,
// and each time a finished rewrite is put in its place (renamed there, or
// created there when the file was missing).
class FileEvents {
public:
    // Create this after the test's own file writes: only events that follow the watch are queued.
    // IN_NONBLOCK lets take() stop at an empty queue instead of hanging in read().
    explicit FileEvents(const QString& name)
        : m_name(name.toUtf8()), m_watch(inotify_init1(IN_NONBLOCK)) {
        // The directory is watched, not the file, because a rename puts a new inode under the name
        // and a watch on the old file would miss it. This also works while the file does not exist
        // yet.
        inotify_add_watch(m_watch, ".", IN_OPEN | IN_MOVED_TO | IN_CREATE);
    }
    // Closing the inotify descriptor also drops its watch and any events still queued.
    ~FileEvents() { ::close(m_watch); }
    // A copy would share the descriptor, and the second destructor would close it again.
    FileEvents(const FileEvents&) = delete;
    FileEvents& operator=(const FileEvents&) = delete;

    struct Counts {
        // Opening for reading and opening for writing count alike.
        int opens = 0;
        int rewrites = 0;
    };
    // The events since the last call.
    Counts take() {
        Counts counts;
        // The buffer is read through inotify_event pointers, so it needs that type's alignment,
        // which a plain char array does not promise.
        alignas(inotify_event) char buffer[1 << 16];
        // Each read returns only whole events. Once the queue is empty the non-blocking read gives
        // -1, which ends the loop, so a call without new events returns zero for both counts.
        for (ssize_t size; (size = ::read(m_watch, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Events about the directory itself carry no name and have len 0. The name of the
                // others is padded with NULs, so it is compared as a C string and not by its len.
                if (event->len > 0 && m_name == event->name) {
                    if (event->mask & IN_OPEN) ++counts.opens;
                    if (event->mask & (IN_MOVED_TO | IN_CREATE)) ++counts.rewrites;
                }
                // Events vary in size: len counts the name with its padding, which leaves the next
                // header aligned.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return counts;
    }

private:
    // Kept as bytes because inotify reports names as bytes.
    QByteArray m_name;
    int m_watch;
};

// The shown window, driven on its square and grid pages like a user.
// No page is brought to the front by the fixture, so controls are found in the
// whole window.
class MarketPagesTest : public PageTest {
protected:
    void SetUp() override { window.show(); }

    ComboBox* box(const QString& name) { return named<ComboBox>(name); }
    DateTimePicker* picker(const QString& name) { return named<DateTimePicker>(name); }

    // Types the price grid's inputs and presses its "计算".
    QStringList computeGridPrice(const QString& start, const QString& step) {
        // The result holds the texts of the message boxes shown during the click, so an empty list
        // means the inputs were accepted without complaint.
        typeInto(named("edt7"), start);
        typeInto(named("edt8"), step);
        return messageBoxesDuring([this] { click(named<QPushButton>("btn14")); });
    }

    // Types the square's price inputs and presses "点位四方计算".
    QStringList computeSquarePrice(const QString& start, const QString& step) {
        typeInto(named("edt1"), start);
        typeInto(named("edt2"), step);
        return messageBoxesDuring([this] { click(named<QPushButton>("btn10")); });
    }

    // Opens the context menu on the box's line edit and picks the named action, returning the
    // texts of the message boxes that follow. It acts on whatever the box has selected, so choose
    // the market first.
    QStringList deleteSelected(const QString& boxName, const QString& actionName) {
        return messageBoxesDuring(
            [&] { chooseFromContextMenu(box(boxName)->lineEdit(), named<QAction>(actionName)); });
    }
};

TEST_F(MarketPagesTest, RightAfterStartInputsAreStoredUnderNoMarket) {
    showToolPage(window, "九九格");
    EXPECT_EQ(box("cbb6")->currentIndex(), -1);
    EXPECT_TRUE(computeGridPrice("3000", "abc").size() == 1) << "the step is refused";
    // With no market selected the index is -1, which becomes the prefix of both keys. The step
    // "abc" is in the file although the computation refused it, so storing comes before checking.
    EXPECT_EQ(QString::fromUtf8(readFileBytes("Saveshichangcans99d.ini")),
              "[99格]\r\n-1点位=3000\r\n-1步长=abc\r\n")
        << "stored as typed, before the check";
}

TEST_F(MarketPagesTest, TypingIntoAMarketBoxLoadsTheSetOfNoMarket) {
    writeFileBytes("Saveshichangcans99d.ini", "[99格]\r\n-1点位=1200.5\r\n-1步长=8\r\n");
    showToolPage(window, "九九格");
    box("cbb6")->lineEdit()->setFocus();
    // The box is at -1 both before and after this key, so the loading has to come from the edit
    // and cannot depend on a change of index.
    typeKeys(box("cbb6")->lineEdit(), "x");
    EXPECT_EQ(box("cbb6")->currentIndex(), -1);
    EXPECT_EQ(named("edt7")->text(), "1200.5");
    EXPECT_EQ(named("edt8")->text(), "8");
    EXPECT_EQ(named("rzdt189")->text(), "1200.5") << "the start cell follows the loaded start";
}

TEST_F(MarketPagesTest, AMarketWithoutStoredSetsLoadsTheDefaults) {
    showToolPage(window, "江恩四方形");
    // Both pickers get a moment that differs from the defaults in date and in time, so a replaced
    // half and a kept half can be told apart. For 2020-05-06 07:08:09 the first ends at 2017-03-21
    // 07:08:09 and the second at 2020-05-06 00:00:00.
    picker("rzdtmpckr6")->setMoment(at(2020, 5, 6, 7, 8, 9));
    picker("rzdtmpckr7")->setMoment(at(2020, 5, 6, 7, 8, 9));
    chooseEntry(box("cbb4"), "深证指数");
    EXPECT_EQ(named("edt1")->text(), "10");
    EXPECT_EQ(named("edt2")->text(), "1");
    EXPECT_EQ(named("edt5")->text(), "1");
    EXPECT_EQ(box("cbb5")->currentText(), "分钟");
    EXPECT_EQ(picker("rzdtmpckr6")->moment(), at(2017, 3, 21, 7, 8, 9)) << "the date, time kept";
    EXPECT_EQ(picker("rzdtmpckr7")->moment(), at(2020, 5, 6)) << "the time, date kept";
    EXPECT_EQ(named("rdt1")->text(), "10");

    showToolPage(window, "九九格");
    const QString startCell = named("rzdt189")->text();
    chooseEntry(box("cbb7"), "伦敦金");
    EXPECT_EQ(picker("rzdtmpckr3")->moment(), at(2017, 2, 4, 18, 46, 27));
    EXPECT_EQ(named("edt11")->text(), "10");
    EXPECT_EQ(named("rzdt189")->text(), startCell) << "a loaded date leaves the start cell";
}

TEST_F(MarketPagesTest, PickingAMarketBringsBackWhatWasComputedForIt) {
    showToolPage(window, "江恩四方形");
    chooseEntry(box("cbb4"), "伦敦金");
    typeInto(named("edt5"), "3");
    box("cbb5")->setTextWithoutSelection("周");
    // One picker supplies the stored date and the other the stored time. The first is at midnight
    // and the second at 9:30, so the 09:30:00 in the file can only come from the second.
    picker("rzdtmpckr6")->setMoment(at(2015, 6, 12));
    picker("rzdtmpckr7")->setMoment(at(2015, 6, 12, 9, 30));
    EXPECT_TRUE(computeSquarePrice("2638.88", "8.88").isEmpty());
    // The market is the third entry, index 2, hence the prefix 2. The comparison is byte for byte,
    // including the order of the keys and the blank after the date.
    EXPECT_EQ(QString::fromUtf8(readFileBytes("Saveshichangcans.ini")),
              "[江恩四方形]\r\n2点位=2638.88\r\n2步长=8.88\r\n2单位=周\r\n"
              "2起点date=2015/6/12 \r\n2起点time=09:30:00\r\n2间隔=3\r\n");

    // The detour to a market without a set fills the fields with defaults, so the values seen
    // after coming back must have been read from the file and are not leftovers.
    chooseEntry(box("cbb4"), "上证指数");
    EXPECT_EQ(named("edt1")->text(), "10");
    chooseEntry(box("cbb4"), "伦敦金");
    EXPECT_EQ(named("edt1")->text(), "2638.88");
    EXPECT_EQ(named("edt2")->text(), "8.88");
    EXPECT_EQ(named("edt5")->text(), "3");
    EXPECT_EQ(box("cbb5")->currentText(), "周");
    // Only the date of this picker and only the time of the next are stored, so just those halves
    // are compared.
    EXPECT_EQ(picker("rzdtmpckr6")->moment().date(), at(2015, 6, 12).date());
    EXPECT_EQ(picker("rzdtmpckr7")->moment().time(), at(2015, 6, 12, 9, 30).time());
}

// A set is stored with one rewrite of its file, all fields together, so a set on
// disk is never half of one computation and half of another; picking a market
// reads the file once.
TEST_F(MarketPagesTest, ASetIsWrittenInOneRewriteAndReadOncePerPick) {
    // Each file starts with a partial set. The first and third belong to the market picked below,
    // at index 2 and index 1; the second belongs to -1, so picking index 1 there must give the
    // default 10.
    writeFileBytes("Saveshichangcans.ini", "[江恩四方形]\r\n2点位=2638.88\r\n2间隔=3\r\n");
    writeFileBytes("Saveshichangcans99d.ini", "[99格]\r\n-1点位=5\r\n");
    writeFileBytes("Saveshichangcans99t.ini", "[99格]\r\n1时间间隔=7\r\n");
    struct Row {
        const char* page;
        const char* box;
        const char* market;
        const char* file;
        const char* button;
        const char* loadedField;
        const char* loaded;
    };
    // The first two rows share a box and a market, so the second picks the entry that is already
    // selected and still expects one reading.
    const Row rows[] = {
        {"江恩四方形", "cbb4", "伦敦金", "Saveshichangcans.ini", "btn10", "edt5", "3"},
        {"江恩四方形", "cbb4", "伦敦金", "Saveshichangcans.ini", "btn25", "edt5", "3"},
        {"九九格", "cbb6", "深证指数", "Saveshichangcans99d.ini", "btn14", "edt7", "10"},
        {"九九格", "cbb7", "深证指数", "Saveshichangcans99t.ini", "btn16", "edt11", "7"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        showToolPage(window, r.page);
        // Created after the page is shown and before the pick, so only the pick and the click are
        // counted. The first take() empties the queue, which leaves the second with the events of
        // the button alone.
        FileEvents events(r.file);
        chooseEntry(box(r.box), QString::fromUtf8(r.market));
        EXPECT_EQ(events.take().opens, 1) << "one reading per pick";
        EXPECT_EQ(named(r.loadedField)->text(), r.loaded);
        // The messages are ignored: only the number of rewrites matters here.
        messageBoxesDuring([&] { click(named<QPushButton>(r.button)); });
        EXPECT_EQ(events.take().rewrites, 1) << "one rewrite per set";
    }
    // The set of -1 survives the rewrite, and the set of index 1 is added behind it with the
    // default values the fields held.
    EXPECT_EQ(QString::fromUtf8(readFileBytes("Saveshichangcans99d.ini")),
              "[99格]\r\n-1点位=5\r\n1点位=10\r\n1步长=10\r\n");
}

TEST_F(MarketPagesTest, DeletingAMarketKeepsEveryOtherMarketWithItsOwnSet) {
    showToolPage(window, "九九格");
    const QStringList starts = {"3000", "1500", "1200"};
    // Gives each market a start of its own: index 0 has 3000, index 1 has 1500 and index 2 has
    // 1200, so a mixed-up set shows in the number.
    for (int market = 0; market < 3; ++market) {
        chooseEntry(box("cbb6"), market);
        computeGridPrice(starts[market], "10");
    }

    chooseEntry(box("cbb6"), "深证指数");
    EXPECT_TRUE(deleteSelected("cbb6", "MenuItem1").isEmpty());
    ASSERT_EQ(box("cbb6")->count(), 2);
    EXPECT_EQ(box("cbb6")->itemText(1), "伦敦金");
    EXPECT_EQ(box("cbb6")->currentIndex(), -1);
    EXPECT_EQ(QString::fromUtf8(readFileBytes("shichang99d")), "上证指数\r\n伦敦金\r\n")
        << "the list is written at once";

    // Deleting index 1 moved this market from 2 to 1, so its keys must have moved too. If the file
    // had been left as it was, the prefix 1 would bring back 1500.
    chooseEntry(box("cbb6"), "伦敦金");
    EXPECT_EQ(named("edt7")->text(), "1200") << "its own set, not the deleted market's";

    // The new market takes index 2, the prefix its neighbour had before the deletion. Reading 10
    // and not 1200 shows that the old keys did not stay behind for it to inherit.
    typeInto(named("edt9"), "原油");
    click(named<QPushButton>("btn15"));
    chooseEntry(box("cbb6"), "原油");
    EXPECT_EQ(named("edt7")->text(), "10") << "a new market starts from the defaults";
}

TEST_F(MarketPagesTest, DeleteWithNoMarketSelectedChangesNothing) {
    showToolPage(window, "江恩四方形");
    EXPECT_TRUE(deleteSelected("cbb4", "N1").isEmpty());
    EXPECT_EQ(box("cbb4")->count(), 3);
    // The list file does not exist at this point, which also shows that starting the window does
    // not create it.
    EXPECT_FALSE(QFile::exists("shichang"));
}

TEST_F(MarketPagesTest, AnUnparsableStoredTimeStopsLoadingThere) {
    writeFileBytes("Saveshichangcans.ini",
                   "[江恩四方形]\r\n0点位=3000\r\n0步长=10\r\n0间隔=5\r\n0单位=天\r\n"
                   "0起点time=25:00\r\n0起点date=2015/6/12 \r\n");
    showToolPage(window, "江恩四方形");
    const DateTime before = picker("rzdtmpckr6")->moment();
    // The fields loaded before the bad time keep their new values: loading stops where it fails
    // and does not roll back.
    const QString message = messageBoxDuring([this] { chooseEntry(box("cbb4"), "上证指数"); });
    EXPECT_EQ(message, "'25:00' is not a valid time");
    EXPECT_EQ(named("edt1")->text(), "3000");
    EXPECT_EQ(named("edt5")->text(), "5");
    EXPECT_EQ(box("cbb5")->currentText(), "天");
    EXPECT_EQ(picker("rzdtmpckr6")->moment(), before) << "the date after it is not loaded";
}

TEST_F(MarketPagesTest, ASetFileThatCannotBeWrittenStopsTheComputation) {
    // A directory under the file's name makes writing fail whatever the user's rights are, whereas
    // a read-only file would not stop root.
    QDir().mkdir("Saveshichangcans99d.ini");
    showToolPage(window, "九九格");
    const QStringList messages = computeGridPrice("3000", "10");
    EXPECT_EQ(messages, QStringList({"Unable to write to " +
                                     QDir::current().filePath("Saveshichangcans99d.ini") +
                                     ". 同名的文件夹已存在"}));
    EXPECT_EQ(named("rzdt190")->text(), "10") << "the board is not filled";
}

TEST_F(MarketPagesTest, ASetFileOfTheWindowsProgramLoads) {
    // GBK is not among the encodings built into QStringEncoder, so this test needs a Qt that gets
    // it from ICU.
    writeFileBytes(
        "Saveshichangcans99t.ini",
        QStringEncoder("GBK").encode(u"[99格]\r\n1起始时间=2016/12/21 \r\n1时间间隔=7\r\n"));
    showToolPage(window, "九九格");
    chooseEntry(box("cbb7"), "深证指数");
    // The file stores only a date, so the picker keeps its time of day. The blank after the stored
    // date does not disturb the parsing.
    EXPECT_EQ(picker("rzdtmpckr3")->moment(), at(2016, 12, 21, 18, 46, 27));
    EXPECT_EQ(named("edt11")->text(), "7");
}

// Pastes `text` into a field with Ctrl+V, after its own text.
void pasteInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    // Moves the cursor to the end without selecting, so the paste is appended and replaces
    // nothing.
    edit->end(false);
    // This replaces the contents of the application's clipboard and does not restore them.
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

TEST_F(MarketPagesTest, PastedLineBreaksNeitherSplitANameNorAValue) {
    showToolPage(window, "江恩四方形");
    typeInto(named("edt3"), "");
    pasteInto(named("edt3"), "新\n市场\r\n");
    click(named<QPushButton>("btn9"));
    typeInto(named("edt1"), "");
    // Written raw, this text would add a section line and a second step key to the file. It has to
    // end up as one value on one line.
    pasteInto(named("edt1"), "3000\n[江恩四方形]\n-1步长=5");
    // The pasted text is no number, so one message is allowed. The value is stored all the same,
    // because storing comes before the check.
    EXPECT_TRUE(messageBoxesDuring([this] { click(named<QPushButton>("btn10")); }).size() <= 1);
    // Each line break becomes one blank, and the pair "\r\n" counts as a single break, which
    // leaves one blank at the end of the name.
    EXPECT_EQ(box("cbb4")->itemText(3), "新 市场 ");
    EXPECT_EQ(box("cbb4")->currentIndex(), -1);
    const QStringList lines =
        QString::fromUtf8(readFileBytes("Saveshichangcans.ini")).split("\r\n");
    // Guards the indexing below: lines[0] is the section, lines[1] the start and lines[2] the
    // step.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[1], "-1点位=3000 [江恩四方形] -1步长=5");
    EXPECT_FALSE(lines[2].startsWith("[")) << "no section line injected";
    // The filter matches anywhere in a line, so it finds the real step key and the start line that
    // carries the pasted text.
    EXPECT_EQ(lines.filter("-1步长=").size(), 2) << "the pasted key stays inside the value";

    window.close();
    EXPECT_EQ(QString::fromUtf8(readFileBytes("shichang")),
              "上证指数\r\n深证指数\r\n伦敦金\r\n新 市场 \r\n");
}

// A NUL or another control character pasted into a field, a market name or
// a market box, or committed there by an input method, reaches no set file and
// no list: the fields drop it as they turn line breaks into blanks.
TEST_F(MarketPagesTest, PastedControlCharactersReachNoFile) {
    // Built from a QChar because a NUL inside a string literal would end the text there.
    const QString nul(QChar(QChar::Null));
    showToolPage(window, "九九格");
    typeInto(named("edt9"), "");
    pasteInto(named("edt9"), "黄" + nul + "金\x01");
    click(named<QPushButton>("btn15"));
    EXPECT_EQ(box("cbb6")->itemText(3), "黄金");
    box("cbb6")->lineEdit()->setFocus();
    QInputMethodEvent commit;
    // An input method delivers text without key presses or a paste, so this is a separate way in.
    // Nothing of the committed string may remain, and the box keeps its text.
    commit.setCommitString(nul + "\x1b");
    QGuiApplication::sendEvent(box("cbb6")->lineEdit(), &commit);
    EXPECT_EQ(box("cbb6")->currentText(), "上证指数");

    typeInto(named("edt7"), "");
    pasteInto(named("edt7"), "30" + nul + "00");
    // Types the field's own text back in: "30", NUL, "00" has already become 3000, with no blank
    // where the NUL was.
    EXPECT_EQ(computeGridPrice(named("edt7")->text(), "10"), QStringList());
    EXPECT_EQ(QString::fromUtf8(readFileBytes("Saveshichangcans99d.ini")),
              "[99格]\r\n-1点位=3000\r\n-1步长=10\r\n");

    window.close();
    EXPECT_EQ(QString::fromUtf8(readFileBytes("shichang99d")),
              "上证指数\r\n深证指数\r\n伦敦金\r\n黄金\r\n");
}

// A stored value megabytes long is named by its start in the error box, which
// would otherwise lay out every character.
TEST_F(MarketPagesTest, AHugeStoredValueIsQuotedByItsStart) {
    // The start 10 is valid, so the message must be about the step. The closing x makes three
    // million digits unparsable.
    writeFileBytes("Saveshichangcans99d.ini",
                   "[99格]\r\n0点位=10\r\n0步长=" + QByteArray(3'000'000, '3') + "x\r\n");
    showToolPage(window, "九九格");
    chooseEntry(box("cbb6"), 0);
    // The quotation is cut after 32 characters and marked with an ellipsis.
    EXPECT_EQ(messageBoxesDuring([this] { click(named<QPushButton>("btn14")); }),
              QStringList{"'" + QString(32, u'3') + "…' is not a valid floating point value"});
}

TEST_F(MarketPagesTest, DeletingIsRefusedWhileTheSetFileCannotBeRead) {
    QDir().mkdir("Saveshichangcans99d.ini");  // exists, but cannot be read as a file
    showToolPage(window, "九九格");
    chooseEntry(box("cbb6"), "深证指数");
    // Deleting has to renumber the sets of the later markets. When their file cannot be read, the
    // deletion must stop before the box or the list changes, or those markets would point at the
    // wrong sets.
    const QStringList messages = deleteSelected("cbb6", "MenuItem1");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Cannot open file \"" +
                                       QDir::current().filePath("Saveshichangcans99d.ini") + "\""))
        << messages[0].toStdString();
    EXPECT_EQ(box("cbb6")->count(), 3);
    EXPECT_EQ(box("cbb6")->currentIndex(), 1);
    EXPECT_FALSE(QFile::exists("shichang99d")) << "the list is not written";
}

}  // namespace

// Lists across a restart: each test starts and closes windows itself.
namespace {

TEST(MarketLists, SurviveARestartWithEmptyNamesAndOrderKept) {
    {
        // The inner scope destroys this window before the second one starts, so the restart can
        // take its lists only from the files.
        TForm5 window;
        window.show();
        showToolPage(window, "江恩四方形");
        typeInto(control<QLineEdit>(window, "edt3"), "黄金");
        click(control<QPushButton>(window, "btn9"));
        // An empty name is a market like the others. It is stored as an empty line, so the file
        // ends in two line breaks and the list reads back as five entries.
        typeInto(control<QLineEdit>(window, "edt3"), "");
        click(control<QPushButton>(window, "btn9"));
        window.close();
    }
    EXPECT_EQ(QString::fromUtf8(readFileBytes("shichang")),
              "上证指数\r\n深证指数\r\n伦敦金\r\n黄金\r\n\r\n");
    // Nothing was changed in this box, yet its list is on disk once the window has closed.
    EXPECT_EQ(QString::fromUtf8(readFileBytes("shichang99d")),
              "上证指数\r\n深证指数\r\n伦敦金\r\n");

    TForm5 restarted;
    auto* cbb4 = control<ComboBox>(restarted, "cbb4");
    ASSERT_EQ(cbb4->count(), 5);
    EXPECT_EQ(cbb4->itemText(3), "黄金");
    EXPECT_EQ(cbb4->itemText(4), "");
    // The box starts without a selection although it shows the name of a market, so the displayed
    // text does not tell which set is in use.
    EXPECT_EQ(cbb4->currentIndex(), -1);
    EXPECT_EQ(cbb4->currentText(), "上证指数");
}

TEST(MarketLists, AListThatCannotBeReadIsReportedAndLeavesTheLaterBoxesAlone) {
    // The lists load in the order shichang, shichang99d, shichang99t. The failure at the second
    // ends the loading, so the third box keeps its built-in entries although its file is readable.
    writeFileBytes("shichang", "黄金\r\n");
    QDir().mkdir("shichang99d");  // exists, but is no file to read
    writeFileBytes("shichang99t", "白银\r\n");
    const StartedWindow started = startWindow();
    const QStringList& messages = started.messages;
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Cannot open file \"shichang99d\""))
        << messages[0].toStdString();
    EXPECT_EQ(started.at<ComboBox>("cbb4")->itemText(0), "黄金");
    EXPECT_EQ(started.at<ComboBox>("cbb6")->count(), 3);
    EXPECT_EQ(started.at<ComboBox>("cbb7")->itemText(0), "上证指数");

    started.window->close();
    // Writing the third box at close would replace the stored name with the built-in entries.
    EXPECT_EQ(readFileBytes("shichang99t"), "白银\r\n") << "a list never loaded is not overwritten";
    EXPECT_EQ(readFileBytes("shichang"), "黄金\r\n");
}

// A line of a list that is no valid text is a market all the same: it keeps its
// place, so every later market keeps its set; the box shows what could be
// decoded, the error box names the line, and the list, written at close with
// every change, keeps the line byte for byte.
TEST(MarketLists, ALineOfNoValidTextKeepsItsPlaceAndEveryChangeIsWritten) {
    // The byte FF occurs in neither UTF-8 nor GBK, so this line cannot be decoded as either.
    const QByteArray damaged = "\xC9\xFF";
    writeFileBytes("shichang",
                   QString("黄金\r\n").toUtf8() + damaged + "\r\n" + QString("白银\r\n").toUtf8());
    writeFileBytes("shichang99d", QString("白银\r\n").toUtf8());
    writeFileBytes("Saveshichangcans.ini", "[江恩四方形]\r\n2点位=2638.88\r\n");
    std::unique_ptr<TForm5> window;
    // The message box appears during construction, so the window is built inside the callback and
    // held by a pointer that outlives it.
    const QString message = messageBoxDuring([&] { window = std::make_unique<TForm5>(); });
    EXPECT_EQ(message, "Cannot read file \"shichang\": line 2 is not valid text");
    auto* cbb4 = control<ComboBox>(*window, "cbb4");
    ASSERT_EQ(cbb4->count(), 3);
    EXPECT_EQ(cbb4->itemText(0), "黄金");
    EXPECT_EQ(cbb4->itemText(2), "白银");
    EXPECT_EQ(control<ComboBox>(*window, "cbb6")->itemText(0), "白银") << "the later lists load";

    window->show();
    showToolPage(*window, "江恩四方形");
    // The undecodable line counts as index 1, which keeps this market at index 2 and matches the
    // stored prefix 2. Skipping the line would shift it to 1 and lose the set.
    chooseEntry(cbb4, "白银");
    EXPECT_EQ(control<QLineEdit>(*window, "edt1")->text(), "2638.88") << "its own set";
    chooseEntry(cbb4, 0);
    EXPECT_TRUE(messageBoxesDuring([&] {
                    chooseFromContextMenu(cbb4->lineEdit(), control<QAction>(*window, "N1"));
                }).isEmpty());
    ASSERT_EQ(cbb4->count(), 2);
    typeInto(control<QLineEdit>(*window, "edt3"), "原油");
    click(control<QPushButton>(*window, "btn9"));
    EXPECT_EQ(readFileBytes("shichang"), damaged + "\r\n" + QString("白银\r\n原油\r\n").toUtf8())
        << "written at once by the delete and the add";

    // Overwrites the field first, so the value checked after the next pick must come from the
    // file. The deletion of index 0 moved the market and its set from 2 to 1.
    typeInto(control<QLineEdit>(*window, "edt1"), "1");
    chooseEntry(cbb4, "白银");
    EXPECT_EQ(control<QLineEdit>(*window, "edt1")->text(), "2638.88")
        << "the set moved down with its market";

    window->close();
    EXPECT_EQ(readFileBytes("shichang"), damaged + "\r\n" + QString("白银\r\n原油\r\n").toUtf8());
}

TEST(MarketLists, AddingToAnEmptyBoxSelectsNothing) {
    // An empty file means a list without entries; a missing file gives the three built-in markets
    // instead.
    writeFileBytes("shichang99t", "");
    TForm5 window;
    window.show();
    showToolPage(window, "九九格");
    auto* cbb7 = control<ComboBox>(window, "cbb7");
    ASSERT_EQ(cbb7->count(), 0);
    typeInto(control<QLineEdit>(window, "edt12"), "原油");
    click(control<QPushButton>(window, "btn17"));
    EXPECT_EQ(cbb7->count(), 1);
    // A plain QComboBox makes the first item added to an empty box current. Here the index must
    // stay -1, or the inputs would silently switch to the new market's set.
    EXPECT_EQ(cbb7->currentIndex(), -1);
    EXPECT_EQ(cbb7->currentText(), "上证指数") << "the shown text stays";
}

}  // namespace

TEST(MarketBoxFields, ALoadedFieldThatIsNeverSavedIsAnError) {
    // The page is declared before its children so that they are destroyed first. The other way
    // round, the parent would try to delete objects that live on the stack.
    QWidget page;
    QLineEdit price(&page);
    // Names and places do not matter here.
    MarketBox box(gridPriceStore(), MarketBox::Layout{}, &page);
    const FieldBinding saved = FieldBinding::text("点位", "10", &price);
    const FieldBinding misspelt = FieldBinding::text("点為", "10", &price);
    // The number beside each field is its step. One known field at step 1 is accepted, while 0 for
    // the misspelt name, a repeated 1 and a lone 2 are each rejected.
    EXPECT_THROW(box.setFields({{saved, 1}, {misspelt, 0}}), std::invalid_argument);
    EXPECT_THROW(box.setFields({{saved, 1}, {misspelt, 1}}), std::invalid_argument)
        << "two fields in one step";
    EXPECT_THROW(box.setFields({{saved, 2}}), std::invalid_argument) << "a step left out";
    EXPECT_NO_THROW(box.setFields({{saved, 1}}));
}
