/*
 * Raises the error box by three routes (a direct message, an error caught by the guard, a plain
 * error call) and compares what the user would see. Each box is read and closed from a callback
 * while the action that opened it is still running, so the readings are copied into a plain struct
 * and compared once the box has gone.
 */
#include "ui/controls/ErrorBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "core/base/AppError.h"
#include "support/Printers.h"
#include "support/UiDriver.h"

namespace {

struct Look {
    QString title;
    QMessageBox::Icon icon;
    QStringList buttons;
    QString text;
};

Look lookDuring(const std::function<void()>& action) {
    Look look;
    answerDialogsDuring<QMessageBox>(action, [&look](QMessageBox* box) {
        look = {box->windowTitle(), box->icon(), {}, box->text()};
        for (const QAbstractButton* button : box->buttons()) look.buttons << button->text();
        // Closing the box lets the blocked action return; without it the test would wait in the
        // dialog.
        box->done(QMessageBox::Ok);
    });
    return look;
}

// A page's own message, a conversion message and a failed handler's error all
// look alike: one title, one icon, one button.
TEST(ErrorBox, EveryRefusalLooksAlike) {
    QWidget window;
    const Look message = lookDuring([&] { showMessage(&window, "请输入正确的价格"); });
    const Look conversion = lookDuring([&] {
        runGuarded(&window, [] { throw AppError("'1..2' is not a valid floating point value"); });
    });
    const Look fault = lookDuring([&] { showErrorBox(&window, "Unable to write to /x/设置.ini"); });

    EXPECT_EQ(message.text, "请输入正确的价格");
    EXPECT_EQ(conversion.text, "'1..2' is not a valid floating point value");
    // The text is printed on failure because it tells the three cases apart.
    for (const Look& look : {message, conversion, fault}) {
        EXPECT_EQ(look.title, "玄枢策") << look.text.toStdString();
        EXPECT_EQ(look.icon, QMessageBox::Warning) << look.text.toStdString();
        EXPECT_EQ(look.buttons, QStringList({"确定"})) << look.text.toStdString();
    }
}

}  // namespace
