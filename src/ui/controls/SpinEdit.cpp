#include "ui/controls/SpinEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "core/base/NumberText.h"
#include "ui/controls/ErrorBox.h"
#include "ui/controls/Widgets.h"

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
    // Every text is read at once (see validate), so value() follows the typing.
    setKeyboardTracking(true);
    m_lastWholeNumber = value();
}

SpinEdit::SpinEdit(int minimum, int maximum, int value, QWidget* parent) : SpinEdit(parent) {
    setRange(minimum, maximum);
    setValue(value);
}

int SpinEdit::checkedValue() const {
    return checkedSpinFieldValue(text(), minimum(), maximum());
}

QValidator::State SpinEdit::validate(QString& input, int&) const {
    // Every text the field takes passes here, typed, pasted or set by the
    // program (also while its signals are blocked), so this is where the last
    // whole number is known.
    if (const std::optional<int> whole = spinFieldWholeNumber(input, minimum(), maximum()))
        m_lastWholeNumber = *whole;
    // Any text is a value by the spin-field rule, so the spin box takes each
    // edit as the new value without rewriting the text; a whole number is
    // rewritten to the value only when the focus leaves.
    return QValidator::Acceptable;
}

int SpinEdit::valueFromText(const QString& text) const {
    return spinFieldValue(text, minimum(), maximum());
}

QString SpinEdit::textFromValue(int value) const {
    // The spin box shows the text it already has when that is the text to keep.
    if (m_keepShownText) return lineEdit()->displayText();
    return QString::number(value);
}

template <typename Settle>
void SpinEdit::settleKeepingText(Settle&& settle) {
    m_keepShownText = !spinFieldWholeNumber(text(), minimum(), maximum());
    settle();
    m_keepShownText = false;
}

void SpinEdit::focusOutEvent(QFocusEvent* event) {
    settleKeepingText([&] { QSpinBox::focusOutEvent(event); });
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    // Enter settles the text as leaving the field does; every other key,
    // whatever it types, reaches the text as it is.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        settleKeepingText([&] { QSpinBox::keyPressEvent(event); });
    else
        QSpinBox::keyPressEvent(event);
}

bool holdWholeNumbers(QWidget* parent, std::initializer_list<const SpinEdit*> fields) {
    return runGuarded(parent, [&] {
        for (const SpinEdit* field : fields) field->checkedValue();
    });
}

SpinEdit* makeSpinEdit(QWidget* parent, const QString& name, int minimum, int maximum, int value,
                       const QRect& place) {
    auto* spin = new SpinEdit(minimum, maximum, value, parent);
    spin->setObjectName(name);
    spin->setGeometry(place);
    spin->setFont(vclFont(QStringLiteral("Tahoma"), 13));
    return spin;
}
