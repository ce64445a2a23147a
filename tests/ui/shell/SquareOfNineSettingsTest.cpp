/*
 * Checks how the inputs of the 九方图 page travel between their controls and 设置.ini. The tests that
 * run the program open a StartedWindow, read or fill the controls by object name, close it, and
 * look at the file or at the window of the next start. The file carries the values from one window
 * to the next, so a window has to be closed before its values are looked for there.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include "support/Files.h"
#include "support/StartedWindow.h"
#include "support/UiDriver.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/pages/SquareOfNinePage.h"
#include "ui/shell/Settings.h"
#include "ui/shell/TForm5.h"

using namespace Qt::StringLiterals;

namespace {

// A relative name, so reads and writes go to whatever working folder is current at that moment.
const QString kFile = u"设置.ini"_s;

QString fileText() {
    return QString::fromUtf8(readFileBytes(kFile));
}

// The page's inputs as shown, in the table's order.
QStringList shownInputs(const StartedWindow& run) {
    // The order here has to match the typed list in the restart test, since the two are compared
    // element by element.
    return {run.at(u"sqPrice"_s)->text(),
            run.at<QComboBox>(u"sqAngle"_s)->currentText(),
            run.at<QSpinBox>(u"sqSteps"_s)->text(),
            run.at<QSpinBox>(u"sqDecimals"_s)->text(),
            run.at<DateTimePicker>(u"sqPivotDate"_s)->date().toString(u"yyyy-MM-dd"_s),
            run.at<DateTimePicker>(u"sqPivotTime"_s)->time().toString(u"HH:mm:ss"_s),
            run.at(u"sqDays"_s)->text(),
            run.at<QCheckBox>(u"sqBackward"_s)->isChecked() ? u"checked"_s : u"unchecked"_s};
}

TEST(SquareOfNineSettings, EveryKeyFindsOneControlOfItsKind) {
    TForm5 window;
    buildAllPages(window);
    const SettingsSection& section = *SquareOfNinePage::settingsRows();
    EXPECT_EQ(section.name, u"九方图");
    for (const SettingsKey& row : section.keys)
        EXPECT_NO_THROW(settingsControl(window, section, row))
            << row.control.toString().toStdString();
}

TEST(SquareOfNineSettings, UntouchedInputsLeaveTheFileWithoutTheSection) {
    EXPECT_TRUE(startWindow().close().isEmpty());
    EXPECT_FALSE(fileText().contains(u"九方图"_s)) << fileText().toStdString();
}

TEST(SquareOfNineSettings, TheInputsComeBackAfterARestartInASectionAfterTheOthers) {
    const QStringList typed = {u"1.0850"_s,     u"33.3"_s,     u"12"_s,    u"4"_s,
                               u"2020-02-29"_s, u"13:45:10"_s, u"144.5"_s, u"checked"_s};
    {
        const StartedWindow run = startWindow();
        run.window->show();
        typeInto(run.at(u"sqPrice"_s), typed[0]);
        typeInto(run.at<QComboBox>(u"sqAngle"_s)->lineEdit(), typed[1]);
        run.at<QSpinBox>(u"sqSteps"_s)->setValue(12);
        run.at<QSpinBox>(u"sqDecimals"_s)->setValue(4);
        // Each picker receives a full moment but only one half of it counts: the 01:02:03 given
        // here and the 2000-01-01 given to the time picker appear in neither the expected texts
        // nor the expected section.
        run.at<DateTimePicker>(u"sqPivotDate"_s)
            ->setMoment(DateTime::fromParts(2020, 2, 29, 1, 2, 3));
        run.at<DateTimePicker>(u"sqPivotTime"_s)
            ->setMoment(DateTime::fromParts(2000, 1, 1, 13, 45, 10));
        typeInto(run.at(u"sqDays"_s), typed[6]);
        click(run.at<QCheckBox>(u"sqBackward"_s));
        ASSERT_EQ(shownInputs(run), typed);
        EXPECT_TRUE(run.close().isEmpty());
    }
    const QString text = fileText();
    // The stored form differs from the shown one: the date loses its zero padding, 2020-02-29
    // becoming 2020/2/29, and the ticked box becomes 1. The match covers key order and CRLF line
    // ends too.
    const QString section =
        u"[九方图]\r\n基点价格=1.0850\r\n角度=33.3\r\n步数=12\r\n小数位数=4\r\n"
        u"基点日期=2020/2/29\r\n基点时间=13:45:10\r\n天数=144.5\r\n向前推算=1\r\n"_s;
    EXPECT_TRUE(text.contains(section)) << text.toStdString();
    EXPECT_GT(text.indexOf(u"[九方图]"_s), text.indexOf(u"[矩阵]"_s))
        << "after the pages' sections";

    const StartedWindow restarted = startWindow();
    EXPECT_TRUE(restarted.messages.isEmpty()) << restarted.messages.join(u" | "_s).toStdString();
    EXPECT_EQ(shownInputs(restarted), typed);

    // Back to the defaults: the section stays and says so.
    typeInto(restarted.at(u"sqPrice"_s), u"100"_s);
    restarted.close();
    EXPECT_TRUE(fileText().contains(u"[九方图]\r\n基点价格=100\r\n"_s)) << fileText().toStdString();
}

TEST(SquareOfNineSettings, AStoredValueThatDoesNotConvertCostsThatKeyOnly) {
    writeFileBytes(kFile, "[九方图]\r\n基点价格=2.5\r\n步数=abc\r\n天数=30\r\n");
    const StartedWindow run = startWindow();
    EXPECT_EQ(run.messages, QStringList{u"'abc' is not a valid integer value"_s});
    EXPECT_EQ(run.at(u"sqPrice"_s)->text(), u"2.5"_s);
    // The failed conversion leaves the steps at 8, and the key after it, 天数, is still applied, so
    // loading goes on past the bad row.
    EXPECT_EQ(run.at<QSpinBox>(u"sqSteps"_s)->value(), 8);
    EXPECT_EQ(run.at(u"sqDays"_s)->text(), u"30"_s);
}

}  // namespace
