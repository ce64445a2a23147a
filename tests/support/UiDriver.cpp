/*
 * Drives the real widgets with synthesized mouse, key, help and context-menu events, so their own
 * handlers run as for a user. Code that raises a dialog is passed in as a function, because the
 * dialog has to be answered while that code is still running. Waiting is cut short by firing armed
 * timers early. Failed checks go to GoogleTest; an ASSERT leaves just the helper it stands in, so
 * the caller carries on.
 */
#include "support/UiDriver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>

#include "ui/controls/DateTimePicker.h"

QStringList messageBoxesDuring(const std::function<void()>& action) {
    QStringList texts;
    answerDialogsDuring<QMessageBox>(action, [&texts](QMessageBox* box) {
        texts << box->text();
        // done() ends the box with a result code, without a click on one of its buttons.
        box->done(QMessageBox::Ok);
    });
    return texts;
}

// No box or several fail the test without stopping it; the result is then "" or the first text.
QString messageBoxDuring(const std::function<void()>& action) {
    const QStringList texts = messageBoxesDuring(action);
    EXPECT_EQ(texts.size(), 1) << "message boxes: " << texts.join(u" | ").toStdString();
    return texts.value(0);
}

// Only a picker whose format shows a year may be wider than designed: designed 100 and actual 120
// gives 120, while an actual 90 still gives 100.
QRect designedPlace(const QWidget* control, QRect designed) {
    const auto* picker = qobject_cast<const DateTimePicker*>(control);
    if (picker && picker->displayFormat().contains(u'y') && control->width() > designed.width())
        designed.setWidth(control->width());
    return designed;
}

// Sends one key per character: "a" plus an emoji goes out as two keys, one and two units long. A
// high surrogate at the very end goes alone, so the index never passes the text.
void typeKeys(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        // A character outside the basic plane (an emoji) is one key with both halves.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString key = text.mid(i, length);
        i += length;
        if (key[0].unicode() < 0x80) {
            QTest::keyClick(widget, key[0].toLatin1());
        } else {
            // Outside ASCII there is no key code to give, so the event carries the character as
            // its text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
            QApplication::sendEvent(widget, &press);
            QApplication::sendEvent(widget, &release);
        }
    }
}

// Clearing by select and Delete, not setText(), makes the field see user edits throughout, as its
// textEdited signal requires.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeKeys(edit, text);
}

void typeInto(QAbstractSpinBox* spin, const QString& text) {
    spin->setFocus();
    // On a spin box this leaves prefix and suffix unselected, so Delete removes just the value.
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Delete);
    typeKeys(spin, text);
}

// The digits arrive one by one: with keyboard tracking on, 120 passes through 1 and 12.
void setSpin(QAbstractSpinBox* spin, int value) {
    typeInto(spin, QString::number(value));
}

void runWorker(QTimer* timer, std::optional<int> armedFor) {
    ASSERT_TRUE(timer->isActive()) << "not armed: " << timer->objectName().toStdString();
    // Read before the 0 below replaces it, both for the check and to put it back.
    const int interval = timer->interval();
    if (armedFor) {
        EXPECT_EQ(interval, *armedFor) << timer->objectName().toStdString();
    }
    // Changing the interval of an active timer restarts it, so it fires on the next pass of the
    // event loop.
    timer->setInterval(0);
    EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }))
        << timer->objectName().toStdString();
    timer->setInterval(interval);
    // Lets work queued by the tick run first, so a timer that it starts again is caught by the
    // check below.
    QApplication::processEvents();
    EXPECT_FALSE(timer->isActive()) << "one tick per click: " << timer->objectName().toStdString();
}

// The timer list is taken once, but isActive() is asked at each turn: an earlier tick may have
// stopped a later timer, and runWorker fails on an idle one.
void runArmedWorkers(const QWidget& root) {
    // The window's clock (tmr1) repeats for ever; workers tick once.
    for (QTimer* timer : root.findChildren<QTimer*>())
        if (timer->isSingleShot() && timer->isActive()) runWorker(timer);
}

// Searches a square of side 2 * reach + 1, so reach 1 looks at 9 pixels; points outside the image
// are skipped.
bool pixelNear(const QImage& image, QPoint at, const std::function<bool(QRgb)>& wanted, int reach) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && wanted(image.pixel(p))) return true;
        }
    return false;
}

// Alpha is forced to FF on both sides, so 0x00FF0000 matches 0xFFFF0000.
bool pixelNear(const QImage& image, QPoint at, QRgb colour, int reach) {
    return pixelNear(
        image, at, [colour](QRgb p) { return (p | 0xFF000000u) == (colour | 0xFF000000u); }, reach);
}

QString toolTipShownAt(QWidget* widget, QPoint point) {
    QToolTip::hideText();
    // Hiding can take a moment; without the wait an old tip could pass for the new one.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    QHelpEvent event(QEvent::ToolTip, point, widget->mapToGlobal(point));
    QApplication::sendEvent(widget, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Does nothing unless the environment variable names a folder.
void keepShot(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("XUANSHUCE_SHOTS");
    if (!folder.isEmpty()) image.save(folder + u'/' + name);
}

void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

void chooseEntry(QComboBox* box, int index) {
    ASSERT_TRUE(index >= 0 && index < box->count()) << "no entry " << index;
    box->showPopup();
    QAbstractItemView* view = box->view();
    const QModelIndex entry = view->model()->index(index, 0);
    view->scrollTo(entry);  // a long list scrolls to the entry
    // An entry wider than the list (a long market name) is clicked where it shows.
    const QRect shownPart = view->visualRect(entry).intersected(view->viewport()->rect());
    ASSERT_FALSE(shownPart.isEmpty()) << "entry " << index << " not shown";
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, shownPart.center());
    ASSERT_EQ(box->currentIndex(), index) << "the click chose another entry";
}

// With equal entries the first is chosen; findText() gives -1 when there is none.
void chooseEntry(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << "no entry " << text.toStdString();
    chooseEntry(box, index);
}

// Returns the dialog's object name followed by its name filters, for each dialog shown.
QStringList fileDialogDuring(const QString& path, const std::function<void()>& action) {
    QStringList seen;
    answerDialogsDuring<QFileDialog>(action, [&](QFileDialog* dialog) {
        seen << dialog->objectName() << dialog->nameFilters();
        dialog->selectFile(path);
        // accept() is protected in QFileDialog, so it is named through QDialog; being virtual, it
        // still runs the file dialog's version.
        QMetaObject::invokeMethod(dialog, &QDialog::accept);
    });
    return seen;
}

void chooseFromContextMenu(QWidget* target, QAction* action, std::optional<QPoint> at) {
    const QPoint point = at.value_or(target->rect().center());
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, point, target->mapToGlobal(point));
    QApplication::sendEvent(target, &rightClick);
    // The menu must still be open when sendEvent() returns, so this suits a menu shown with
    // popup(); exec() would block above.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no menu opened";
    ASSERT_TRUE(menu->actions().contains(action)) << "the menu lacks the entry";
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

void showToolPage(TForm5& window, const QString& caption) {
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("rzpgcntrl1"));
    ASSERT_NE(pages, nullptr);
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->tabText(i) == caption) {
            QTabBar* bar = pages->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            return;
        }
    }
    ADD_FAILURE() << "no tool page " << caption.toStdString();
}

// Builds at most one page and tells whether it did, so a caller can look again after each. A root
// that is not a TForm5 gives false.
bool buildNextPage(const QWidget& root) {
    auto* window = qobject_cast<TForm5*>(const_cast<QWidget*>(&root));
    if (!window) return false;
    for (const TForm5::ToolPageRow& row : TForm5::toolPages()) {
        if (!window->isPageBuilt(row.code)) {
            window->ensurePageBuilt(row.code);
            return true;
        }
    }
    return false;
}

// Ends because each true result leaves one page fewer unbuilt; this relies on isPageBuilt() being
// true after ensurePageBuilt().
void buildAllPages(TForm5& window) {
    while (buildNextPage(window)) {
    }
}
