/*
 * An editable combo box is checked for keeping its text apart from its entries: typing, pressing
 * Enter or changing the list must not select an entry, and only the user's edits are signalled.
 * One-line fields are also fed control characters by each way text can arrive. Focus is set before
 * keys are sent.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <utility>

#include "support/UiDriver.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Widgets.h"

namespace {

struct ComboBoxTest : testing::Test {
    ComboBoxTest() {
        // Qt's combo box selects entry 0 when items go into an empty box, so the text without a
        // selection is set after them.
        box.addItems({"上证指数", "深证指数", "伦敦金"});
        box.setTextWithoutSelection("上证指数");
        box.show();
    }
    ComboBox box;
};

TEST_F(ComboBoxTest, StartsWithTheTextShownAndNoEntrySelected) {
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.currentText(), "上证指数");
}

TEST_F(ComboBoxTest, TypingLeavesNoEntrySelectedAndKeepsTheText) {
    QSignalSpy changes(&box, &ComboBox::userChanged);
    box.setCurrentIndex(2);
    EXPECT_EQ(changes.count(), 0) << "a choice by the program is no user change";
    box.lineEdit()->setFocus();
    // The cursor goes to the end with nothing marked, so the typed character is appended and does
    // not replace the text.
    box.lineEdit()->end(false);
    typeKeys(box.lineEdit(), "银");
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.currentText(), "伦敦金银");
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ComboBoxTest, ReplacingTheEntriesKeepsTheShownText) {
    box.setCurrentIndex(1);
    // The empty string counts as an entry, giving 3, and the shown text stays although the new
    // list lacks it.
    box.replaceItems({"黄金", "", "白银"});
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.currentText(), "深证指数");
}

TEST_F(ComboBoxTest, EnterAfterTypingAnEntrysNameChoosesNoEntry) {
    box.setTextWithoutSelection("");
    box.lineEdit()->setFocus();
    QSignalSpy changes(&box, &ComboBox::userChanged);
    typeKeys(box.lineEdit(), "伦敦金");
    // Typing signals changes of its own, so the count is taken here and Enter and the loss of
    // focus must add none.
    const int typed = changes.count();
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    box.clearFocus();
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.currentText(), "伦敦金");
    EXPECT_EQ(changes.count(), typed) << "Enter is no choice";
}

TEST(ComboBox, AddingToAnEmptyBoxKeepsNoEntrySelected) {
    ComboBox box;
    box.setTextWithoutSelection("上证指数");
    QSignalSpy changes(&box, &ComboBox::userChanged);
    box.appendItem("黄金");
    EXPECT_EQ(box.count(), 1);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.currentText(), "上证指数");
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(ComboBoxTest, APastedLineBreakBecomesABlank) {
    box.setTextWithoutSelection("");
    box.lineEdit()->setFocus();
    // The text holds two breaks, and each gives one blank: "\r\n" is a single break although it
    // has two characters.
    QGuiApplication::clipboard()->setText("新\n市场\r\n");
    QTest::keyClick(box.lineEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.currentText(), "新 市场 ");
    EXPECT_EQ(box.currentIndex(), -1);
}

// However text arrives in a one-line field, pasted, committed by an input method
// or set by the program, a NUL or another control character never stays in it:
// written into a file, a zero byte would make the next read take the text for
// UTF-16. A tab is a blank, as a line break is.
TEST(SingleLineFields, DropNulAndOtherControlCharactersHoweverTheyArrive) {
    QWidget page;
    QLineEdit* edit = makeEdit(&page, "edt", {0, 0, 120, 21});
    ComboBox* box = makeComboBox(&page, "cbb", {"上证指数"}, {0, 30, 120, 21});
    page.show();
    // The NUL is added as a QChar because inside a literal it would end the string. What must
    // remain is "30", "00", a blank for the tab and "5", while NUL, 0x01 and 0x1b vanish without a
    // blank.
    const QString text = QString("30") + QChar(QChar::Null) + "00\x01\x1b\t5";
    const QString single = "3000 5";
    const std::pair<const char*, std::function<void(QLineEdit*)>> ways[] = {
        {"pasted",
         [&](QLineEdit* field) {
             QGuiApplication::clipboard()->setText(text);
             QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
         }},
        {"committed by an input method",
         [&](QLineEdit* field) {
             QInputMethodEvent commit;
             commit.setCommitString(text);
             QGuiApplication::sendEvent(field, &commit);
         }},
        {"set by the program", [&](QLineEdit* field) { field->setText(text); }},
    };
    // The plain edit and the combo box's inner edit take the same three ways, and each round
    // starts from an empty field.
    for (QLineEdit* field : {edit, box->lineEdit()}) {
        for (const auto& [way, enter] : ways) {
            field->clear();
            field->setFocus();
            enter(field);
            EXPECT_EQ(field->text(), single)
                << way << " into " << field->objectName().toStdString();
        }
    }
    // The combo box's own setter is one more way in and has to filter as well.
    box->setTextWithoutSelection(text);
    EXPECT_EQ(box->currentText(), single);
}

}  // namespace
