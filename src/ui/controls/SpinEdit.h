#pragma once

#include <QSpinBox>
#include <initializer_list>

// A spin field. It keeps every character the user types or pastes: a text that
// is no whole number ("2800.5", "1e5") is never turned into another number. Its
// value is its text read as a whole number and held to the range, a text that
// is none reading as the minimum (spinFieldValue); value() follows the typing,
// so a page that reads the field early never sees a value outside the range.
// When the focus leaves (or Enter is pressed) a whole number settles to that
// value, while a text that is none stays as typed; a calculation reads the
// field with checkedValue(), which refuses such a text with its conversion
// message. Numbers are shown without group separators whatever the locale.
class SpinEdit : public QSpinBox {
    Q_OBJECT

public:
    explicit SpinEdit(QWidget* parent = nullptr);
    SpinEdit(int minimum, int maximum, int value, QWidget* parent = nullptr);

    // The value a calculation takes: the text's whole number held to the range.
    // A text that is none throws AppError "'<text>' is not a valid integer value".
    int checkedValue() const;

    // The whole number the settings keep: the field's value, or, while its text
    // is no whole number, the last whole number it held, so a stray text at
    // close costs nothing the user had.
    int lastWholeNumber() const { return m_lastWholeNumber; }

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Lets the spin box settle its text with a text that is no whole number
    // left standing.
    template <typename Settle>
    void settleKeepingText(Settle&& settle);

    bool m_keepShownText = false;
    mutable int m_lastWholeNumber = 0;  // kept up by validate, which sees every text
};

// Whether every field holds a whole number. The first that does not has its
// conversion message shown in the error box and false comes back, so a button
// refuses it before it changes anything.
bool holdWholeNumbers(QWidget* parent, std::initializer_list<const SpinEdit*> fields);

// A spin field at its place, in Tahoma 13 px as every spin field of the pages.
SpinEdit* makeSpinEdit(QWidget* parent, const QString& name, int minimum, int maximum, int value,
                       const QRect& place);
