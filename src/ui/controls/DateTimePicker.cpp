#include "ui/controls/DateTimePicker.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/controls/ErrorBox.h"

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

bool isDigits(const QString& text) {
    for (const QChar c : text)
        if (!c.isDigit()) return false;
    return !text.isEmpty();
}

// Keys that end the typing in a field and let its text be read.
bool endsTyping(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
           key == Qt::Key_Backtab;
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
    lineEdit()->installEventFilter(this);
}

int DateTimePicker::fittingWidth() {
    const QFontMetricsF metrics(font());
    qreal digit = 0;
    for (char16_t c = u'0'; c <= u'9'; ++c)
        digit = std::max(digit, metrics.horizontalAdvance(QChar(c)));
    const qreal longest = 8 * digit + 2 * metrics.horizontalAdvance(u'/');
    // The room beside the text (frame, drop-down button) as the style lays
    // the editor out now; the editor keeps two pixels either side of its text
    // and one for the cursor.
    QResizeEvent layOut(size(), size());
    QDateTimeEdit::resizeEvent(&layOut);
    const int room = width() - lineEdit()->width() + 2 * 2 + 1;
    // One pixel more: at another scale a text's width rounds differently.
    return int(std::ceil(longest)) + room + 1;
}

void DateTimePicker::startTyping() {
    m_movedByItself = false;
    m_typed.clear();
    m_typedFrom = -1;
}

QString DateTimePicker::refusalOfShownText() const {
    return m_shows == Shows::Date ? dayRefusal(lineEdit()->text()) : QString();
}

QString DateTimePicker::dayRefusal(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,4})/(\\d{1,2})/(\\d{1,2})$"));
    const QRegularExpressionMatch parts = shape.match(text);
    if (!parts.hasMatch()) return {};
    const int year = parts.captured(1).toInt();
    const int month = parts.captured(2).toInt();
    const int day = parts.captured(3).toInt();
    if (year < 1 || month < 1 || month > 12 || day > 31) return {};
    const int last = QDate(year, month, 1).daysInMonth();
    if (day <= last) return {};
    return QStringLiteral("%1年%2月没有%3日，该月最后一天是%1/%2/%4，请重新输入日期")
        .arg(year)
        .arg(month)
        .arg(day)
        .arg(last);
}

void DateTimePicker::showTextAsTyped(const QString& text) {
    // Read by the picker or checked by its validator, the text would become a
    // date at once.
    const QSignalBlocker quiet(lineEdit());
    const QValidator* validator = lineEdit()->validator();
    lineEdit()->setValidator(nullptr);
    lineEdit()->setText(text);
    lineEdit()->setValidator(validator);
}

bool DateTimePicker::refuseImpossibleDay() {
    const QString refusal = refusalOfShownText();
    if (refusal.isEmpty()) return false;
    const QString typed = lineEdit()->text();
    m_refusing = true;
    showErrorBox(this, refusal);
    m_refusing = false;
    // The field comes back with the typed text and its day selected, ready to
    // be corrected; also when a Tab or a click was taking the focus elsewhere.
    const auto correctTheDay = [this, typed] {
        setFocus(Qt::OtherFocusReason);
        showTextAsTyped(typed);
        setSelectedSection(DaySection);
        startTyping();
    };
    correctTheDay();
    QTimer::singleShot(0, this, correctTheDay);
    return true;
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

bool DateTimePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit()) {
        if (event->type() == QEvent::MouseButtonPress) startTyping();
        // A click (not a drag over text) selects the section it hit: typing
        // then replaces it instead of going between its digits.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            !lineEdit()->hasSelectedText() && currentSection() != NoSection) {
            setSelectedSection(currentSection());
            startTyping();
        }
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

bool DateTimePicker::event(QEvent* event) {
    // While the refusal is shown, the field's text is not fixed up to a date.
    if (m_refusing && (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn))
        return true;
    // Leaving the field with a day past its month's end is refused.
    if (event->type() == QEvent::FocusOut && refuseImpossibleDay()) return true;
    // A click or a change of focus picks a section anew.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn ||
        event->type() == QEvent::FocusOut)
        startTyping();
    const bool user = isUserInput(event->type());
    m_userInputDepth += user;
    const bool handled = QDateTimeEdit::event(event);
    m_userInputDepth -= user;
    return handled;
}

void DateTimePicker::typeText(const QString& text) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + text.toInt(), Qt::NoModifier, text);
    keyPressEvent(&key);
}

void DateTimePicker::keyPressEvent(QKeyEvent* event) {
    if (endsTyping(event->key()) && refuseImpossibleDay()) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (m_typedFrom < 0) {
        m_typedFrom = currentSectionIndex();
        m_valueBeforeTyping = dateTime();
    }
    if (typed.size() == 1 && (typed[0].isDigit() || isTypedSeparator(event))) m_typed += typed;
    // Three digits after a click into the month or the day begin a year: the
    // whole date goes over the year, from the value before the typing.
    if (m_shows == Shows::Date && m_typedFrom > 0 && m_typed.size() == 3 && isDigits(m_typed)) {
        const QString year = std::exchange(m_typed, QString());
        m_typedFrom = 0;
        setDateTime(m_valueBeforeTyping);
        setSelectedSection(YearSection);
        m_movedByItself = false;
        for (const QChar digit : year) typeText(QString(digit));
        event->accept();
        return;
    }
    // A digit that makes the day one past its month's end: the picker would
    // put the month's last day in its place, so it is refused before.
    if (m_shows == Shows::Date && currentSectionIndex() == 2 && typed.size() == 1 &&
        typed[0].isDigit()) {
        QString after = lineEdit()->text();
        if (lineEdit()->hasSelectedText())
            after.replace(lineEdit()->selectionStart(), lineEdit()->selectedText().size(), typed);
        else
            after.insert(lineEdit()->cursorPosition(), typed);
        if (!dayRefusal(after).isEmpty()) {
            showTextAsTyped(after);
            refuseImpossibleDay();
            event->accept();
            return;
        }
    }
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
    if (shows == DateTimePicker::Shows::Date && picker->fittingWidth() > place.width())
        picker->resize(picker->fittingWidth(), place.height());
    picker->setMoment(moment);
    return picker;
}
