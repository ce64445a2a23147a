#include "common/SpinEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "common/NumberText.h"
#include "common/Widgets.h"

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
    // Every text is read at once (see validate), so value() follows the typing.
    setKeyboardTracking(true);
}

SpinEdit::SpinEdit(int minimum, int maximum, int value, QWidget* parent) : SpinEdit(parent) {
    setRange(minimum, maximum);
    setValue(value);
}

QValidator::State SpinEdit::validate(QString&, int&) const {
    // Any text is a value by the spin-field rule, so the spin box takes each
    // edit as the new value without rewriting the text; the text is rewritten
    // to the value only when the focus leaves.
    return QValidator::Acceptable;
}

int SpinEdit::valueFromText(const QString& text) const {
    return spinFieldValue(text, minimum(), maximum());
}

QString SpinEdit::textFromValue(int value) const {
    return QString::number(value);
}

void SpinEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool command =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Backspace, Enter and the like carry one control character and pass; a
    // key that types anything but digits and signs (an input method may send
    // several characters at once, an emoji is two) is discarded whole.
    const bool controlKey = typed.size() == 1 && typed[0].category() == QChar::Other_Control;
    const bool digitsAndSigns = std::ranges::all_of(
        typed, [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-'; });
    if (!command && !typed.isEmpty() && !controlKey && !digitsAndSigns) {
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

SpinEdit* makeSpinEdit(QWidget* parent, const QString& name, int minimum, int maximum, int value,
                       const QRect& place) {
    auto* spin = new SpinEdit(minimum, maximum, value, parent);
    spin->setObjectName(name);
    spin->setGeometry(place);
    spin->setFont(vclFont(QStringLiteral("Tahoma"), 13));
    return spin;
}
