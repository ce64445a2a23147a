#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>

#include "support/Printers.h"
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

}  // namespace
