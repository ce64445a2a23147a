/*
 * Sends text into the price field by four routes and checks which characters survive. Typed keys,
 * keys carrying several characters and input method commits pass through a per-character filter,
 * while pasted text goes round it and stays for a later conversion to judge. A handler given to
 * the field takes the place of the built-in filter, and editing keys that carry no printable
 * character must still work under it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include "support/Printers.h"
#include "support/UiDriver.h"
#include "ui/controls/PriceField.h"

using namespace Qt::StringLiterals;

namespace {

// How a text reaches the field.
enum class Entry {
    Typed,        // key by key
    OneKey,       // one key event carrying every character (a dead key, a macro)
    InputMethod,  // committed by an input method
    Pasted,       // Ctrl+V
};

// Each route ends in a real event sent to the widget, so the field's own event handling does the
// filtering and not the test.
void enter(PriceField& field, Entry entry, const QString& text) {
    switch (entry) {
        case Entry::Typed:
            typeKeys(&field, text);
            break;
        case Entry::OneKey: {
            // The key code is unknown and only the event's text has content, so a field that
            // judged by key code alone would miss these characters.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
            QApplication::sendEvent(&field, &press);
            break;
        }
        case Entry::InputMethod: {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(&field, &commit);
            break;
        }
        case Entry::Pasted:
            // The clipboard is shared by the whole application, so it is filled right before the
            // paste.
            QApplication::clipboard()->setText(text);
            QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
            break;
    }
}

struct Row {
    const char* name;
    Entry entry;
    QString text;
    QString shown;
};

class PriceFieldTest : public testing::Test {
protected:
    void SetUp() override {
        m_window.resize(200, 60);
        m_window.show();
    }

    // Enters each row's text into a fresh field; `handler` as the page gives it.
    void check(const std::vector<Row>& rows, const PriceField::KeyHandler& handler = {}) {
        for (const Row& row : rows) {
            // A new field for each row keeps the text of one row out of the next. The window is
            // its parent and would free it in the end, but deleting it at once stops the fields
            // from piling up on the same spot.
            auto* field = new PriceField(&m_window, u"rzdt9"_s, {10, 10, 101, 27}, handler);
            field->show();
            field->setFocus();
            enter(*field, row.entry, row.text);
            EXPECT_EQ(field->text(), row.shown) << row.name;
            delete field;
        }
    }

    QWidget m_window;
};

TEST_F(PriceFieldTest, TypedTextKeepsOnlyDigitsAndPointsPastedTextStaysAsItIs) {
    check({
        {"digits and a point pass", Entry::Typed, u"1234.56"_s, u"1234.56"_s},
        {"letters, signs and blanks are dropped", Entry::Typed, u"a-1 .5x"_s, u"1.5"_s},
        {"several points may be typed", Entry::Typed, u"1..2"_s, u"1..2"_s},
        {"full-width digits and Chinese are dropped", Entry::Typed, u"３元4"_s, u"4"_s},
        {"one key of several characters keeps its digits", Entry::OneKey, u"1a2"_s, u"12"_s},
        {"one key of nothing but letters types nothing", Entry::OneKey, u"ab"_s, u""_s},
        {"an input method's text keeps its digits and points", Entry::InputMethod, u"３4元.5"_s,
         u"4.5"_s},
        {"pasted letters stay, for the conversion to name", Entry::Pasted, u"x1"_s, u"x1"_s},
        {"a pasted line break becomes a blank", Entry::Pasted, u"1\n2"_s, u"1 2"_s},
    });
}

TEST_F(PriceFieldTest, ThePagesHandlerDecidesWhichCharactersPass) {
    // A handler of its own (here: sevens only) replaces the price keys.
    check(
        {
            {"typed", Entry::Typed, u"1727.7"_s, u"777"_s},
            {"one key", Entry::OneKey, u"7a7"_s, u"77"_s},
            {"input method", Entry::InputMethod, u"17"_s, u"7"_s},
        },
        [](QChar& key) {
            // The handler gets the character by reference and drops it by making it null; one left
            // alone passes. From "1727.7" the sevens remain, giving "777", and the point goes too
            // because the usual price rule no longer applies.
            if (key != u'7') key = QChar();
        });
}

TEST_F(PriceFieldTest, KeysThatTypeNoCharacterStillEdit) {
    PriceField field(&m_window, u"rzdt9"_s, {10, 10, 101, 27});
    EXPECT_EQ(field.objectName(), u"rzdt9"_s);
    EXPECT_EQ(field.geometry(), QRect(10, 10, 101, 27));
    field.show();
    field.setFocus();
    typeKeys(&field, u"12.5"_s);
    // Home and Delete take the 1 from "12.5", then End and Backspace take the 5, which leaves
    // "2.".
    QTest::keyClick(&field, Qt::Key_Home);
    QTest::keyClick(&field, Qt::Key_Delete);
    QTest::keyClick(&field, Qt::Key_End);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), u"2."_s);
    // These shortcuts may carry a control character as their text, and the filter must not swallow
    // them; the clipboard check shows that the cut really took the text.
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(field.text(), u""_s);
    EXPECT_EQ(QApplication::clipboard()->text(), u"2."_s);
}

}  // namespace
