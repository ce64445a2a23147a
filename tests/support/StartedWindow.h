#pragma once

// A window started as the program starts it, in the test's working directory
// (fresh for every test), for tests of what a start reads and a close writes:
// start one, change it, close it, start another on the files it left.

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QSpinBox>
#include <QString>
#include <QStringList>
#include <memory>

#include "support/UiDriver.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/shell/TForm5.h"

struct StartedWindow {
    std::unique_ptr<TForm5> window;
    QStringList messages;  // the message boxes its start-up showed, in order

    // A control by objectName, its page built if need be.
    template <typename T = QLineEdit>
    T* at(const QString& name) const {
        return control<T>(*window, name);
    }
    QString text(const QString& edit) const { return at<QLineEdit>(edit)->text(); }
    QDateTime moment(const QString& picker) const { return at<DateTimePicker>(picker)->dateTime(); }
    bool checked(const QString& button) const { return at<QAbstractButton>(button)->isChecked(); }
    int value(const QString& spin) const { return at<QSpinBox>(spin)->value(); }
    int index(const QString& box) const { return at<QComboBox>(box)->currentIndex(); }
    QString boxText(const QString& box) const { return at<QComboBox>(box)->currentText(); }

    // The message boxes building a page (as its first showing does) brings.
    QStringList build(ToolPage page) const;

    // Shows the window and closes it as the user would; the message boxes shown.
    QStringList close() const;
};

// Creates the window, which runs its start-up, and keeps the boxes it showed.
StartedWindow startWindow();
