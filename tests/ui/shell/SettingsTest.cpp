/*
 * Checks how the inputs of the window are stored in the settings file and restored from it. The
 * tests work on three levels: the table of sections and keys, the load and save functions on plain
 * widgets with two small sections, and whole runs that start a window, change controls, close it
 * and start again. A run leaves its values to the next one through files in the current directory,
 * so a test writes those before a start or reads them after a close. Pages are built lazily, so
 * the helper that reads shown values builds them first.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

#include "core/square/Spiral.h"
#include "support/Files.h"
#include "support/StartedWindow.h"
#include "support/UiDriver.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/Widgets.h"
#include "ui/shell/Settings.h"
#include "ui/shell/TForm5.h"

namespace {

// A relative name, found in whatever directory is current; where a message quotes the full path,
// the test resolves it itself.
const QString kSettingsFile = "设置.ini";

// Ends the last line too, so a comparison with this text also checks the file's final line end. An
// empty entry gives an empty line.
QByteArray crlf(const QStringList& lines) {
    return (lines.join("\r\n") + "\r\n").toUtf8();
}

// UTC keeps the comparisons independent of the machine's time zone. Parts left out are zero, so
// at(2017, 3, 21) is midnight.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// Decoding replaces bytes that are not valid UTF-8, so tests on damaged files compare the raw
// bytes instead.
QString fileText() {
    return QString::fromUtf8(readFileBytes(kSettingsFile));
}

// The file up to the window's place, which follows the pages' sections in a
// section of its own (MainWindowPlace tests).
QString pageKeys() {
    // Field 0 is all that stands before the heading, or the whole text if the heading is not
    // there.
    return fileText().section(QStringLiteral("[窗口]\r\n"), 0, 0);
}

// A key as the file holds it: in its section.
struct FileKey {
    // The section is needed beside the row because a key name is not unique: 循环数 stands under both
    // 江恩轮中轮 and 矩阵. Both pointers refer into the section tables and own nothing.
    const SettingsSection* section;
    const SettingsKey* row;
    QString entry() const { return section->name.toString() + "/" + row->key.toString(); }
};

// The keys of the sections written at every close (those of the earlier
// program), in the order of loading.
std::vector<FileKey> alwaysWrittenKeys() {
    std::vector<FileKey> keys;
    for (const SettingsSection* section : settingsSections())
        if (section->writing == SectionWriting::Always)
            for (const SettingsKey& row : section->keys) keys.push_back({section, &row});
    return keys;
}

TEST(SettingsTable, TheSectionsComeInTheOrderOfTheFileEachMarkedForWhenItIsWritten) {
    using enum SectionWriting;
    const QList<std::pair<QString, SectionWriting>> expected = {
        {"波动法则", Always},   {"周期理论", Always},   {"江恩四方形", Always},
        {"江恩六角形", Always}, {"江恩轮中轮", Always}, {"矩阵", Always},
        {"九方图", OnceSet},    {"行情图", OnceSet}};
    QList<std::pair<QString, SectionWriting>> sections;
    for (const SettingsSection* section : settingsSections())
        sections.append({section->name.toString(), section->writing});
    // Compared as lists, so a section in the wrong place fails as well as one that is absent or
    // wrongly marked.
    EXPECT_EQ(sections, expected);
    // Every page's own section is there, once.
    for (const TForm5::ToolPageRow& page : TForm5::toolPages()) {
        // Null is allowed here and passes over a page without settings. The count compares
        // pointers, so a second section with equal contents would not be taken for this one.
        if (const SettingsSection* section = page.declared.settingsRows()) {
            EXPECT_EQ(std::ranges::count(settingsSections(), section), 1)
                << page.caption.toString().toStdString();
        }
    }
}

TEST(SettingsTable, EveryKeyFindsOneControlOfItsKindAndEveryReadKeyIsWritten) {
    TForm5 window;
    // settingsControl throws when it finds no control, so the controls of all pages have to exist
    // first.
    buildAllPages(window);
    for (const SettingsSection* section : settingsSections()) {
        SCOPED_TRACE(section->name.toString().toStdString());
        QSet<QString> written;
        QList<int> steps;
        for (const SettingsKey& row : section->keys) {
            SCOPED_TRACE(row.control.toString().toStdString());
            EXPECT_NO_THROW(settingsControl(window, *section, row));
            // Step 0 marks a row that is read but not written. Its key must then be written by
            // another row of the section, which the last loop checks.
            if (row.saveStep == 0) continue;
            steps << row.saveStep;
            // Several rows may read one key, but two that write it would put it into the section
            // twice.
            EXPECT_FALSE(written.contains(row.key.toString()))
                << "written twice: " << row.key.toString().toStdString();
            written << row.key.toString();
        }
        // Sorted, the steps must run 1, 2, 3 without gap or repeat. Steps 1, 2, 4 would fail at i
        // = 2, where 3 is expected.
        std::ranges::sort(steps);
        for (int i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], i + 1) << "the order of writing";
        for (const SettingsKey& row : section->keys)
            EXPECT_TRUE(written.contains(row.key.toString()))
                << "read but never written: " << row.key.toString().toStdString();
    }

    // A control that is not there is a fault of the rows, found before any
    // control changes.
    QWidget bare;
    EXPECT_THROW(loadSettings(bare, kSettingsFile, settingsSections()), std::logic_error);
    QLineEdit stray(&bare);
    stray.setObjectName("se112");
    // The last row in loading order. The assertion after it pins down which one that is, so a
    // reordered table is noticed there and not by a misleading failure further on.
    const FileKey fontSize = alwaysWrittenKeys().back();
    ASSERT_EQ(fontSize.row->control, u"se112");
    EXPECT_THROW(settingsControl(bare, *fontSize.section, *fontSize.row), std::logic_error)
        << "an edit field is no spin field";
}

// Two sections as a page declares them: one written at every close, one
// written only once set, each with one key.
const SettingsSection kAlways{
    u"甲", SectionWriting::Always, {{u"名", u"field", ValueForm::Text, u"x", 1}}};
// In the inner braces stand the key, the object name of its control, the form, the default and the
// saving step: 数 lives in the control named count and starts at 3.
const SettingsSection kOnceSet{
    u"乙", SectionWriting::OnceSet, {{u"数", u"count", ValueForm::Integer, u"3", 1}}};
const SettingsSections kBothSections = {&kAlways, &kOnceSet};

TEST(SettingsRows, ASectionWrittenOnlyOnceSetStaysOutWhileItHoldsItsDefaults) {
    QWidget page;
    auto* field = new QLineEdit(&page);
    field->setObjectName("field");
    auto* count = new QSpinBox(&page);
    count->setObjectName("count");
    // There is no file yet, so both controls are set from the defaults of their rows, and that is
    // nothing to report.
    EXPECT_TRUE(loadSettings(page, kSettingsFile, kBothSections).isEmpty());
    EXPECT_EQ(field->text(), "x");
    EXPECT_EQ(count->value(), 3);
    // Each step saves over the file of the step before. The first and the third hold the same
    // value, 3, yet differ in the file: once 乙 has been written for the 5, it stays and is written
    // with 数=3.
    const struct {
        const char* name;
        int count;
        QStringList file;
    } steps[] = {
        {"defaults: the section written always alone", 3, {"[甲]", "名=x"}},
        {"a value set: its section is written", 5, {"[甲]", "名=x", "[乙]", "数=5"}},
        {"back to the default: the section stays", 3, {"[甲]", "名=x", "[乙]", "数=3"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        count->setValue(step.count);
        saveSettings(page, kSettingsFile, kBothSections, KeptSettings());
        EXPECT_EQ(QString::fromUtf8(readFileBytes(kSettingsFile)),
                  QString::fromUtf8(crlf(step.file)));
    }
}

// A page not built keeps its keys; a key missing from the file needs its page
// to be written, unless its section is written only once set: its untouched
// control would hold the default.
TEST(SettingsRows, AMissingKeptKeyNeedsItsPageOnlyInASectionWrittenAlways) {
    // A widget without children plays the window whose page is not built. Passing a KeptSettings
    // makes the absent controls acceptable; the three-argument call in the table test throws for
    // them.
    QWidget noPage;
    KeptSettings kept(kBothSections);
    EXPECT_TRUE(loadSettings(noPage, kSettingsFile, kBothSections, kept).isEmpty());
    EXPECT_TRUE(kept.needsPageToSave(kAlways));
    EXPECT_FALSE(kept.needsPageToSave(kOnceSet));
    // Without a file there is nothing to write back for 名, so its value is absent and the page is
    // needed. 数 answers with its default instead.
    EXPECT_EQ(kept.writtenValue(kAlways.keys[0]), std::nullopt);
    EXPECT_EQ(kept.writtenValue(kOnceSet.keys[0]), "3");

    // The file now holds 甲 only, which is enough to save it without its page. 乙 is still at its
    // default and must stay out of the file.
    writeFileBytes(kSettingsFile, crlf({"[甲]", "名=y"}));
    KeptSettings read(kBothSections);
    EXPECT_TRUE(loadSettings(noPage, kSettingsFile, kBothSections, read).isEmpty());
    EXPECT_FALSE(read.needsPageToSave(kAlways));
    EXPECT_EQ(read.loadedValue(u"field"), "y");
    saveSettings(noPage, kSettingsFile, kBothSections, read);
    EXPECT_EQ(readFileBytes(kSettingsFile), crlf({"[甲]", "名=y"})) << "written back as read";
}

TEST(Settings, FirstStartShowsTheDefaultsAndTheFirstCloseWritesEveryKey) {
    const StartedWindow s = startWindow();
    EXPECT_TRUE(s.messages.isEmpty()) << s.messages.join(" | ").toStdString();

    EXPECT_EQ(s.text("rzdt1"), "10");
    EXPECT_EQ(s.text("rzdt2"), "10");
    EXPECT_EQ(s.text("rzdt4"), "10");
    EXPECT_EQ(s.text("rzdt3"), "20");
    EXPECT_EQ(s.at<QLabel>("lbl6")->text(), "12.5") << "ratios computed from the defaults";

    EXPECT_TRUE(s.checked("rb1"));
    EXPECT_FALSE(s.checked("rb2"));
    EXPECT_EQ(s.boxText("cbb1"), "4分钟");
    EXPECT_EQ(s.index("cbb1"), 0);
    EXPECT_EQ(s.boxText("cbb3"), "1");
    EXPECT_EQ(s.index("cbb3"), 0);
    EXPECT_FALSE(s.at<QWidget>("cbb3")->isEnabled()) << "the period box waits for rb2";
    EXPECT_EQ(s.boxText("cbb2"), "无");
    EXPECT_EQ(s.index("cbb2"), 0);
    // The two pickers start one day apart. A stored date would go into both, so the difference
    // shows that none was loaded.
    EXPECT_EQ(s.moment("rzdtmpckr1"), at(2017, 3, 21)) << "form date, time 0:00:00";
    EXPECT_EQ(s.moment("rzdtmpckr2"), at(2017, 3, 22));

    EXPECT_EQ(s.index("cbb4"), -1) << "no list file: the built-in list stays, no entry selected";
    EXPECT_EQ(s.boxText("cbb4"), "上证指数");
    EXPECT_FALSE(s.checked("chk1"));

    EXPECT_EQ(s.value("se1"), 8);
    EXPECT_EQ(s.value("se2"), 1);
    EXPECT_EQ(s.index("cbb8"), 0);
    EXPECT_EQ(s.index("cbb9"), 0);
    EXPECT_EQ(s.moment("rzdtmpckr4").date(), QDate(2017, 3, 21));
    EXPECT_EQ(s.moment("rzdtmpckr5").time(), QTime(0, 0));
    EXPECT_TRUE(s.checked("rb3"));
    EXPECT_FALSE(s.checked("rb4"));
    EXPECT_EQ(s.value("se3"), 8);
    EXPECT_EQ(s.value("se4"), 0);

    EXPECT_EQ(s.value("se6"), 8);
    EXPECT_EQ(s.value("se7"), 0);

    EXPECT_EQ(s.boxText("cbb10"), "天");
    EXPECT_EQ(s.moment("rzdtmpckr8").date(), QDate(2017, 3, 21));
    EXPECT_EQ(s.value("se5"), 5);
    EXPECT_EQ(s.value("se8"), 1);
    EXPECT_EQ(s.value("se112"), 6);
    EXPECT_EQ(s.value("se10"), 1);
    EXPECT_EQ(s.value("se9"), 1);

    // The controls answer the user again once loading is over.
    s.window->show();
    showToolPage(*s.window, "周期理论");
    // The box is operated as a user would, which must reach the change handler; if loading left
    // the controls muted, the two labels would not change.
    chooseEntry(s.at<QComboBox>("cbb2"), "三角形");
    EXPECT_TRUE(s.at<QLabel>("lbl45")->isHidden()) << "cbb2Change ran";
    EXPECT_TRUE(s.at<QLabel>("lbl51")->isVisible());
    // Put back because the whole file is compared next, and 受制于 has to be at its default there.
    chooseEntry(s.at<QComboBox>("cbb2"), "无");

    EXPECT_TRUE(s.close().isEmpty());
    // An exact comparison: it fixes the order of sections and keys, the line ends and the number
    // formats. 九方图 and 行情图 must not appear, since their sections are written only once set.
    EXPECT_EQ(pageKeys(), QString::fromUtf8(crlf({"[波动法则]",
                                                  "L低点价格=10",
                                                  "H高点价格=10",
                                                  "低点价格=10",
                                                  "高点价格=20",
                                                  "[周期理论]",
                                                  "循环单位_Checked=1",
                                                  "循环单位=4分钟",
                                                  "循环单位index=0",
                                                  "循环周期index=0",
                                                  "受制于index=0",
                                                  "循环周期_Checked=0",
                                                  "循环周期=1",
                                                  "受制于=无",
                                                  "起始日期=2017/3/21",
                                                  "起始时间=0:00:00",
                                                  "[江恩四方形]",
                                                  "市场名称=-1",
                                                  "斐波那契_checked=0",
                                                  "[江恩六角形]",
                                                  "六角形绘制循环数=8",
                                                  "time循环数=1",
                                                  "time周期=0",
                                                  "time单位=0",
                                                  "time起始日期=2017/3/21",
                                                  "time起始时间=0:00:00",
                                                  "循环单位_Checked=1",
                                                  "循环周期_Checked=0",
                                                  "time-price循环数=8",
                                                  "time-price起始点位=0",
                                                  "[江恩轮中轮]",
                                                  "循环数=8",
                                                  "起始点位=0",
                                                  "[矩阵]",
                                                  "单位=天",
                                                  "起始日期=2017/3/21",
                                                  "循环数=5",
                                                  "起始点位=1",
                                                  "字体大小=6",
                                                  "步长=1",
                                                  "时间间隔=1"})));
}

// The value of a row's control in the form the row keeps it, its page built
// as showing it would.
QString shownValue(const QWidget& window, const FileKey& key) {
    // The work is done in the condition: pages are built one by one until none is left to build.
    while (buildNextPage(window)) {
    }
    QWidget* control = settingsControl(window, *key.section, *key.row);
    // The casts rest on settingsControl, which throws when the control's class does not suit the
    // form of its row.
    switch (key.row->form) {
        case ValueForm::Text:
            // A text row may belong to a combo box or to an edit field, so the combo box is tried
            // first.
            if (auto* box = qobject_cast<QComboBox*>(control)) return box->currentText();
            return static_cast<QLineEdit*>(control)->text();
        case ValueForm::Bool:
            return static_cast<QAbstractButton*>(control)->isChecked() ? "checked" : "unchecked";
        case ValueForm::Index:
            return QString::number(static_cast<QComboBox*>(control)->currentIndex());
        case ValueForm::Integer:
            return QString::number(static_cast<QSpinBox*>(control)->value());
        case ValueForm::Date:
            // The ISO form differs from the file's 2017/3/21. Results of this function are meant
            // to be compared with each other, not with stored text.
            return static_cast<DateTimePicker*>(control)->date().toString(Qt::ISODate);
        case ValueForm::Time:
            return static_cast<DateTimePicker*>(control)->time().toString(Qt::ISODate);
    }
    // The switch has no default, so a form it does not list ends here with an empty text.
    return {};
}

TEST(Settings, EveryKeyComesBackAfterCloseAndStart) {
    // A value other than its default on every control, as the file then holds it.
    struct Change {
        const char* section;
        const char* key;
        const char* stored;
    };
    // In the order of writing, which is not the order of loading: the list is compared line by
    // line with the file and then walked beside the table.
    const QList<Change> changes = {
        {"波动法则", "L低点价格", "12.5"},
        {"波动法则", "H高点价格", "3000"},
        {"波动法则", "低点价格", "8.75"},
        {"波动法则", "高点价格", "42"},
        {"周期理论", "循环单位_Checked", "0"},
        {"周期理论", "循环单位", "天"},
        {"周期理论", "循环单位index", "2"},
        {"周期理论", "循环周期index", "3"},
        {"周期理论", "受制于index", "4"},
        {"周期理论", "循环周期_Checked", "1"},
        {"周期理论", "循环周期", "5"},
        {"周期理论", "受制于", "七边形"},
        {"周期理论", "起始日期", "2021/11/5"},
        {"周期理论", "起始时间", "7:05:09"},
        {"江恩四方形", "市场名称", "2"},
        {"江恩四方形", "斐波那契_checked", "1"},
        {"江恩六角形", "六角形绘制循环数", "12"},
        {"江恩六角形", "time循环数", "7"},
        {"江恩六角形", "time周期", "3"},
        {"江恩六角形", "time单位", "2"},
        {"江恩六角形", "time起始日期", "2019/2/3"},
        {"江恩六角形", "time起始时间", "23:59:58"},
        {"江恩六角形", "循环单位_Checked", "0"},
        {"江恩六角形", "循环周期_Checked", "1"},
        {"江恩六角形", "time-price循环数", "9"},
        {"江恩六角形", "time-price起始点位", "12345"},
        {"江恩轮中轮", "循环数", "30"},
        {"江恩轮中轮", "起始点位", "99999"},
        {"矩阵", "单位", "周"},
        {"矩阵", "起始日期", "2030/12/31"},
        {"矩阵", "循环数", "77"},
        {"矩阵", "起始点位", "99999"},
        {"矩阵", "字体大小", "13"},
        {"矩阵", "步长", "1000"},
        {"矩阵", "时间间隔", "500"},
    };

    QStringList before;
    {
        StartedWindow s = startWindow();
        s.window->show();
        typeInto(s.at<QLineEdit>("rzdt1"), "12.5");
        typeInto(s.at<QLineEdit>("rzdt2"), "3000");
        // The field numbers do not follow the keys: rzdt4 holds 低点价格 and rzdt3 holds 高点价格.
        typeInto(s.at<QLineEdit>("rzdt4"), "8.75");
        typeInto(s.at<QLineEdit>("rzdt3"), "42");
        // One click changes two keys, since checking rb2 unchecks rb1: the stored flags become 0
        // and 1.
        click(s.at<QRadioButton>("rb2"));
        s.at<QComboBox>("cbb1")->setCurrentIndex(2);
        s.at<QComboBox>("cbb3")->setCurrentIndex(3);
        s.at<QComboBox>("cbb2")->setCurrentIndex(4);
        // The two pickers get different moments on purpose. The file takes the date from this one,
        // 2021/11/5, and the time from the next, 7:05:09; the other halves, 1:02:03 and 2000/1/1,
        // must not appear.
        s.at<DateTimePicker>("rzdtmpckr1")->setDateTime(at(2021, 11, 5, 1, 2, 3));
        s.at<DateTimePicker>("rzdtmpckr2")->setDateTime(at(2000, 1, 1, 7, 5, 9));
        s.at<QComboBox>("cbb4")->setCurrentIndex(2);
        click(s.at<QCheckBox>("chk1"));
        s.at<QSpinBox>("se1")->setValue(12);
        s.at<QSpinBox>("se2")->setValue(7);
        s.at<QComboBox>("cbb8")->setCurrentIndex(3);
        s.at<QComboBox>("cbb9")->setCurrentIndex(2);
        s.at<DateTimePicker>("rzdtmpckr4")->setDateTime(at(2019, 2, 3, 4, 5, 6));
        s.at<DateTimePicker>("rzdtmpckr5")->setDateTime(at(2019, 2, 3, 23, 59, 58));
        click(s.at<QRadioButton>("rb4"));
        s.at<QSpinBox>("se3")->setValue(9);
        s.at<QSpinBox>("se4")->setValue(12345);
        s.at<QSpinBox>("se6")->setValue(30);
        s.at<QSpinBox>("se7")->setValue(99999);
        // Puts a text into the box without choosing an entry, as 矩阵 stores the text of this box
        // and no index.
        static_cast<ComboBox*>(s.at<QComboBox>("cbb10"))->setTextWithoutSelection("周");
        s.at<DateTimePicker>("rzdtmpckr8")->setDateTime(at(2030, 12, 31));
        s.at<QSpinBox>("se5")->setValue(77);
        s.at<QSpinBox>("se8")->setValue(99999);
        s.at<QSpinBox>("se112")->setValue(13);
        s.at<QSpinBox>("se10")->setValue(1000);
        s.at<QSpinBox>("se9")->setValue(500);
        // Taken while the window still exists, one value for each key in the order of loading, so
        // that index i means the same key after the restart.
        for (const FileKey& key : alwaysWrittenKeys()) before << shownValue(*s.window, key);
        EXPECT_TRUE(s.close().isEmpty());
    }

    // The file holds each key once, as listed, and no default remains.
    const QStringList lines = fileText().split("\r\n");
    QString section;
    QStringList found;
    // Rebuilds section/key=value from the text. Blank lines have no equals sign and drop out; a
    // heading is remembered without its brackets.
    for (const QString& line : lines) {
        if (line.startsWith('['))
            section = line.mid(1, line.size() - 2);
        else if (line.contains('=') && section != "窗口")  // the window's place
            found << section + "/" + line;
    }
    QStringList expected;
    for (const Change& c : changes)
        expected << QString(c.section) + "/" + c.key + "=" + QString::fromUtf8(c.stored);
    EXPECT_EQ(found, expected);
    // The changes cover every written key, in the order of writing.
    qsizetype step = 0;
    for (const SettingsSection* section : settingsSections()) {
        if (section->writing != SectionWriting::Always) continue;
        // step moves through changes together with this order, so the two lists are compared pair
        // by pair.
        for (const SettingsKey* row : inSavingOrder(section->keys)) {
            // A key added to the table but not to changes stops here instead of reading past the
            // end of the list.
            ASSERT_LT(step, changes.size());
            const Change& c = changes[step++];
            EXPECT_EQ(section->name, QString::fromUtf8(c.section)) << c.key;
            EXPECT_EQ(row->key, QString::fromUtf8(c.key)) << step;
            // A default is optional. Where there is one, a change equal to it would prove nothing,
            // because a key that was ignored would come back the same.
            if (row->defaultValue) {
                EXPECT_NE(*row->defaultValue, QString::fromUtf8(c.stored)) << c.key;
            }
        }
    }
    // The opposite case: an entry of changes that matches no key of the table is left over here.
    EXPECT_EQ(step, changes.size());

    const StartedWindow restarted = startWindow();
    EXPECT_TRUE(restarted.messages.isEmpty());
    const std::vector<FileKey> keys = alwaysWrittenKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const SettingsKey& row = *keys[i].row;
        // The cycle pickers read the date and the time written from the other.
        if (row.saveStep == 0 || row.key == u"市场名称") continue;
        // before also has entries for the rows skipped above, so the index needs no correction.
        EXPECT_EQ(shownValue(*restarted.window, keys[i]), before[qsizetype(i)])
            << keys[i].entry().toStdString();
    }
    // The file has one date and one time for both pickers, so after the restart they agree.
    EXPECT_EQ(restarted.moment("rzdtmpckr1"), at(2021, 11, 5, 7, 5, 9));
    EXPECT_EQ(restarted.moment("rzdtmpckr2"), at(2021, 11, 5, 7, 5, 9));
    // The market lists load after the settings: the restored entry's text stays,
    // the selection goes with the old entries.
    EXPECT_EQ(restarted.boxText("cbb4"), "伦敦金");
    EXPECT_EQ(restarted.index("cbb4"), -1);
    EXPECT_FALSE(restarted.at<QWidget>("cbb1")->isEnabled()) << "rb2 is checked";
}

TEST(Settings, AnEmptiedPriceComesBackEmptyAndItsChartIsNotComputed) {
    {
        StartedWindow s = startWindow();
        s.window->show();
        typeInto(s.at<QLineEdit>("rzdt1"), "");
        typeInto(s.at<QLineEdit>("rzdt3"), "");
        s.close();
    }
    // An emptied field is written as its key with nothing after the equals sign. A key left out
    // would bring back the default 10 at the next start.
    EXPECT_TRUE(fileText().contains("\r\nL低点价格=\r\n"));
    const StartedWindow s = startWindow();
    EXPECT_TRUE(s.messages.isEmpty()) << s.messages.join(" | ").toStdString();
    EXPECT_EQ(s.text("rzdt1"), "");
    EXPECT_EQ(s.text("rzdt3"), "");
    // Each chart needs its own inputs. rzdt1 is empty and stops the low-start chart; the range
    // chart lacks only rzdt3, its high, and is skipped all the same. rzdt2 still holds 10, a
    // quarter of which is the 2.5 below.
    EXPECT_EQ(s.at<QLabel>("lbl6")->text(), "") << "low-start chart skipped";
    EXPECT_EQ(s.at<QLabel>("lbl33")->text(), "") << "range chart skipped";
    EXPECT_EQ(s.at<QLabel>("lbl16")->text(), "2.5") << "high-start chart computed";
}

TEST(Settings, TheStoredStartTimeGoesIntoBothCyclePickersAndComesBackFromTheTimePicker) {
    writeFileBytes(kSettingsFile, crlf({"[周期理论]", "起始日期=2018/7/9", "起始时间=18:20:15"}));
    StartedWindow s = startWindow();
    EXPECT_EQ(s.moment("rzdtmpckr1"), at(2018, 7, 9, 18, 20, 15));
    EXPECT_EQ(s.moment("rzdtmpckr2"), at(2018, 7, 9, 18, 20, 15));

    // The moments differ in both halves, so the line checked below shows which picker supplied the
    // date and which the time.
    s.at<DateTimePicker>("rzdtmpckr1")->setDateTime(at(2018, 7, 10, 1, 2, 3));
    s.at<DateTimePicker>("rzdtmpckr2")->setDateTime(at(2001, 1, 1, 6, 1, 2));
    s.close();
    // Month, day and hour are written without leading zeros, minutes and seconds with two digits.
    EXPECT_TRUE(fileText().contains("\r\n起始日期=2018/7/10\r\n起始时间=6:01:02\r\n"));
}

// One stored value, or a few, and what start-up makes of them.
TEST(Settings, StoredValuesAreAppliedAsTheirControlsTakeThem) {
    // lines becomes the whole settings file and check looks at the window started with it. The
    // loop also demands that no message appeared, so each case is about a value accepted in
    // silence.
    struct Case {
        const char* name;
        QStringList lines;
        std::function<void(const StartedWindow&)> check;
    };
    const QList<Case> cases = {
        {"a spin value is pulled into its range",
         {"[矩阵]", "字体大小=20", "[江恩六角形]", "六角形绘制循环数=3"},
         [](const StartedWindow& s) {
             // 20 comes down to 14, and in the other field 3 goes up to 8.
             EXPECT_EQ(s.value("se112"), 14);
             EXPECT_EQ(s.value("se1"), 8);
         }},
        {"of a pair stored both checked the one loaded last wins",
         {"[周期理论]", "循环单位_Checked=1", "循环周期_Checked=1", "[江恩六角形]",
          "循环单位_Checked=1", "循环周期_Checked=1"},
         [](const StartedWindow& s) {
             // 循环周期_Checked is loaded after 循环单位_Checked, and checking the second button unchecks
             // the first. The enabled state of the two boxes has to follow the button that won.
             EXPECT_FALSE(s.checked("rb1"));
             EXPECT_TRUE(s.checked("rb2"));
             EXPECT_FALSE(s.at<QWidget>("cbb1")->isEnabled());
             EXPECT_TRUE(s.at<QWidget>("cbb3")->isEnabled());
             EXPECT_FALSE(s.checked("rb3"));
             EXPECT_TRUE(s.checked("rb4"));
         }},
        {"a pair stored both unchecked stays unchecked",
         {"[周期理论]", "循环单位_Checked=0", "循环周期_Checked=0"},
         [](const StartedWindow& s) {
             // A user cannot click the pair into this state, as exclusive radio buttons keep one
             // checked; loading must accept it nevertheless.
             EXPECT_FALSE(s.checked("rb1"));
             EXPECT_FALSE(s.checked("rb2"));
         }},
        {"any non-zero number is checked, other text is the default",
         {"[江恩四方形]", "斐波那契_checked=-2", "[江恩六角形]", "循环单位_Checked=yes"},
         [](const StartedWindow& s) {
             // -2 is a number other than zero and checks the box. The text yes is no number, so
             // rb3 takes its default, which is checked.
             EXPECT_TRUE(s.checked("chk1"));
             EXPECT_TRUE(s.checked("rb3"));
         }},
        {"an index past the end selects no entry and keeps the stored text",
         {"[周期理论]", "受制于=三角形", "受制于index=7", "循环单位=年", "循环单位index=-1",
          "[江恩六角形]", "time周期=99"},
         [](const StartedWindow& s) {
             // 7 lies beyond the last entry and -1 before the first; both end as -1. These boxes
             // store their text under a key of its own, so the text survives without a selection.
             EXPECT_EQ(s.index("cbb2"), -1);
             EXPECT_EQ(s.boxText("cbb2"), "三角形");
             EXPECT_EQ(s.index("cbb1"), -1);
             EXPECT_EQ(s.boxText("cbb1"), "年");
             EXPECT_EQ(s.index("cbb8"), -1);
         }},
        {"a box whose index chooses no entry shows no entry's text",
         {"[江恩六角形]", "time单位=-1", "time周期=99"},
         [](const StartedWindow& s) {
             EXPECT_EQ(s.index("cbb9"), -1);
             // time单位 and time周期 have no key for the text, so with no entry chosen there is
             // nothing to show.
             EXPECT_EQ(s.boxText("cbb9"), "") << "not 4分钟, which it has not chosen";
             EXPECT_EQ(s.index("cbb8"), -1);
             EXPECT_EQ(s.boxText("cbb8"), "");
         }},
        {"an index that points at an entry decides the text",
         {"[周期理论]", "循环周期=abc", "循环周期index=5"},
         [](const StartedWindow& s) { EXPECT_EQ(s.boxText("cbb3"), "7.5"); }},
        {"dates and times with or without leading zeros, blanks and quotes around",
         {"[矩阵]", "起始日期=2017/03/04", "[江恩六角形]", "time起始日期= \"2016/1/2\" ",
          "time起始时间=08:05:00"},
         [](const StartedWindow& s) {
             EXPECT_EQ(s.moment("rzdtmpckr8").date(), QDate(2017, 3, 4));
             EXPECT_EQ(s.moment("rzdtmpckr4").date(), QDate(2016, 1, 2));
             EXPECT_EQ(s.moment("rzdtmpckr5").time(), QTime(8, 5));
         }},
        {"a key belongs to its section",
         {"[矩阵]", "步长=20", "[江恩轮中轮]", "循环数=12", "起始点位=7", "[Other]", "循环数=3"},
         [](const StartedWindow& s) {
             EXPECT_EQ(s.value("se10"), 20);
             EXPECT_EQ(s.value("se6"), 12);
             EXPECT_EQ(s.value("se7"), 7);
             // 循环数 occurs twice in this file, as 12 for 江恩轮中轮 and as 3 under a foreign heading.
             // Neither may reach se5, whose own section has no such line and which keeps its
             // default.
             EXPECT_EQ(s.value("se5"), 5) << "a key belongs to its section";
         }},
        {"loading runs no handler: the Fibonacci cells keep their colour",
         {"[江恩四方形]", "斐波那契_checked=1"},
         [](const StartedWindow& s) {
             EXPECT_TRUE(s.checked("chk1"));
             // 2 is a Fibonacci number, so its cell is one that the handler of chk1 would have
             // turned fuchsia.
             const QString cell2 = square::boardCellName(square::SpiralPosition(2));
             EXPECT_NE(backgroundOf(s.at<QWidget>(cell2)), tColor(colors::clFuchsia));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew in each round, so no case sees the lines of the one before.
        writeFileBytes(kSettingsFile, crlf(c.lines));
        const StartedWindow s = startWindow();
        EXPECT_TRUE(s.messages.isEmpty()) << s.messages.join(" | ").toStdString();
        c.check(s);
    }
}

TEST(Settings, TheRestoredMarketKeepsItsTextWhenTheListsLoad) {
    writeFileBytes("shichang", crlf({"黄金", "白银", "原油"}));
    writeFileBytes(kSettingsFile, crlf({"[江恩四方形]", "市场名称=1"}));
    const StartedWindow s = startWindow();
    auto* cbb4 = s.at<QComboBox>("cbb4");
    EXPECT_EQ(cbb4->count(), 3);
    EXPECT_EQ(cbb4->itemText(0), "黄金");
    EXPECT_EQ(cbb4->currentIndex(), -1);
    // Index 1 is applied while the box still holds the built-in entries. The lists from the file
    // then replace those, which clears the selection but not the text, so the box shows a name
    // that its list does not contain.
    EXPECT_EQ(cbb4->currentText(), "深证指数") << "the built-in entry 1, restored before the lists";
}

TEST(Settings, AFileOfTheWindowsProgramInGbkLoadsAndIsWrittenBackInUtf8KeepingUnknownLines) {
    // Between the program's keys stand lines it has no row for: 备注 inside a known section, a blank
    // line, and a whole section with a comment line.
    const QString windowsFile = QString::fromUtf8(crlf({
        "[波动法则]",         "L低点价格=1234.5",   "H高点价格=88",
        "低点价格=10",        "高点价格=20",        "备注=上证",
        "[周期理论]",         "循环单位_Checked=0", "循环单位=小时",
        "循环周期_Checked=1", "循环周期=13",        "受制于=六角形",
        "循环单位index=1",    "循环周期index=7",    "受制于index=3",
        "起始日期=2017/3/21", "起始时间=18:46:27",  "",
        "[用户笔记]",         "; 手写的注释",       "内容=黄金",
    }));
    // Nothing but the bytes themselves tells the program that the file is in GBK.
    writeFileBytes(kSettingsFile, QStringEncoder("GBK").encode(windowsFile));

    StartedWindow s = startWindow();
    EXPECT_TRUE(s.messages.isEmpty()) << s.messages.join(" | ").toStdString();
    EXPECT_EQ(s.text("rzdt1"), "1234.5");
    EXPECT_EQ(s.text("rzdt2"), "88");
    EXPECT_TRUE(s.checked("rb2"));
    EXPECT_EQ(s.boxText("cbb1"), "小时");
    EXPECT_EQ(s.boxText("cbb3"), "13");
    EXPECT_EQ(s.index("cbb2"), 3);
    EXPECT_EQ(s.boxText("cbb2"), "六角形");
    EXPECT_EQ(s.moment("rzdtmpckr2"), at(2017, 3, 21, 18, 46, 27));

    s.close();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Assigning to a QString runs the decoding, and only after that does hasError say anything.
    // fileText would replace bad bytes without a word.
    const QString written = utf8(readFileBytes(kSettingsFile));
    EXPECT_FALSE(utf8.hasError()) << "written in UTF-8";
    EXPECT_FALSE(written.startsWith(QChar(0xFEFF)));
    // The foreign key keeps its place at the end of its section, before the next heading.
    EXPECT_TRUE(written.contains("高点价格=20\r\n备注=上证\r\n[周期理论]\r\n"));
    EXPECT_TRUE(
        written.contains("起始时间=18:46:27\r\n\r\n[用户笔记]\r\n; 手写的注释\r\n内容=黄金\r\n"
                         "[江恩四方形]\r\n"))
        << "unknown lines stay where they were; new sections follow them";
}

// A value that does not convert costs that value only: one error box after
// loading, every other key loaded and start-up finished, market lists included.
TEST(Settings, ValuesThatDoNotConvertAreReportedTogetherAndTheRestLoads) {
    writeFileBytes("shichang", crlf({"黄金", "白银"}));
    writeFileBytes(kSettingsFile, crlf({"[波动法则]", "L低点价格=40", "[周期理论]",
                                        "循环单位index=abc", "起始日期=2017/13/45",
                                        "起始时间=9:30:00", "[江恩六角形]", "time起始时间=25:00:00",
                                        "time循环数=5", "[矩阵]", "字体大小=9", "起始点位=1.5"}));
    const StartedWindow s = startWindow();
    // One box with a line for each value, in the order of loading. The date is named once although
    // two pickers read it, and 1.5 is refused as an integer, not rounded.
    EXPECT_EQ(s.messages, QStringList{"'abc' is not a valid integer value\n"
                                      "'2017/13/45' is not a valid date\n"
                                      "'25:00:00' is not a valid time\n"
                                      "'1.5' is not a valid integer value"});
    EXPECT_EQ(s.boxText("cbb1"), "4分钟") << "the text loaded, the bad index changed nothing";
    // 循环单位 is not in the file, so its default text was set; the index that failed to convert then
    // selected nothing.
    EXPECT_EQ(s.index("cbb1"), -1);
    EXPECT_EQ(s.moment("rzdtmpckr1"), at(2017, 3, 21, 9, 30)) << "form date, stored time";
    // The bad date leaves each picker its own form date, the 21st and the 22nd, while the good
    // time still goes into both.
    EXPECT_EQ(s.moment("rzdtmpckr2"), at(2017, 3, 22, 9, 30));
    EXPECT_EQ(s.moment("rzdtmpckr5").time(), QTime(0, 0)) << "the form time stays";
    EXPECT_EQ(s.value("se2"), 5);
    EXPECT_EQ(s.value("se112"), 9);
    EXPECT_EQ(s.value("se8"), 1);
    // 50 is 1.25 times the stored 40.
    EXPECT_EQ(s.at<QLabel>("lbl6")->text(), "50") << "ratios computed";
    EXPECT_FALSE(s.at<QWidget>("cbb3")->isEnabled()) << "cycle inputs enabled";
    EXPECT_EQ(s.at<QComboBox>("cbb4")->itemText(1), "白银") << "market lists loaded";
}

// A stored ratio price that does not convert is reported in its turn and
// start-up goes on: the market lists load, so a market added next gets its own
// position and the close writes the real lists back.
TEST(Settings, ABadStoredPriceIsReportedAndStartUpStillLoadsTheMarketLists) {
    writeFileBytes("shichang", crlf({"黄金", "白银"}));
    writeFileBytes(kSettingsFile,
                   crlf({"[波动法则]", "L低点价格=1.2.3", "H高点价格=10", "[矩阵]", "字体大小=x"}));
    const StartedWindow s = startWindow();
    // Two boxes, and the later line of the file comes first. Loading the table refuses x at once,
    // whereas a price is loaded as plain text and fails only when the ratios are computed
    // afterwards.
    EXPECT_EQ(s.messages, (QStringList{"'x' is not a valid integer value",
                                       "'1.2.3' is not a valid floating point value"}))
        << "in the order the steps run";
    // Three times the stored 10, so the failed low-start price did not keep this chart from being
    // computed.
    EXPECT_EQ(s.at<QLabel>("lbl25")->text(), "30") << "the high-start chart computed all the same";
    EXPECT_EQ(s.at<QComboBox>("cbb4")->count(), 2);
    EXPECT_EQ(s.at<QComboBox>("cbb4")->itemText(1), "白银") << "market lists loaded";
    EXPECT_FALSE(s.at<QWidget>("cbb3")->isEnabled()) << "cycle inputs enabled";
    s.close();
    // If start-up had stopped before the lists were loaded, the close would have put the built-in
    // names into this file.
    EXPECT_EQ(readFileBytes("shichang"), crlf({"黄金", "白银"})) << "the real list written back";
}

// The settings keep a spin field as a whole number: a text that is none, left
// in the field at close, costs nothing the user had and the file stays loadable.
TEST(Settings, ASpinTextThatIsNoWholeNumberIsStoredAsTheFieldsLastWholeNumber) {
    writeFileBytes(kSettingsFile, crlf({"[矩阵]", "循环数=300", "起始点位=5"}));
    {
        StartedWindow s = startWindow();
        s.window->show();
        showToolPage(*s.window, "矩阵");
        auto* rings = s.at<QSpinBox>("se5");
        rings->setFocus();
        rings->selectAll();
        QGuiApplication::clipboard()->setText("2.5");
        // The paste replaces the whole text at once, so the field passes through no new whole
        // number and 300 remains its last one.
        QTest::keyClick(rings, Qt::Key_V, Qt::ControlModifier);
        // Typed key by key, the text passes through 2, 28, 280 and 2800 before the point, which is
        // why 2800 is stored here.
        typeInto(s.at<QSpinBox>("se8")->findChild<QLineEdit*>(), "2800.5");
        // Makes sure the paste arrived and the field still shows it, otherwise the 300 checked
        // below would prove nothing.
        EXPECT_EQ(s.at<QSpinBox>("se5")->text(), "2.5");
        s.close();
    }
    EXPECT_TRUE(fileText().contains("\r\n循环数=300\r\n"))
        << "pasted over: the stored number stays";
    EXPECT_TRUE(fileText().contains("\r\n起始点位=2800\r\n"))
        << "typed: the number before the point";
    const StartedWindow s = startWindow();
    EXPECT_TRUE(s.messages.isEmpty()) << s.messages.join(" | ").toStdString();
    EXPECT_EQ(s.value("se5"), 300);
    EXPECT_EQ(s.value("se8"), 2800);
}

// The file the program writes after a run in which these values were chosen.
QByteArray writtenSettings() {
    StartedWindow s = startWindow();
    s.window->show();
    typeInto(s.at<QLineEdit>("rzdt1"), "1234");
    typeInto(s.at<QLineEdit>("rzdt2"), "88");
    // 77 and the 1234 above also serve as search texts: the test below damages the first place
    // where they occur in the file, so they must not turn up in an earlier line.
    s.at<QSpinBox>("se5")->setValue(77);
    s.at<QSpinBox>("se10")->setValue(20);
    static_cast<ComboBox*>(s.at<QComboBox>("cbb10"))->setTextWithoutSelection("周");
    s.close();
    return readFileBytes(kSettingsFile);
}

// The shown value of every key, in the order of the table.
QStringList shownValues(const QWidget& window) {
    QStringList values;
    // Reading the values builds all pages of the window as a side effect.
    for (const FileKey& key : alwaysWrittenKeys()) values << shownValue(window, key);
    return values;
}

// One zero byte in a file the program wrote costs the line it is in, nothing
// else: the file is still read as UTF-8, every other key loads, and the close
// writes every key again around that line.
TEST(Settings, AZeroByteCostsItsOwnLineOnly) {
    const QByteArray written = writtenSettings();
    // The window is a temporary that is gone at the end of this statement, before the file is
    // damaged.
    const QStringList shown = shownValues(*startWindow().window);
    struct Row {
        const char* name;
        const char* at;         // the zero replaces the first byte of this text
        const char* key;        // the key of the line
        const char* message;    // shown at start, "" for none
        const char* afterward;  // the key's line after the close, "" when it is kept
    };
    // EF BF BD is the UTF-8 form of U+FFFD, which takes the place of the zero byte: 77 is read as
    // that character and a 7. The literals are split because a hex escape would take the digits
    // after it as part of itself.
    const Row rows[] = {
        {"in a value", "77", "循环数",
         "'\xEF\xBF\xBD"
         "7' is not a valid integer value",
         "循环数=5"},
        {"in a key", "H高点价格", "H高点价格", "", ""},
        {"in a price", "1234", "L低点价格",
         "'\xEF\xBF\xBD"
         "234' is not a valid floating point value",
         "L低点价格=\xEF\xBF\xBD"
         "234"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QByteArray damaged = written;
        const qsizetype zero = damaged.indexOf(r.at);
        ASSERT_GE(zero, 0);
        damaged[zero] = '\0';
        writeFileBytes(kSettingsFile, damaged);

        StartedWindow s = startWindow();
        // An empty message in the row stands for no box at all, hence the empty list instead of a
        // list with an empty text.
        EXPECT_EQ(s.messages,
                  *r.message ? QStringList{QString::fromUtf8(r.message)} : QStringList());
        const QStringList values = shownValues(*s.window);
        const std::vector<FileKey> keys = alwaysWrittenKeys();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The key on the damaged line is the one value that may differ from the undamaged
            // start.
            if (keys[i].row->key == QString::fromUtf8(r.key)) continue;
            EXPECT_EQ(values[qsizetype(i)], shown[qsizetype(i)]) << keys[i].entry().toStdString();
        }

        EXPECT_EQ(s.close(), QStringList());
        // Splitting at the line feed leaves the carriage return on each line, so the expected line
        // below gets one as well.
        const QList<QByteArray> before = damaged.split('\n');
        const QList<QByteArray> after = readFileBytes(kSettingsFile).split('\n');
        // The index of the damaged line is the number of line feeds before the zero byte.
        const qsizetype line = damaged.left(zero).count('\n');
        for (qsizetype i = 0; i < before.size(); ++i) {
            if (i != line) {
                // Looks for the line anywhere, not at index i: when the key itself was damaged, it
                // is written again on a new line and the lines after that move down.
                EXPECT_TRUE(after.contains(before[i])) << before[i].toStdString();
            } else if (*r.afterward) {
                // A number that did not convert leaves the default 5 to be written, while a price
                // is kept as text and written with its replacement character. value returns an
                // empty array if the file is shorter than expected.
                EXPECT_EQ(after.value(i), r.afterward + QByteArray("\r"));
            } else {
                EXPECT_EQ(after.value(i), before[i]) << "the damaged line, byte for byte";
            }
        }
    }
}

// A line that cannot be decoded never stops the close from writing: it stays
// byte for byte where it was, a key of the program on it is written anew, and
// every change of the run is written.
TEST(Settings, ADamagedLineNeverStopsTheSettingsFromBeingWritten) {
    writeFileBytes(kSettingsFile,
                   "[" + QString("波动法则]\r\n备注=上证").toUtf8() + "\xFF\xFE\r\n" +
                       QString("L低点价格=40\r\n[矩阵]\r\n循环数=9").toUtf8() + "\xFF\r\n");
    StartedWindow s = startWindow();
    // Only the value the program reads is reported. The damaged 备注 line belongs to no key of the
    // table and passes without a message.
    EXPECT_EQ(s.messages, QStringList{"'9\xEF\xBF\xBD' is not a valid integer value"});
    EXPECT_EQ(s.text("rzdt1"), "40");
    s.window->show();
    typeInto(s.at<QLineEdit>("rzdt1"), "41");
    // The field behind the damaged number is changed, so the close has to put 12 in place of that
    // line.
    s.at<QSpinBox>("se5")->setValue(12);

    EXPECT_EQ(s.close(), QStringList());
    const QByteArray after = readFileBytes(kSettingsFile);
    // Compared as bytes, because FF FE must come back unchanged and decoding would replace them.
    EXPECT_TRUE(after.startsWith("[" + QString("波动法则]\r\n备注=上证").toUtf8() + "\xFF\xFE\r\n" +
                                 QString("L低点价格=41\r\n").toUtf8()));
    EXPECT_TRUE(after.contains(QString("\r\n[矩阵]\r\n循环数=12\r\n").toUtf8()));
    // The bad bytes are still in the file, and the next start has to cope with them again.
    EXPECT_EQ(startWindow().text("rzdt1"), "41");
}

// A stored value megabytes long is named by its start in the error box, which
// would otherwise lay out every character.
TEST(Settings, AHugeStoredValueIsQuotedByItsStart) {
    writeFileBytes(kSettingsFile,
                   QString("[矩阵]\r\n循环数=").toUtf8() + QByteArray(3'000'000, '3') + "\r\n");
    // The first 32 digits are quoted and an ellipsis stands for the rest.
    EXPECT_EQ(startWindow().messages,
              QStringList{"'" + QString(32, u'3') + "…' is not a valid integer value"});
}

// A value longer than a field's default limit of 32,767 characters goes into
// the field whole and comes back whole at the next close.
TEST(Settings, ALongTextValueSurvivesACloseUnchanged) {
    // The .5 at the very end would be the first thing lost if the text were cut anywhere on its
    // way.
    const QByteArray price = "1" + QByteArray(3'000'000, '0') + ".5";
    writeFileBytes(kSettingsFile, "[波动法则]\r\nL低点价格=" + price + "\r\n");
    StartedWindow s = startWindow();
    showToolPage(*s.window, "波动法则");
    // Only the lengths are compared, so a failure prints two numbers and not megabytes of digits.
    EXPECT_EQ(s.text("rzdt1").size(), price.size());
    s.close();
    EXPECT_TRUE(readFileBytes(kSettingsFile).contains("\r\nL低点价格=" + price + "\r\n"));
}

// A NUL pasted into a field never reaches the file, where its zero byte would
// make the next start read the whole file as UTF-16.
TEST(Settings, APastedNulNeverReachesTheFile) {
    StartedWindow s = startWindow();
    s.window->show();
    showToolPage(*s.window, "矩阵");
    QLineEdit* unit = s.at<QComboBox>("cbb10")->lineEdit();
    unit->setFocus();
    unit->selectAll();
    // The NUL is appended as a QChar, since a zero inside the literal would end the text there.
    QGuiApplication::clipboard()->setText(QString("周") + QChar(QChar::Null));
    QTest::keyClick(unit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(s.close().isEmpty());
    // Looks at the raw bytes, where a zero byte would show in any encoding.
    EXPECT_FALSE(readFileBytes(kSettingsFile).contains('\0'));
    EXPECT_TRUE(fileText().contains("\r\n单位=周\r\n"));
    EXPECT_EQ(startWindow().boxText("cbb10"), "周");
}

// Makes the settings file one the program cannot replace: read-only, or where
// the tests run with rights that ignore that, a folder in its place.
void makeUnwritable(const QString& path) {
    writeFileBytes(path, crlf({"[矩阵]", "字体大小=9"}));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    // Asks for the effect of the change, not for the permission bits: with rights that override
    // them the file still counts as writable.
    if (QFileInfo(path).isWritable()) {
        // The file has to go first, as no folder can be made under a name that is taken.
        QFile::remove(path);
        QDir().mkdir(path);
    }
}

TEST(Settings, ASettingsFileThatCannotBeWrittenIsReportedAndTheMarketListsAreStillSaved) {
    StartedWindow s = startWindow();
    s.window->show();
    showToolPage(*s.window, "江恩四方形");
    // A fourth market after the three built-in ones gives the lists a change that the close must
    // not lose.
    typeInto(s.at<QLineEdit>("edt3"), "黄金");
    click(s.at<QPushButton>("btn9"));
    // Done only after the start, so that loading is not affected and the close alone meets the
    // obstacle.
    makeUnwritable(kSettingsFile);

    // Read-only, or a folder for root; either way the box says why.
    const QString reason = QFileInfo(kSettingsFile).isDir() ? "同名的文件夹已存在" : "没有写入权限";
    EXPECT_EQ(s.close(), QStringList{"Unable to write to " +
                                     QDir::current().filePath(kSettingsFile) + ". " + reason});
    // The failed settings must not end the close early: the list is written in full, with the new
    // market last.
    EXPECT_EQ(QString::fromUtf8(readFileBytes("shichang")),
              "上证指数\r\n深证指数\r\n伦敦金\r\n黄金\r\n");
    EXPECT_TRUE(QFileInfo::exists("shichang99t"));
}

}  // namespace
