#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "support/Printers.h"
#include "support/UiDriver.h"
#include "ui/controls/DateTimePicker.h"

namespace {

TEST(DateTimePicker, KeepsTheWholeMomentWhileShowingOnlyItsDate) {
    DateTimePicker picker(DateTimePicker::Shows::Date);
    const DateTime moment = DateTime::fromParts(2017, 3, 21, 18, 46, 27);
    picker.setMoment(moment);
    EXPECT_EQ(picker.moment(), moment);
    EXPECT_EQ(picker.text(), "2017/3/21");
    picker.setDateTime(DateTime::fromParts(1, 1, 1, 1).toQDateTime());
    EXPECT_EQ(picker.moment(), DateTime::fromParts(1, 1, 1, 1));
}

TEST(DateTimePicker, ReportsUserEditsButNotValuesSetByTheProgram) {
    DateTimePicker picker(DateTimePicker::Shows::Time);
    QSignalSpy changes(&picker, &DateTimePicker::userChanged);
    picker.setMoment(DateTime::fromParts(2017, 3, 22, 9, 30));
    picker.setDateTime(DateTime::fromParts(2017, 3, 22, 10, 30).toQDateTime());
    EXPECT_EQ(changes.count(), 0);

    picker.setFocus();
    QTest::keyClick(&picker, Qt::Key_Up);  // the hour section is current
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(picker.moment(), DateTime::fromParts(2017, 3, 22, 11, 30));

    picker.setMoment(DateTime::fromParts(2017, 3, 22, 0, 30));
    QTest::keyClick(&picker, Qt::Key_Down);
    EXPECT_EQ(picker.moment(), DateTime::fromParts(2017, 3, 22, 23, 30)) << "the hour steps round";
}

TEST(DateTimePicker, DatesDropDownACalendarAndAPickedDayIsTheUsersChange) {
    DateTimePicker date(DateTimePicker::Shows::Date);
    DateTimePicker time(DateTimePicker::Shows::Time);
    EXPECT_TRUE(date.calendarPopup());
    EXPECT_FALSE(time.calendarPopup());

    date.setMoment(DateTime::fromParts(2017, 3, 21, 18, 46, 27));
    date.show();
    date.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&date));
    date.setFocus();
    QSignalSpy changes(&date, &DateTimePicker::userChanged);

    // The drop-down arrow sits at the right end, as in a combo box.
    QTest::mouseClick(&date, Qt::LeftButton, {}, QPoint(date.width() - 6, date.height() / 2));
    QCalendarWidget* calendar = date.calendarWidget();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2017, 3, 21));
    QWidget* days = QApplication::focusWidget();
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);

    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(date.moment(), DateTime::fromParts(2017, 3, 22, 18, 46, 27))
        << "the time of day is kept";
    EXPECT_GE(changes.count(), 1);

    changes.clear();
    date.setMoment(DateTime::fromParts(2020, 1, 1));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(calendar->selectedDate(), QDate(2020, 1, 1)) << "the calendar follows the value";
}

// A whole date typed over the selected year: after the fourth year digit the
// picker moves to the month by itself, and a separator typed right then must
// not skip the month.
TEST(DateTimePicker, AWholeDateTypedOverTheYearLandsInItsSections) {
    struct Case {
        const char* typed;
        const char* date;  // ISO
    };
    const QList<Case> cases = {
        {"2023/7/14", "2023-07-14"},  {"2023/07/14", "2023-07-14"}, {"2023-7-14", "2023-07-14"},
        {"2023-07-14", "2023-07-14"}, {"2023.7.14", "2023-07-14"},  {"2023/1/5", "2023-01-05"},
        {"2023-1-5", "2023-01-05"},   {"2023/12/31", "2023-12-31"}, {"2023/10/2", "2023-10-02"},
        {"0987/2/28", "0987-02-28"},
    };
    for (const Case& c : cases) {
        DateTimePicker picker(DateTimePicker::Shows::Date);
        picker.setMoment(DateTime::fromParts(2017, 3, 21, 18, 46, 27));
        QSignalSpy changes(&picker, &DateTimePicker::userChanged);
        picker.setFocus();
        picker.setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(&picker, QString::fromLatin1(c.typed));
        QTest::keyClick(&picker, Qt::Key_Tab);
        EXPECT_EQ(picker.date().toString(Qt::ISODate), c.date) << c.typed;
        EXPECT_EQ(picker.time().toString(Qt::ISODate), "18:46:27") << c.typed;
        EXPECT_GE(changes.count(), 1) << c.typed;
    }
}

// A separator typed where the picker did not move by itself still moves on,
// and a time typed over the hour lands the same way.
TEST(DateTimePicker, ATypedSeparatorMovesOnAndATimeTypedOverTheHourLandsToo) {
    DateTimePicker date(DateTimePicker::Shows::Date);
    date.setMoment(DateTime::fromParts(2017, 3, 21));
    date.setFocus();
    date.setSelectedSection(QDateTimeEdit::MonthSection);
    QTest::keyClicks(&date, "1/9");
    EXPECT_EQ(date.text(), "2017/1/9");

    DateTimePicker time(DateTimePicker::Shows::Time);
    time.setMoment(DateTime::fromParts(2017, 3, 21, 1, 2, 3));
    time.setFocus();
    time.setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(&time, "18:20:15");
    EXPECT_EQ(time.text(), "18:20:15");
    time.setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(&time, "9:5:7");
    EXPECT_EQ(time.text(), "09:05:07");
}

// A shown date picker with the focus, as the user finds it on a page.
class ShownDatePicker {
public:
    ShownDatePicker() {
        picker.setMoment(DateTime::fromParts(2017, 3, 21, 18, 46, 27));
        picker.resize(120, 24);
        picker.show();
        picker.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&picker));
    }

    // Clicks into the middle of a section (0 year, 1 month, 2 day) as shown.
    void clickInto(int section) {
        QLineEdit* edit = picker.findChild<QLineEdit*>();
        const QString text = edit->text();
        const qsizetype first = text.indexOf(u'/');
        const qsizetype second = text.indexOf(u'/', first + 1);
        const qsizetype starts[] = {0, first + 1, second + 1};
        const qsizetype ends[] = {first, second, text.size()};
        // Between the section's first two characters, or after a lone one.
        const qsizetype at = std::min(starts[section] + 1, ends[section]);
        const int x = edit->contentsRect().left() + 2 +
                      QFontMetrics(edit->font()).horizontalAdvance(text.left(at));
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
    }

    DateTimePicker picker{DateTimePicker::Shows::Date};
};

// A click into any section selects it: a value typed replaces that section,
// and a whole date lands in its sections wherever the click went.
TEST(DateTimePicker, TypedAfterAClickIntoASectionLandsInItsSections) {
    const struct {
        int section;
        const char* typed;
        const char* shown;
    } rows[] = {
        {0, "2024/2/5", "2024/2/5"}, {1, "2024/2/5", "2024/2/5"},
        {2, "2024/2/5", "2024/2/5"}, {0, "2024-11-30", "2024/11/30"},
        {2, "1999.7.1", "1999/7/1"}, {1, "0987/12/31", "0987/12/31"},
        {0, "1990", "1990/3/21"},    {1, "11", "2017/11/21"},
        {1, "7", "2017/7/21"},       {2, "9", "2017/3/9"},
        {2, "30", "2017/3/30"},      {1, "12/1", "2017/12/1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.typed) + " after a click into section " +
                     std::to_string(row.section));
        ShownDatePicker shown;
        QSignalSpy changes(&shown.picker, &DateTimePicker::userChanged);
        shown.clickInto(row.section);
        QTest::keyClicks(&shown.picker, QString::fromLatin1(row.typed));
        EXPECT_EQ(shown.picker.text(), row.shown);
        EXPECT_EQ(shown.picker.date().toString(u"yyyy/M/d"), row.shown);
        EXPECT_EQ(shown.picker.time(), QTime(18, 46, 27));
        EXPECT_GE(changes.count(), 1);
    }
}

// A day past the end of its month is refused with a message naming the
// month's last day; the field keeps the typed text and the value its own.
TEST(DateTimePicker, AnImpossibleDayIsRefusedAndTheTypedTextStays) {
    const struct {
        const char* typed;
        const char* lastDay;  // named in the message; "" for a real date
    } rows[] = {
        {"2023/2/30", "2023/2/28"}, {"2023/2/29", "2023/2/28"}, {"2024/2/30", "2024/2/29"},
        {"2023/4/31", "2023/4/30"}, {"1900/2/29", "1900/2/28"}, {"2024/2/29", ""},
        {"2000/2/29", ""},          {"2023/1/31", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        ShownDatePicker shown;
        shown.clickInto(0);
        const QStringList messages = messageBoxesDuring([&] {
            QTest::keyClicks(&shown.picker, QString::fromLatin1(row.typed));
            QTest::keyClick(&shown.picker, Qt::Key_Tab);
        });
        if (QString::fromLatin1(row.lastDay).isEmpty()) {
            EXPECT_EQ(messages, QStringList());
            EXPECT_EQ(shown.picker.date().toString(u"yyyy/M/d"), row.typed);
            continue;
        }
        // Refused as the day is typed, and again as the field is left with it.
        ASSERT_EQ(messages.size(), 2) << messages.join(u" | ").toStdString();
        for (const QString& message : messages)
            EXPECT_TRUE(message.contains(QString::fromLatin1(row.lastDay)))
                << message.toStdString();
        EXPECT_EQ(shown.picker.text(), row.typed) << "the typed text stays to be corrected";
        EXPECT_NE(shown.picker.date().toString(u"yyyy/M/d"), row.lastDay)
            << "no day the user did not type";
        QTest::qWait(10);
        EXPECT_EQ(shown.picker.text(), row.typed) << "also once the field has the focus back";

        // The day corrected, the date is taken.
        QTest::keyClicks(&shown.picker, "1");
        QTest::keyClick(&shown.picker, Qt::Key_Tab);
        EXPECT_EQ(shown.picker.date().toString(u"yyyy/M/d"),
                  QString::fromLatin1(row.typed).section(u'/', 0, 1) + QStringLiteral("/1"));
    }
}

}  // namespace
