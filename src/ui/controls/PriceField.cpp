#include "ui/controls/PriceField.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>
#include <utility>

#include "core/ratios/RatioLevels.h"
#include "ui/controls/Widgets.h"

namespace {

// Keys that type no character: they edit or move the caret, move the focus, or
// are the field's shortcuts (Ctrl+A, C, V, X, Z, which X11 sends as the control
// characters ^A ... ^Z). The handler is for typed characters only.
bool typesNoCharacter(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            break;
    }
    // A line field types nothing while Ctrl is held, but Ctrl+Alt may be AltGr,
    // which types characters on some keyboards.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) return true;
    const QString text = event->text();
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

void priceKeys(QChar& key) {
    if (!ratios::PriceKeyFilter(key)) key = QChar();
}

}  // namespace

PriceField::PriceField(QWidget* parent, const QString& name, const QRect& place, KeyHandler handler)
    : QLineEdit(parent), m_handler(handler ? std::move(handler) : KeyHandler(priceKeys)) {
    installSingleLineGuard(this);
    setObjectName(name);
    setGeometry(place);
}

QString PriceField::kept(const QString& typed) const {
    QString kept;
    for (QChar c : typed) {
        m_handler(c);
        if (!c.isNull()) kept += c;
    }
    return kept;
}

void PriceField::keyPressEvent(QKeyEvent* event) {
    if (typesNoCharacter(event)) return QLineEdit::keyPressEvent(event);
    const QString passed = kept(event->text());
    if (passed == event->text()) return QLineEdit::keyPressEvent(event);
    // Several characters in one event (rare): the ones let through still go
    // in, the rest is dropped.
    QString printable;
    for (QChar c : passed)
        if (c.isPrint()) printable += c;
    if (!printable.isEmpty()) insert(printable);
}

void PriceField::inputMethodEvent(QInputMethodEvent* event) {
    const QString passed = kept(event->commitString());
    if (passed != event->commitString())
        event->setCommitString(passed, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(event);
}
