#include "common/DateTimePicker.h"

#include <QApplication>
#include <QEvent>

namespace {

// Events through which a user edits the value; a change while one of them is
// handled is the user's.
bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::FocusOut:
        case QEvent::InputMethod:
        case QEvent::ShortcutOverride:
            return true;
        default:
            return false;
    }
}

}  // namespace

DateTimePicker::DateTimePicker(Shows shows, QWidget* parent) : QDateTimeEdit(parent) {
    setTimeSpec(Qt::UTC);
    setDateTimeRange(DateTime::kMin.toQDateTime(), DateTime::kMax.toQDateTime());
    setDisplayFormat(shows == Shows::Date ? QStringLiteral("yyyy/M/d")
                                          : QStringLiteral("HH:mm:ss"));
    // The arrows step a field round, as a picker does: 00 down gives 23.
    setWrapping(true);
    // A date also drops down a calendar; a time keeps only its arrows.
    setCalendarPopup(shows == Shows::Date);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (m_userInputDepth > 0 || calendarIsOpen()) emit userChanged();
    });
}

bool DateTimePicker::calendarIsOpen() const {
    // The calendar is a pop-up of this picker: while it is open it takes every
    // click and key, so a change that it makes is the user's pick.
    const QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->parentWidget() == this;
}

DateTime DateTimePicker::moment() const {
    return DateTime::fromQDateTime(dateTime());
}

void DateTimePicker::setMoment(const DateTime& moment) {
    setDateTime(moment.toQDateTime());
}

bool DateTimePicker::event(QEvent* event) {
    const bool user = isUserInput(event->type());
    m_userInputDepth += user;
    const bool handled = QDateTimeEdit::event(event);
    m_userInputDepth -= user;
    return handled;
}

void DateTimePicker::stepBy(int steps) {
    // Also reached from the auto-repeat timer while a step button is held.
    ++m_userInputDepth;
    QDateTimeEdit::stepBy(steps);
    --m_userInputDepth;
}
