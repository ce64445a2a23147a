#include "ui/shell/EnterKeys.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>

#include "support/PageTest.h"
#include "support/Printers.h"
#include "support/UiDriver.h"
#include "ui/shell/TForm5.h"

namespace {

// The tool page a control is on.
QWidget* pageOf(const TForm5& window, const QWidget* control) {
    const auto* pages = window.findChild<QTabWidget*>("rzpgcntrl1");
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(control)) return pages->widget(i);
    return nullptr;
}

bool isInputField(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    if (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent))
        return false;  // the text part of a spin field or a combo box
    return qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget);
}

// The box a field sits in: its nearest group box, else its page.
QString boxOf(const TForm5& window, const QWidget* field) {
    for (const QWidget* up = field->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QGroupBox*>(up)) return up->objectName();
    return pageOf(window, field)->objectName();
}

TEST(EnterKeys, EveryBoxWithInputsIsInTheTableOrComputesNothing) {
    TForm5 window;
    buildAllPages(window);
    // The 9 x 9 board's cells, "调整字体", the square page's board cells and
    // market name, and the price chart's read-only file name have no compute
    // button of their own.
    const QSet<QString> computesNothing = {"rzgrpbx9", "rzgrpbx22", "rztbsht江恩四方形",
                                           "rztbsht行情图"};
    QSet<QString> listed;
    for (const EnterKeyRow& row : enterKeyRows()) {
        const QString box = row.box.toString();
        listed << box;
        auto* button = control<QAbstractButton>(window, row.button.toString());
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->text(), "打开文件") << box.toStdString();
        EXPECT_NE(button->text(), "添加市场") << box.toStdString();
        EXPECT_EQ(pageOf(window, button), pageOf(window, control<QWidget>(window, box)))
            << box.toStdString();
    }
    EXPECT_EQ(listed.size(), int(enterKeyRows().size())) << "a box listed twice";
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!isInputField(widget) || !pageOf(window, widget)) continue;
        const QString box = boxOf(window, widget);
        EXPECT_TRUE(listed.contains(box) != computesNothing.contains(box))
            << widget->objectName().toStdString() << " in " << box.toStdString();
    }
}

struct EnterRow {
    const char* page;
    const char* before;  // a button to click first (a view of 波动法则), or ""
    const char* field;
    const char* computes;  // the button Enter presses, or "" for none
};

void PrintTo(const EnterRow& row, std::ostream* out) {
    *out << row.page << " " << row.field << " -> " << (*row.computes ? row.computes : "nothing");
}

class EnterComputes : public PageTest, public testing::WithParamInterface<EnterRow> {};

// Enter where the user typed, on the real window: the box's compute button and
// no other button is pressed.
TEST_P(EnterComputes, PressesTheComputeButtonOfTheFieldsBox) {
    const EnterRow& row = GetParam();
    showPage(QString::fromUtf8(row.page));
    if (*row.before) click(named<QAbstractButton>(row.before));
    auto* field = named<QWidget>(row.field);
    ASSERT_NE(field, nullptr);

    QStringList pressed;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        QObject::connect(button, &QAbstractButton::clicked,
                         [&pressed, button] { pressed << button->objectName(); });
    const QStringList expected = *row.computes ? QStringList{row.computes} : QStringList();
    // Return, and the keypad's Enter.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Return, Qt::KeyboardModifiers()},
          std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
        // A message box of the last computation took the focus away.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), field);
        pressed.clear();
        messageBoxesDuring([&] { QTest::keyClick(field, key, modifiers); });
        EXPECT_EQ(pressed, expected) << (key == Qt::Key_Enter ? "keypad Enter" : "Return");
    }
}

INSTANTIATE_TEST_SUITE_P(
    EnterKeys, EnterComputes,
    testing::Values(
        EnterRow{"波动法则", "", "rzdt1", "btn4"}, EnterRow{"波动法则", "btn3", "rzdt4", "btn6"},
        EnterRow{"周期理论", "", "cbb1", "btn7"}, EnterRow{"周期理论", "", "rzdtmpckr2", "btn7"},
        EnterRow{"江恩四方形", "", "edt2", "btn10"},
        EnterRow{"江恩四方形", "", "rzdtmpckr6", "btn25"},
        EnterRow{"江恩四方形", "", "edt3", ""},  // a new market's name
        EnterRow{"江恩四方形", "", "cbb4", ""},
        EnterRow{"九九格", "", "edt9", ""},  // a new market's name, beside 计算
        EnterRow{"九九格", "", "cbb6", ""}, EnterRow{"九九格", "", "edt12", ""},
        EnterRow{"九九格", "", "edt7", "btn14"},  // not 添加市场
        EnterRow{"九九格", "", "rzdtmpckr3", "btn16"}, EnterRow{"矩阵", "", "se5", "btn29"},
        EnterRow{"矩阵", "", "cbb10", "btn28"}, EnterRow{"矩阵", "", "se112", ""},  // 调整字体
        EnterRow{"江恩六角形", "", "se1", "btn19"}, EnterRow{"江恩六角形", "", "cbb9", "btn12"},
        EnterRow{"江恩六角形", "", "se4", "btn21"},
        EnterRow{"轮中轮", "", "se7", "btn26"},  // not 打开文件
        EnterRow{"九方图", "", "sqPrice", "sqCompute"},
        EnterRow{"九方图", "", "sqAngle", "sqCompute"},
        EnterRow{"九方图", "", "sqDecimals", "sqCompute"},
        EnterRow{"九方图", "", "sqDays", "sqTimeCompute"},
        EnterRow{"九方图", "", "sqPivotTime", "sqTimeCompute"}),
    [](const testing::TestParamInfo<EnterRow>& info) {
        return std::string(info.param.field) + "_" +
               (*info.param.computes ? info.param.computes : "nothing");
    });

}  // namespace
