#include "ui/controls/DateTimePicker.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <utility>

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

// A typed character that separates sections: printable, and neither a digit
// nor a letter. Keys held with Ctrl, Alt or Meta type no text into a picker.
bool isTypedSeparator(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() != 1 || !text[0].isPrint() || text[0].isLetterOrNumber()) return false;
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

DateTimePicker::DateTimePicker(Shows shows, QWidget* parent)
    : QDateTimeEdit(parent), m_shows(shows) {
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
    // A click or a change of focus picks a section anew.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn ||
        event->type() == QEvent::FocusOut)
        m_movedByItself = false;
    const bool user = isUserInput(event->type());
    m_userInputDepth += user;
    const bool handled = QDateTimeEdit::event(event);
    m_userInputDepth -= user;
    return handled;
}

void DateTimePicker::keyPressEvent(QKeyEvent* event) {
    if (isTypedSeparator(event)) {
        if (std::exchange(m_movedByItself, false)) {
            event->accept();
            return;
        }
        // "2023-1-5": an ISO dash or a dot moves on as the slash does.
        if (m_shows == Shows::Date && event->text() != u"/") {
            QKeyEvent slash(QEvent::KeyPress, Qt::Key_Slash, event->modifiers(),
                            QStringLiteral("/"), event->isAutoRepeat());
            QDateTimeEdit::keyPressEvent(&slash);
            event->setAccepted(slash.isAccepted());
            return;
        }
    }
    const int section = currentSectionIndex();
    QDateTimeEdit::keyPressEvent(event);
    const QString text = event->text();
    m_movedByItself =
        text.size() == 1 && text[0].isLetterOrNumber() && currentSectionIndex() != section;
}

void DateTimePicker::stepBy(int steps) {
    // Also reached from the auto-repeat timer while a step button is held.
    ++m_userInputDepth;
    QDateTimeEdit::stepBy(steps);
    --m_userInputDepth;
}

DateTimePicker* makeDateTimePicker(QWidget* parent, const QString& name,
                                   DateTimePicker::Shows shows, const QRect& place,
                                   const DateTime& moment) {
    auto* picker = new DateTimePicker(shows, parent);
    picker->setObjectName(name);
    picker->setGeometry(place);
    picker->setMoment(moment);
    return picker;
}
