/*
 * Drives a SpinEdit through real key, mouse and focus events and compares two things: the number
 * from value() and the text in its inner line edit. The fixture opens a window with the field
 * focused, and a click on the button takes the focus away so that the text settles. While the user
 * types, the two may differ; after the focus has left they must agree.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "support/Printers.h"

#include "common/SpinEdit.h"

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
        // Focus changes are delivered only to an active window. A failed assertion here also keeps
        // the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_spin->setFocus();
    }

    // Replaces the text by typing, as a user would.
    void type(const QString& text) {
        // Deleting the selection first makes the new text replace the old one; keyClicks then
        // sends one key event per character.
        m_spin->selectAll();
        QTest::keyClick(m_spin, Qt::Key_Delete);
        QTest::keyClicks(m_spin, text);
    }

    QString shown() const { return m_spin->findChild<QLineEdit*>()->text(); }

    QWidget m_window;
    SpinEdit* m_spin = nullptr;
    QPushButton* m_button = nullptr;
};

TEST_F(SpinEditWindow, TheValueFollowsTheTextAndTheTextSettlesWhenTheFocusLeaves) {
    struct Row {
        const char* name;
        const char* typed;
        int value;
        const char* settled;
    };
    const Row rows[] = {
        {"in range", "1200", 1200, "1200"},
        {"above the range goes to the maximum", "400000", 300000, "300000"},
        {"below the range goes to the minimum", "3", 5, "5"},
        {"a sign alone reads as the minimum", "-", 5, "5"},
        {"typed letters are discarded", "1a2b", 12, "12"},
    };
    for (const Row& r : rows) {
        m_spin->setFocus();
        type(QString::fromLatin1(r.typed));
        EXPECT_EQ(m_spin->value(), r.value) << r.name << ": while typing";
        // With "400000" the value is 300000 already during typing, while the text changes to
        // "300000" only through this click.
        QTest::mouseClick(m_button, Qt::LeftButton);  // the click takes the focus first
        EXPECT_EQ(m_spin->value(), r.value) << r.name;
        EXPECT_EQ(shown(), QString::fromLatin1(r.settled)) << r.name;
    }
}

TEST_F(SpinEditWindow, AKeyThatTypesMoreThanDigitsIsDiscardedWhole) {
    type(QStringLiteral("12"));
    // The key carrying "3a" must not leave its 3 behind: the field still holds 12 after all three
    // events, so the "34" that follows gives 1234.
    for (const QString& text : {QStringLiteral("😀"), QStringLiteral("3a"), QStringLiteral("\t")}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(m_spin, &press);
    }
    QKeyEvent digits(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("34"));
    QApplication::sendEvent(m_spin, &digits);
    EXPECT_EQ(shown(), "1234");
    EXPECT_EQ(m_spin->value(), 1234);
}

TEST_F(SpinEditWindow, PastedTextThatIsNoNumberReadsAsTheMinimum) {
    m_spin->setValue(700);
    // Setting the text of the inner line edit sends no key event, so letters get into the field
    // here.
    m_spin->findChild<QLineEdit*>()->setText(QStringLiteral("abc"));
    EXPECT_EQ(m_spin->value(), 5);
    QTest::mouseClick(m_button, Qt::LeftButton);
    EXPECT_EQ(shown(), "5");
}

TEST_F(SpinEditWindow, StepsAndProgramValuesStayInRange) {
    // The first step reaches 300000 and the second must stay there; setValue(1) is raised to the
    // minimum 5.
    m_spin->setValue(299999);
    QTest::keyClick(m_spin, Qt::Key_Up);
    QTest::keyClick(m_spin, Qt::Key_Up);
    EXPECT_EQ(m_spin->value(), 300000);
    m_spin->setValue(1);
    EXPECT_EQ(m_spin->value(), 5);
    EXPECT_EQ(shown(), "5");
}

TEST_F(SpinEditWindow, NumbersShowWithoutSeparatorsWhateverTheLocale) {
    // A default-constructed QLocale copies the current default, which is process-wide and must be
    // put back for later tests. The field is built after the switch so that it takes the German
    // locale, which would group the number as 123.456.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SpinEdit german(0, 1000000, 0);
    german.setValue(123456);
    EXPECT_EQ(german.findChild<QLineEdit*>()->text(), "123456");
    QLocale::setDefault(previous);
}

}  // namespace
