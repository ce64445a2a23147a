/*
 * Checks a spin field that keeps whatever is entered and corrects only whole numbers, once Enter
 * is pressed or the focus leaves. Three readings of the same text are compared: value() falls back
 * to the minimum for anything that is no whole number, checkedValue() raises an error for it, and
 * lastWholeNumber() remembers the latest good number. The text itself is read from the inner line
 * edit, since the number alone would not show what the user sees.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <optional>

#include "support/Printers.h"

#include "support/Errors.h"
#include "ui/controls/SpinEdit.h"

namespace {

// A shown window with the field (range 5 .. 300000, like the ring count) and a
// button to move the focus to.
class SpinEditWindow : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&m_window);
        m_spin = new SpinEdit(5, 300000, 5);
        m_button = new QPushButton(QStringLiteral("计算"));
        layout->addWidget(m_spin);
        layout->addWidget(m_button);
        m_window.show();
        m_window.activateWindow();
        // Keyboard focus only works in an active window, so the focus is set after this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_spin->setFocus();
    }

    // Replaces the text by typing, as a user would.
    void type(const QString& text) {
        // Deleting the selection first means the new text is built up from an empty field, one
        // character at a time.
        m_spin->selectAll();
        QTest::keyClick(m_spin, Qt::Key_Delete);
        QTest::keyClicks(m_spin, text);
    }

    QString shown() const { return m_spin->findChild<QLineEdit*>()->text(); }

    QWidget m_window;
    SpinEdit* m_spin = nullptr;
    QPushButton* m_button = nullptr;
};

// How a text reaches the field: typed key by key, or pasted at once.
enum class Entry { Typed, Pasted };

TEST_F(SpinEditWindow, EveryTextIsKeptAsEnteredAndOnlyWholeNumbersSettle) {
    struct Row {
        const char* name;
        const char* text;
        // For "2800.5" this is 5, the minimum, and not 2800: a text that does not read as a whole
        // number gives no part of itself to value().
        int value;                   // value(): the spin-field rule
        const char* settled;         // shown once the focus has left
        std::optional<int> checked;  // what a calculation takes; none: it is refused
    };
    const Row rows[] = {
        {"in range", "1200", 1200, "1200", 1200},
        {"above the range goes to the maximum", "400000", 300000, "300000", 300000},
        {"below the range goes to the minimum", "3", 5, "5", 5},
        {"negative goes to the minimum", "-20", 5, "5", 5},
        {"a decimal point stays", "2800.5", 5, "2800.5", std::nullopt},
        {"a short fraction stays", "2.5", 5, "2.5", std::nullopt},
        {"an exponent stays", "1e5", 5, "1e5", std::nullopt},
        {"a fraction of rings stays", "12.5", 5, "12.5", std::nullopt},
        {"letters stay", "1a2b", 5, "1a2b", std::nullopt},
        {"a sign alone stays", "-", 5, "-", std::nullopt},
    };
    for (const Entry entry : {Entry::Typed, Entry::Pasted}) {
        for (const Row& r : rows) {
            const QString text = QString::fromLatin1(r.text);
            const std::string how = entry == Entry::Typed ? "typed " : "pasted ";
            // The row before ended with a click on the button, so the focus has to come back
            // before anything is entered.
            m_spin->setFocus();
            if (entry == Entry::Typed) {
                type(text);
            } else {
                QGuiApplication::clipboard()->setText(text);
                m_spin->selectAll();
                QTest::keyClick(m_spin, Qt::Key_V, Qt::ControlModifier);
            }
            // Checked before the focus leaves: 400000 must still stand in the field here although
            // value() already answers 300000.
            EXPECT_EQ(shown(), text) << how << r.name << ": as entered";
            EXPECT_EQ(m_spin->value(), r.value) << how << r.name << ": while in the field";
            QTest::mouseClick(m_button, Qt::LeftButton);  // the click takes the focus first
            EXPECT_EQ(m_spin->value(), r.value) << how << r.name;
            EXPECT_EQ(shown(), QString::fromLatin1(r.settled)) << how << r.name;
            if (r.checked) {
                EXPECT_EQ(m_spin->checkedValue(), *r.checked) << how << r.name;
            } else {
                EXPECT_EQ(errorOf([&] { m_spin->checkedValue(); }),
                          QStringLiteral("'%1' is not a valid integer value").arg(text))
                    << how << r.name;
            }
        }
    }
}

TEST_F(SpinEditWindow, EnterSettlesAWholeNumberAndKeepsAnyOtherText) {
    type(QStringLiteral("400000"));
    QTest::keyClick(m_spin, Qt::Key_Return);
    EXPECT_EQ(shown(), "300000");
    type(QStringLiteral("2800.5"));
    QTest::keyClick(m_spin, Qt::Key_Return);
    EXPECT_EQ(shown(), "2800.5");
}

TEST_F(SpinEditWindow, EveryKeyReachesTheTextWhateverItTypes) {
    type(QStringLiteral("12"));
    // The emoji takes two UTF-16 units in one key event and "3a" mixes a digit with a letter, so a
    // field that looked only at the first unit or filtered by digit would lose part of them.
    for (const QString& text : {QStringLiteral("😀"), QStringLiteral("3a"), QStringLiteral(".")}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(m_spin, &press);
    }
    EXPECT_EQ(shown(), "12😀3a.");
    EXPECT_EQ(m_spin->value(), 5);
}

TEST_F(SpinEditWindow, TheLastWholeNumberOutlivesAnyOtherText) {
    type(QStringLiteral("700"));
    // Replacing the text in one step leaves no whole number in between, so the 700 typed before is
    // the one remembered.
    m_spin->findChild<QLineEdit*>()->setText(QStringLiteral("7.5"));
    EXPECT_EQ(m_spin->lastWholeNumber(), 700) << "typed, then pasted over";
    // Typing passes through 2, 28, 280 and 2800 before the point arrives, and the last of these is
    // kept.
    type(QStringLiteral("2800.5"));
    EXPECT_EQ(m_spin->lastWholeNumber(), 2800) << "the whole number shown before the point";
    m_spin->setValue(900);  // as loading the settings does, its signals blocked
    {
        // With signals blocked, a field that noted its last number only through its own
        // valueChanged signal would still answer 900 below.
        const QSignalBlocker quiet(m_spin);
        m_spin->setValue(1200);
    }
    m_spin->findChild<QLineEdit*>()->setText(QStringLiteral("abc"));
    EXPECT_EQ(m_spin->lastWholeNumber(), 1200) << "set by the program, then pasted over";
    type(QStringLiteral("400000"));
    EXPECT_EQ(m_spin->lastWholeNumber(), 300000) << "held to the range";
}

TEST_F(SpinEditWindow, PastedTextThatIsNoNumberReadsAsTheMinimumAndStays) {
    m_spin->setValue(700);
    m_spin->findChild<QLineEdit*>()->setText(QStringLiteral("abc"));
    EXPECT_EQ(m_spin->value(), 5);
    QTest::mouseClick(m_button, Qt::LeftButton);
    EXPECT_EQ(shown(), "abc");
}

TEST_F(SpinEditWindow, StepsAndProgramValuesStayInRange) {
    // One step reaches the maximum and the second has nowhere to go, so the value must neither
    // pass 300000 nor wrap round.
    m_spin->setValue(299999);
    QTest::keyClick(m_spin, Qt::Key_Up);
    QTest::keyClick(m_spin, Qt::Key_Up);
    EXPECT_EQ(m_spin->value(), 300000);
    m_spin->setValue(1);
    EXPECT_EQ(m_spin->value(), 5);
    EXPECT_EQ(shown(), "5");
}

TEST_F(SpinEditWindow, NumbersShowWithoutSeparatorsWhateverTheLocale) {
    // A default-constructed QLocale copies the current default, which is put back at the end so
    // that later tests do not run under German rules.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Built after the default locale is changed so that it takes on the German one, where 123456
    // would normally be grouped as 123.456.
    SpinEdit german(0, 1000000, 0);
    german.setValue(123456);
    EXPECT_EQ(german.findChild<QLineEdit*>()->text(), "123456");
    QLocale::setDefault(previous);
}

}  // namespace
