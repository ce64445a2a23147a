// Pages are built when first shown: a start-up shows only the start page built,
// the keys of pages never opened go back to the file as they were read, and
// start-up still says what it has to say, in its order.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <functional>

#include "core/base/Colors.h"
#include "support/Files.h"
#include "support/StartedWindow.h"
#include "support/UiDriver.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/shell/TForm5.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSettingsFile = u"设置.ini"_s;

QByteArray crlf(const QStringList& lines) {
    return (lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8();
}

// A file the program keeps as it is: every section in another order than the
// program writes it, the keys of each section shuffled, a comment and a key of
// the user's, a price with leading zeros and a trailing one, a checked second
// radio of each pair, dates without leading zeros.
QByteArray shuffledFile() {
    return crlf({u"; 用户的注释"_s,
                 u"[矩阵]"_s,
                 u"时间间隔=500"_s,
                 u"单位=周"_s,
                 u"起始日期=2030/12/31"_s,
                 u"循环数=77"_s,
                 u"起始点位=99999"_s,
                 u"字体大小=13"_s,
                 u"步长=1000"_s,
                 u"[江恩轮中轮]"_s,
                 u"起始点位=99999"_s,
                 u"循环数=30"_s,
                 u"[九方图]"_s,
                 u"向前推算=1"_s,
                 u"天数=144.5"_s,
                 u"基点时间=13:45:10"_s,
                 u"基点日期=2020/2/29"_s,
                 u"小数位数=4"_s,
                 u"步数=12"_s,
                 u"角度=33.3"_s,
                 u"基点价格=1.0850"_s,
                 u"[周期理论]"_s,
                 u"受制于=七边形"_s,
                 u"受制于index=4"_s,
                 u"循环周期=5"_s,
                 u"循环周期index=3"_s,
                 u"循环周期_Checked=1"_s,
                 u"循环单位=天"_s,
                 u"循环单位index=2"_s,
                 u"循环单位_Checked=0"_s,
                 u"用户的键=保留"_s,
                 u"起始时间=7:05:09"_s,
                 u"起始日期=2021/11/5"_s,
                 u"[波动法则]"_s,
                 u"高点价格=42"_s,
                 u"低点价格=8.75"_s,
                 u"H高点价格=3000"_s,
                 u"L低点价格=0012.50"_s,
                 u"[江恩四方形]"_s,
                 u"斐波那契_checked=1"_s,
                 u"市场名称=-1"_s,
                 u"[江恩六角形]"_s,
                 u"time-price起始点位=12345"_s,
                 u"time-price循环数=9"_s,
                 u"循环周期_Checked=1"_s,
                 u"循环单位_Checked=0"_s,
                 u"time起始时间=23:59:58"_s,
                 u"time起始日期=2019/2/3"_s,
                 u"time单位=2"_s,
                 u"time周期=3"_s,
                 u"time循环数=7"_s,
                 u"六角形绘制循环数=12"_s});
}

// Starts the window on the file, shows it, opens the pages with these captions
// by their tabs, closes it; returns the file as the close wrote it.
QByteArray sessionOpening(const QByteArray& file, const QStringList& captions) {
    writeFileBytes(kSettingsFile, file);
    const StartedWindow started = startWindow();
    EXPECT_TRUE(started.messages.isEmpty()) << started.messages.join(u" | "_s).toStdString();
    started.window->show();
    for (const QString& caption : captions) showToolPage(*started.window, caption);
    const QStringList closed = started.close();
    EXPECT_TRUE(closed.isEmpty()) << closed.join(u" | "_s).toStdString();
    return readFileBytes(kSettingsFile);
}

TEST(LazyPages, OnlyTheStartPageIsBuiltBeforeTheFirstPaint) {
    writeFileBytes(kSettingsFile, shuffledFile());
    TForm5 window;
    window.show();
    for (const TForm5::ToolPageRow& row : TForm5::toolPages())
        EXPECT_EQ(window.isPageBuilt(row.code), row.code == TForm5::kStartPage)
            << row.caption.toString().toStdString();
    EXPECT_EQ(window.findChild<QLineEdit*>(u"rzdt1"_s), nullptr) << "波动法则 is not built";
    EXPECT_NE(window.findChild<QSpinBox*>(u"se5"_s), nullptr) << "矩阵 is";

    // Its tab shows it at once, at the size of the page area.
    auto* pages = window.findChild<QTabWidget*>(u"rzpgcntrl1"_s);
    const QRect area = pages->currentWidget()->geometry();
    showToolPage(window, u"九九格"_s);
    EXPECT_TRUE(window.isPageBuilt(ToolPage::Grid9));
    EXPECT_EQ(pages->currentWidget()->objectName(), u"rztbshtTabSheet5"_s);
    EXPECT_EQ(pages->currentWidget()->geometry(), area);
    EXPECT_EQ(pages->tabText(pages->currentIndex()), u"九九格"_s);
    EXPECT_EQ(window.activeToolPage(), 14);
}

// Whichever pages a session opens, the file comes back byte for byte, and the
// same as a session that opened every page writes it.
TEST(LazyPages, PagesNeverOpenedWriteTheirKeysBackAsTheyWereRead) {
    const QByteArray file = shuffledFile();
    const QStringList everyPage = {u"波动法则"_s,   u"周期理论"_s, u"江恩四方形"_s, u"九九格"_s,
                                   u"江恩六角形"_s, u"轮中轮"_s,   u"九方图"_s,     u"矩阵"_s};
    const QByteArray allOpened = sessionOpening(file, everyPage);
    ASSERT_TRUE(allOpened.startsWith(file)) << "the program keeps this file";
    EXPECT_TRUE(allOpened.mid(file.size()).startsWith("[窗口]\r\n")) << "only the place follows";

    const QList<QStringList> sessions = {
        {}, {u"周期理论"_s, u"九九格"_s}, {u"江恩六角形"_s, u"矩阵"_s, u"九方图"_s}};
    for (const QStringList& opened : sessions) {
        SCOPED_TRACE(opened.join(u", "_s).toStdString());
        EXPECT_EQ(QString::fromUtf8(sessionOpening(file, opened)), QString::fromUtf8(allOpened));
    }
}

// A value its control would change (a spin value past its range, a market
// position the lists' loading clears) stays in the file while its page is
// never opened; opened, the page shows and writes what its control took.
TEST(LazyPages, AValueItsControlWouldChangeStaysUntilItsPageIsOpened) {
    const QByteArray file = shuffledFile()
                                .replace("市场名称=-1", "市场名称=2")
                                .replace("六角形绘制循环数=12", "六角形绘制循环数=99");
    const auto keys = [](const QByteArray& written) {
        const QString text = QString::fromUtf8(written);
        return QStringList{text.contains(u"市场名称=2\r\n"_s) ? u"2"_s : u"changed"_s,
                           text.contains(u"六角形绘制循环数=99\r\n"_s) ? u"99"_s : u"changed"_s};
    };
    EXPECT_EQ(keys(sessionOpening(file, {})), (QStringList{u"2"_s, u"99"_s}));

    const QString opened =
        QString::fromUtf8(sessionOpening(file, {u"江恩四方形"_s, u"江恩六角形"_s}));
    EXPECT_TRUE(opened.contains(u"市场名称=-1\r\n"_s)) << opened.toStdString();
    EXPECT_TRUE(opened.contains(u"六角形绘制循环数=30\r\n"_s)) << opened.toStdString();
}

// Start-up messages: texts and order as when every page was built at start.
// The ratio page, whose recompute is what speaks, is built at start-up only
// when it has something to say.
TEST(LazyPages, StartUpMessagesComeInTheirOrderWithTheirTexts) {
    struct Case {
        const char* name;
        QStringList file;
        QStringList messages;
        bool ratiosBuiltAtStart;
    };
    const QList<Case> cases = {
        {"form values", {}, {}, false},
        {"a bad price",
         {u"[波动法则]"_s, u"L低点价格=abc"_s},
         {u"'abc' is not a valid floating point value"_s},
         true},
        {"a low above its high",
         {u"[波动法则]"_s, u"低点价格=30"_s, u"高点价格=20"_s},
         {u"低点价格不能高于高点价格，请重新输入"_s},
         true},
        {"bad values of pages not built, in the order of loading",
         {u"[江恩六角形]"_s, u"time起始日期=2019/13/45"_s, u"[周期理论]"_s, u"循环单位index=x"_s},
         {u"'x' is not a valid integer value\n'2019/13/45' is not a valid date"_s},
         false},
        {"settings first, then each chart",
         {u"[波动法则]"_s, u"H高点价格=1e99"_s, u"低点价格=x"_s, u"[江恩轮中轮]"_s, u"循环数=y"_s},
         {u"'y' is not a valid integer value"_s, u"'1e99' is not a valid floating point value"_s,
          u"'x' is not a valid floating point value"_s},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes(kSettingsFile, c.file.isEmpty() ? QByteArray() : crlf(c.file));
        const StartedWindow started = startWindow();
        EXPECT_EQ(started.messages, c.messages);
        EXPECT_EQ(started.window->isPageBuilt(ToolPage::Ratios), c.ratiosBuiltAtStart);
        // Built later, the page says nothing more.
        EXPECT_TRUE(messageBoxesDuring([&] { buildAllPages(*started.window); }).isEmpty());
    }
}

// The cycle page's start-up rule reaches a page built later: the box of the
// radio not checked is disabled, as when the page was built at start.
TEST(LazyPages, TheCycleEnablingRuleHoldsOnTheFirstVisit) {
    const QList<std::pair<QStringList, const char*>> cases = {
        {{}, "cbb3"},
        {{u"[周期理论]"_s, u"循环单位_Checked=0"_s, u"循环周期_Checked=1"_s}, "cbb1"},
    };
    for (const auto& [file, disabled] : cases) {
        SCOPED_TRACE(disabled);
        writeFileBytes(kSettingsFile, file.isEmpty() ? QByteArray() : crlf(file));
        TForm5 window;
        window.show();
        showToolPage(window, u"周期理论"_s);
        for (const char* box : {"cbb1", "cbb3"})
            EXPECT_EQ(control<QWidget>(window, QString::fromLatin1(box))->isEnabled(),
                      qstrcmp(box, disabled) != 0)
                << box;
    }
}

// Opened once after a lazy start, each page shows the values of the file, its
// ratio charts computed from the stored prices.
TEST(LazyPages, EachPageOpenedOnceShowsTheValuesOfTheFile) {
    writeFileBytes(kSettingsFile, shuffledFile());
    TForm5 window;
    window.show();
    struct Shown {
        QString caption;
        QString control;
        std::function<QString(QWidget*)> read;
        QString expected;
    };
    const auto text = [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); };
    const auto label = [](QWidget* w) { return static_cast<QLabel*>(w)->text(); };
    const auto boxText = [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); };
    const auto value = [](QWidget* w) {
        return QString::number(static_cast<QSpinBox*>(w)->value());
    };
    const auto checked = [](QWidget* w) {
        return static_cast<QAbstractButton*>(w)->isChecked() ? u"checked"_s : u"unchecked"_s;
    };
    const auto moment = [](QWidget* w) {
        return static_cast<DateTimePicker*>(w)->dateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    };
    const auto date = [](QWidget* w) {
        return static_cast<DateTimePicker*>(w)->date().toString(u"yyyy-MM-dd"_s);
    };
    const auto time = [](QWidget* w) {
        return static_cast<DateTimePicker*>(w)->time().toString(u"HH:mm:ss"_s);
    };
    const auto enabled = [](QWidget* w) { return w->isEnabled() ? u"on"_s : u"off"_s; };
    const QList<Shown> rows = {
        {u"波动法则"_s, u"rzdt1"_s, text, u"0012.50"_s},
        {u"波动法则"_s, u"lbl6"_s, label, u"15.62"_s},  // 12.5 × 1.25, half to even
        {u"波动法则"_s, u"rzdt3"_s, text, u"42"_s},
        {u"周期理论"_s, u"cbb2"_s, boxText, u"七边形"_s},
        {u"周期理论"_s, u"rb2"_s, checked, u"checked"_s},
        {u"周期理论"_s, u"cbb1"_s, enabled, u"off"_s},
        {u"周期理论"_s, u"rzdtmpckr1"_s, moment, u"2021-11-05 07:05:09"_s},
        {u"江恩四方形"_s, u"chk1"_s, checked, u"checked"_s},
        {u"江恩四方形"_s, u"cbb4"_s, boxText, u"上证指数"_s},
        {u"江恩六角形"_s, u"se1"_s, value, u"12"_s},
        {u"江恩六角形"_s, u"rzdtmpckr4"_s, date, u"2019-02-03"_s},
        {u"江恩六角形"_s, u"rb4"_s, checked, u"checked"_s},
        {u"轮中轮"_s, u"se7"_s, value, u"99999"_s},
        {u"九方图"_s, u"sqPrice"_s, text, u"1.0850"_s},
        {u"九方图"_s, u"sqPivotTime"_s, time, u"13:45:10"_s},
        {u"矩阵"_s, u"se112"_s, value, u"13"_s},
    };
    for (const Shown& row : rows) {
        SCOPED_TRACE(row.control.toStdString());
        showToolPage(window, row.caption);
        auto* pages = window.findChild<QTabWidget*>(u"rzpgcntrl1"_s);
        QWidget* shown = pages->currentWidget()->findChild<QWidget*>(row.control);
        ASSERT_NE(shown, nullptr) << "on the page shown";
        EXPECT_EQ(row.read(shown), row.expected);
    }
}

}  // namespace
