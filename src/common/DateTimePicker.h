#pragma once

#include <QDateTimeEdit>

#include "common/DateTime.h"

// A date or time picker holding a full date and time of day while it shows only
// one of them. Its value is a naive moment kept as a UTC QDateTime, so no time
// zone or daylight saving ever shifts it.
//
// A picker that shows a date drops down a calendar; one that shows a time has
// only its step arrows.
//
// userChanged() is emitted only for changes the user makes (typing, arrow keys,
// the wheel, the step buttons, a day picked in the calendar); values set by the
// program with setDateTime() or setMoment() never emit it. The pages' change
// handlers hang on it.
class DateTimePicker : public QDateTimeEdit {
    Q_OBJECT

public:
    enum class Shows { Date, Time };

    DateTimePicker(Shows shows, QWidget* parent = nullptr);

    DateTime moment() const;
    void setMoment(const DateTime& moment);

signals:
    void userChanged();

protected:
    bool event(QEvent* event) override;
    void stepBy(int steps) override;

private:
    bool calendarIsOpen() const;

    int m_userInputDepth = 0;
};
