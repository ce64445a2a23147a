/*
 * Exercises the picker as a store of a full moment that displays only its date or its time, and
 * checks that its change signal answers key presses but not setters.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "common/DateTimePicker.h"

namespace {

TEST(DateTimePicker, KeepsTheWholeMomentWhileShowingOnlyItsDate) {
    DateTimePicker picker(DateTimePicker::Shows::Date);
    const DateTime moment = DateTime::fromParts(2017, 3, 21, 18, 46, 27);
    picker.setMoment(moment);
    EXPECT_EQ(picker.moment(), moment);
    EXPECT_EQ(picker.text(), "2017/3/21");
    // A value set through setDateTime must reach moment() as well, even on the first day of the
    // calendar.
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

    // From 0:30, one hour down gives 23:30 on the same 22 March: the hour wraps and borrows no
    // day.
    picker.setMoment(DateTime::fromParts(2017, 3, 22, 0, 30));
    QTest::keyClick(&picker, Qt::Key_Down);
    EXPECT_EQ(picker.moment(), DateTime::fromParts(2017, 3, 22, 23, 30)) << "the hour steps round";
}

}  // namespace
