#include "ui/shell/Application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "support/Printers.h"
#include "ui/shell/TForm5.h"

namespace {

// Qt's own texts: the standard buttons of the error boxes and the replace
// question, the fields' context menu, the save dialog.
TEST(Application, QtsStandardTextsAreChinese) {
    QMessageBox box(QMessageBox::Warning, "玄枢策", "x",
                    QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), "确定");
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "是(&Y)");
    EXPECT_EQ(box.button(QMessageBox::No)->text(), "否(&N)");
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), "取消");

    QLineEdit field;
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) entries << action->text().section(u'\t', 0, 0);
    EXPECT_EQ(entries, QStringList({"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)",
                                    "删除", "全选"}));

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.findChild<QLabel*>("fileNameLabel")->text(), "文件名称(&N)：");
    EXPECT_EQ(dialog.findChild<QLabel*>("lookInLabel")->text(), "查找范围：");
    const auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Save)->text(), "保存(&S)");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "取消");
}

// The installed icon, built into the program: the window and its boxes show it.
TEST(Application, TheWindowAndItsBoxesCarryTheProgramsIcon) {
    TForm5 window;
    QMessageBox box(QMessageBox::Warning, "玄枢策", "x", QMessageBox::Ok, &window);
    for (const QWidget* widget : {static_cast<QWidget*>(&window), static_cast<QWidget*>(&box)}) {
        const QImage icon = widget->windowIcon().pixmap(64, 64).toImage();
        ASSERT_FALSE(icon.isNull()) << widget->metaObject()->className();
        // The red start in the middle of the money-green square, not a blank.
        EXPECT_EQ(icon.pixelColor(32, 32).name(), "#e02020") << widget->metaObject()->className();
        EXPECT_EQ(icon.pixelColor(5, 32).name(), "#c0dcc0") << widget->metaObject()->className();
    }
    EXPECT_EQ(QApplication::applicationVersion(), "1.1");
}

}  // namespace
