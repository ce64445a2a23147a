#pragma once

#include <QSpinBox>

// A spin field. Its value is its text read as a whole number and held to the
// range; a text that is no whole number reads as the minimum (spinFieldValue).
// The text itself may stay out of range or unreadable while the user types;
// value() already gives what it will settle to, so a page that reads the field
// early (a shortcut, a timer) never sees a value outside the range. When the
// focus leaves, the text settles to that value.
//
// Typed characters other than digits and signs are discarded, as a spin field
// does; pasted or program-set text is kept as it is and read by the rule above.
// Numbers are shown without group separators whatever the locale.
class SpinEdit : public QSpinBox {
    Q_OBJECT

public:
    explicit SpinEdit(QWidget* parent = nullptr);
    SpinEdit(int minimum, int maximum, int value, QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
    void keyPressEvent(QKeyEvent* event) override;
};

// A spin field at its place, in Tahoma 13 px as every spin field of the pages.
SpinEdit* makeSpinEdit(QWidget* parent, const QString& name, int minimum, int maximum, int value,
                       const QRect& place);
