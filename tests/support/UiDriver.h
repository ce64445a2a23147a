#pragma once

// Helpers for page tests that drive the window like a user.

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QImage>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "support/Printers.h"
#include "ui/shell/TForm5.h"

// Runs `action` and hands every modal dialog of class Dialog it opens to
// `answer`, which closes it, as a user answers what appears; a timer looks
// for one meanwhile.
template <typename Dialog, typename Answer>
void answerDialogsDuring(const std::function<void()>& action, Answer answer) {
    QTimer answerer;
    answerer.setInterval(5);
    QObject::connect(&answerer, &QTimer::timeout, [&answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) answer(dialog);
    });
    answerer.start();
    action();
}

// Runs `action` and closes every modal message box it opens; returns the texts
// of those boxes in order.
QStringList messageBoxesDuring(const std::function<void()>& action);

// The one message box `action` opens (fails the test when there is not exactly one).
QString messageBoxDuring(const std::function<void()>& action);

// Pages are built when first shown. Builds the next page of the window not
// built yet (in tab order), as showing it would without bringing it to the
// front; false when every page is built or `root` is no window.
bool buildNextPage(const QWidget& root);

// Builds every page of the window.
void buildAllPages(TForm5& window);

// A control of the window by objectName; fails the test when it is missing.
// Looked up on the window, a control of a page not built yet is reached by
// building the pages in tab order until it is there.
template <typename T>
T* control(const QWidget& root, const QString& name) {
    T* found = root.findChild<T*>(name);
    while (!found && buildNextPage(root)) found = root.findChild<T*>(name);
    if (!found) ADD_FAILURE() << "no control named " << name.toStdString();
    return found;
}

// Where a control stands as designed. A date box may be wider, to show its
// longest date in the window's font (checked on its own): its designed place
// then keeps the width it has.
QRect designedPlace(const QWidget* control, QRect designed);

// Types text into the focused widget key by key; Chinese characters and emoji
// too, which QTest::keyClicks cannot type (an emoji is one key, both halves).
void typeKeys(QWidget* widget, const QString& text);

// Replaces a field's text by typing, as a user would: all of it selected,
// deleted, then the new text key by key.
void typeInto(QLineEdit* edit, const QString& text);
void typeInto(QAbstractSpinBox* spin, const QString& text);

// Types a whole number into a spin field.
void setSpin(QAbstractSpinBox* spin, int value);

// Lets an armed worker's timer tick now rather than after its delay, and waits
// until its one tick has run and what it posted is handled; fails the test when
// the timer was not armed or arms itself again. `armedFor`, when given, is the
// delay in milliseconds the worker must have been armed with.
void runWorker(QTimer* timer, std::optional<int> armedFor = std::nullopt);

// Runs the event loop until `sender` emits `signal`, as a user waits for a
// worker thread to report its end (message boxes it opens meanwhile are
// answered as usual); returns at once when `pending` says nothing runs. Fails
// the test when the signal has not come after `limitMs`, so a hung worker
// fails rather than blocks the suite.
template <typename Sender, typename Signal>
void waitForSignal(Sender* sender, Signal signal, bool pending = true, int limitMs = 300'000) {
    if (!pending) return;
    QEventLoop loop;
    bool came = false;
    QObject::connect(sender, signal, &loop, [&] {
        came = true;
        loop.quit();
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
    if (!came) ADD_FAILURE() << "the signal did not come within " << limitMs << " ms";
}

// Runs every worker armed under `root` (its one-shot timers that are active),
// as waiting for them would, only at once.
void runArmedWorkers(const QWidget& root);

// Whether a pixel of `image` within `reach` pixels of `at`, across or down,
// passes `wanted`; points outside the image never do. A line a pixel wide
// lands within a pixel of where it is aimed, however its ends are rounded.
bool pixelNear(const QImage& image, QPoint at, const std::function<bool(QRgb)>& wanted,
               int reach = 1);
// The same for pixels of one colour, whatever their alpha.
bool pixelNear(const QImage& image, QPoint at, QRgb colour, int reach = 1);

// Hovers a point of a widget; the tooltip it shows then, "" for none.
QString toolTipShownAt(QWidget* widget, QPoint point);

// Saves a picture for a look by eye when XUANSHUCE_SHOTS names a folder; a
// test asserts nothing with it.
void keepShot(const QImage& image, const QString& name);

// Clicks a button (or any widget) in its middle.
void click(QWidget* widget);

// Opens a combo box's list and clicks the entry at `index`, or the first entry
// with that text.
void chooseEntry(QComboBox* box, int index);
void chooseEntry(QComboBox* box, const QString& text);

// Right-clicks `target` (in its middle unless `at` says where) and clicks
// `action` in the menu that opens.
void chooseFromContextMenu(QWidget* target, QAction* action, std::optional<QPoint> at = {});

// Runs `action` and answers the save dialog it opens (a QFileDialog) with
// `path`; returns the dialog's objectName and name filters, empty when no
// dialog opened.
QStringList fileDialogDuring(const QString& path, const std::function<void()>& action);

// Brings a tool page to the front by clicking its tab.
void showToolPage(TForm5& window, const QString& caption);
