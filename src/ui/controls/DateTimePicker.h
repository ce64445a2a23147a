#pragma once

#include <QDateTimeEdit>

#include "core/base/DateTime.h"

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
//
// A whole date or time can be typed over the selected first section:
// "2023/7/14", "2023/07/14" and "2023-7-14" all give 14 July 2023. A section
// that is full moves the cursor on by itself; a separator typed right after
// such a move is the one the user meant to type there and stays in the section
// the cursor moved to. A date also takes "-" and "." for its separator.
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
    void keyPressEvent(QKeyEvent* event) override;
    void stepBy(int steps) override;

private:
    bool calendarIsOpen() const;

    const Shows m_shows;
    int m_userInputDepth = 0;
    // The last typed character filled its section and moved the cursor on.
    bool m_movedByItself = false;
};

// A picker of the pages: named `name`, placed at `place` on `parent` and
// holding `moment`.
DateTimePicker* makeDateTimePicker(QWidget* parent, const QString& name,
                                   DateTimePicker::Shows shows, const QRect& place,
                                   const DateTime& moment);
