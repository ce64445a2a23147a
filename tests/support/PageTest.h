#pragma once

// A fixture for page tests: the whole window, made in the test's own working
// directory and program folder (the test main gives every test fresh ones),
// shown offscreen, with one tool page brought to the front as a user would.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>

#include "support/UiDriver.h"
#include "ui/shell/TForm5.h"

class PageTest : public testing::Test {
protected:
    // Shows the window and clicks the tab with this caption; `page` is then
    // the page in front.
    void showPage(const QString& caption);

    // A control of the page in front (of the window before showPage) by objectName.
    template <typename T = QLineEdit>
    T* named(const QString& name) const {
        return control<T>(page ? *page : static_cast<const QWidget&>(window), name);
    }

    // Types a whole number into the page's spin field of that name.
    void setSpin(const QString& name, int value) {
        ::setSpin(named<QAbstractSpinBox>(name), value);
    }

    TForm5 window;
    QWidget* page = nullptr;
};
