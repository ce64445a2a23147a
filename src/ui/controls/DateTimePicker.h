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
//
// A click into a section selects it, so what is typed replaces it. A whole date
// typed after a click into the month or the day still lands in its sections:
// a third digit there can only begin a year.
//
// A day past the end of its month ("2023/2/30") is refused with a message that
// names the month's last day; the field keeps the typed text to be corrected
// and the value stays what it was, never a day the user did not type.
//
// A date picker is never narrower than its longest date in its font.
class DateTimePicker : public QDateTimeEdit {
    Q_OBJECT

public:
    enum class Shows { Date, Time };

    DateTimePicker(Shows shows, QWidget* parent = nullptr);

    DateTime moment() const;
    void setMoment(const DateTime& moment);

    // The narrowest width that shows the longest date whole in the picker's
    // font: digits at their widest, without the rounding of whole pixels.
    int fittingWidth();

    // The message refusing the text shown when it holds a day past the end of
    // its month ("2023/2/30"); empty for any other text.
    QString refusalOfShownText() const;

signals:
    void userChanged();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void stepBy(int steps) override;

private:
    // The message refusing a date text with a day past its month's end.
    static QString dayRefusal(const QString& text);
    bool calendarIsOpen() const;
    // A new section was picked: what is typed next starts afresh.
    void startTyping();
    // Types the text of a key as if pressed.
    void typeText(const QString& text);
    // Shows `text` in the field without reading it as a date.
    void showTextAsTyped(const QString& text);
    // Refuses a shown day past its month's end; true when it did.
    bool refuseImpossibleDay();

    const Shows m_shows;
    int m_userInputDepth = 0;
    // The last typed character filled its section and moved the cursor on.
    bool m_movedByItself = false;
    // What was typed since a section was last picked, the section and the value then.
    QString m_typed;
    int m_typedFrom = 0;
    QDateTime m_valueBeforeTyping;
    // While the refusal is shown the field keeps its text through the focus change.
    bool m_refusing = false;
};

// A picker of the pages: named `name`, placed at `place` on `parent` and
// holding `moment`; a date picker is widened to its longest date when `place`
// is narrower.
DateTimePicker* makeDateTimePicker(QWidget* parent, const QString& name,
                                   DateTimePicker::Shows shows, const QRect& place,
                                   const DateTime& moment);
