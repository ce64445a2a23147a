#pragma once

// A fixture for page tests: the whole window, made in the test's own working
// directory and program folder (the test main gives every test fresh ones),
// shown offscreen, with one tool page brought to the front as a user would.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>
#include <QStringList>

#include "support/UiDriver.h"
#include "ui/shell/TForm5.h"

class PageTest : public testing::Test {
protected:
    // Shows the window and clicks the tab with this caption; `page` is then
    // the page in front.
    void showPage(const QString& caption);

    // The same, for a page of type T: the page in front as a T, null (and the
    // test failed) when it is another.
    template <typename T>
    T* showPage(const QString& caption) {
        showPage(caption);
        if (!page) return nullptr;
        T* shown = qobject_cast<T*>(page);
        if (!shown) ADD_FAILURE() << "the page " << caption.toStdString() << " has another type";
        return shown;
    }

    // Files the window hands to other programs are kept in `opened` instead,
    // as if opened.
    void recordOpenedFiles() {
        window.fileOpener().setOpen([this](const QString& path) {
            opened << path;
            return true;
        });
    }

    // A control of the page in front (of the window before showPage) by objectName.
    template <typename T = QLineEdit>
    T* named(const QString& name) const {
        return control<T>(page ? *page : static_cast<const QWidget&>(window), name);
    }

    // Types a whole number into the page's spin field of that name.
    void setSpin(const QString& name, int value) {
        ::setSpin(named<QAbstractSpinBox>(name), value);
    }
    // Named alike, the driver's own would be hidden in fixtures.
    static void setSpin(QAbstractSpinBox* spin, int value) { ::setSpin(spin, value); }

    TForm5 window;
    QWidget* page = nullptr;
    QStringList opened;  // by recordOpenedFiles
};
