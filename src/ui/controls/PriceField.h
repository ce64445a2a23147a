#pragma once

#include <QLineEdit>
#include <functional>

class QInputMethodEvent;
class QKeyEvent;

// A single-line field for a price, at its place and guarded as makeEdit's
// fields are. Each typed character first passes the field's key handler, as a
// key-press handler of the original platform: a character it sets to null
// never reaches the field. Text an input method commits is typed text too;
// keys that type no character (editing, caret and focus keys, the field's
// Ctrl shortcuts) and pasted text are left to the field.
class PriceField : public QLineEdit {
public:
    using KeyHandler = std::function<void(QChar& key)>;

    // Without a handler the price keys pass (ratios::PriceKeyFilter).
    PriceField(QWidget* parent, const QString& name, const QRect& place, KeyHandler handler = {});

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The characters of `typed` the handler lets through.
    QString kept(const QString& typed) const;

    KeyHandler m_handler;
};
