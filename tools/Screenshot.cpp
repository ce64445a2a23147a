// Saves a picture of the workbench window, for the README and the user guide:
//   screenshot <file.png> [tool page caption [step ...]]
// A step "name=text" types the text into the control of that objectName (an
// edit field, a combo box's text, a spin field or a date-time picker as
// "yyyy-MM-dd hh:mm"; in a list, the entries beginning with one of the
// comma-separated texts are checked and the others unchecked); a step "name"
// clicks that button. Message boxes are closed and their texts printed; timers
// get a moment to run; the window is closed at the end, as a user closes it.
// Starts as the workbench does (the same working folder rule) and runs offscreen
// unless QT_QPA_PLATFORM says otherwise.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/base/AppError.h"
#include "core/prices/PriceBars.h"
#include "ui/pages/PriceChartPage.h"
#include "ui/shell/Application.h"
#include "ui/shell/TForm5.h"

namespace {

// Lets the event loop run for `ms`, so the one-shot workers of the figures tick.
void settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The file the next file dialog is answered with; empty: none is expected.
QString g_dialogAnswer;

// What the picture shows: the whole window, or ("picture=page") the page in front.
bool g_pictureOfPage = false;

bool bringToFront(QTabWidget& pages, const QString& caption) {
    for (int i = 0; i < pages.count(); ++i) {
        if (pages.tabText(i) == caption) {
            pages.setCurrentIndex(i);
            return true;
        }
    }
    std::fprintf(stderr, "screenshot: no tool page %s\n", qPrintable(caption));
    return false;
}

bool runStep(QTabWidget& pages, const QString& step) {
    QWidget& page = *pages.currentWidget();
    const qsizetype equals = step.indexOf(u'=');
    const QString name = equals < 0 ? step : step.left(equals);
    // "page=CAPTION" brings another tool page to the front, as its tab does.
    if (name == u"page") return bringToFront(pages, step.mid(equals + 1));
    if (name == u"picture") {
        g_pictureOfPage = step.mid(equals + 1) == u"page";
        return true;
    }
    // "bars=FILE" shows the bars of a file on 行情图, named by the file's name
    // alone, so the picture shows no folder of the machine it was made on.
    if (name == u"bars") {
        auto* chartPage = qobject_cast<PriceChartPage*>(&page);
        if (!chartPage) {
            std::fprintf(stderr, "screenshot: bars go on 行情图\n");
            return false;
        }
        const QString path = step.mid(equals + 1);
        try {
            chartPage->showBars(prices::readBarFile(path), QFileInfo(path).fileName());
        } catch (const AppError& error) {
            std::fprintf(stderr, "screenshot: %s\n", qPrintable(error.message()));
            return false;
        }
        return true;
    }
    // "hover=NAME@X,Y" moves the mouse over that control to the point (X, Y).
    if (name == u"hover") {
        const QString target = step.mid(equals + 1).section(u'@', 0, 0);
        const QStringList point = step.mid(equals + 1).section(u'@', 1).split(u',');
        QWidget* control = page.findChild<QWidget*>(target);
        if (!control || point.size() != 2) {
            std::fprintf(stderr, "screenshot: cannot hover %s\n", qPrintable(step));
            return false;
        }
        const QPointF at(point[0].toInt(), point[1].toInt());
        QMouseEvent move(QEvent::MouseMove, at, control->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &move);
        return true;
    }
    // "window=WxH" sizes the window, as a user drags it larger or maximises it.
    if (name == u"window") {
        const QStringList parts = step.mid(equals + 1).split(u'x');
        page.window()->resize(parts.value(0).toInt(), parts.value(1).toInt());
        return true;
    }
    // "export=FILE" exports the page's figure as a user does, the dialog
    // answered with FILE; its extension picks the format.
    if (name == u"export") {
        auto* action = page.findChild<QAction*>(QStringLiteral("exportFigureAction"));
        if (!action) {
            std::fprintf(stderr, "screenshot: the page exports no figure\n");
            return false;
        }
        g_dialogAnswer = step.mid(equals + 1);
        action->trigger();
        g_dialogAnswer.clear();
        return true;
    }
    // "answer=FILE" answers the next file dialog (the next step opens it) with FILE.
    if (name == u"answer") {
        g_dialogAnswer = step.mid(equals + 1);
        return true;
    }
    QWidget* control = page.findChild<QWidget*>(name);
    if (!control) {
        std::fprintf(stderr, "screenshot: no control %s\n", qPrintable(name));
        return false;
    }
    if (equals < 0) {
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->click();
            return true;
        }
        std::fprintf(stderr, "screenshot: %s is no button\n", qPrintable(name));
        return false;
    }
    const QString text = step.mid(equals + 1);
    if (auto* picker = qobject_cast<QDateTimeEdit*>(control)) {
        picker->setDateTime(QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm")));
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        spin->setValue(text.toInt());
    } else if (auto* box = qobject_cast<QComboBox*>(control)) {
        const int index = box->findText(text);
        if (index >= 0) box->setCurrentIndex(index);
        if (box->isEditable()) box->setEditText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        const QStringList wanted = text.split(u',', Qt::SkipEmptyParts);
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            const bool on = std::ranges::any_of(
                wanted, [item](const QString& start) { return item->text().startsWith(start); });
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    } else {
        std::fprintf(stderr, "screenshot: cannot type into %s\n", qPrintable(name));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    configureApplication();
    enterWritableWorkingFolder();
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: screenshot <file.png> [tool page caption [step ...]]\n");
        return 2;
    }

    QTimer boxCloser;
    QObject::connect(&boxCloser, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::printf("message: %s\n", qPrintable(box->text()));
            box->done(QMessageBox::Ok);
        }
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog && !g_dialogAnswer.isEmpty()) {
            dialog->selectFile(std::exchange(g_dialogAnswer, QString()));
            QMetaObject::invokeMethod(dialog, &QDialog::accept);
        }
    });
    boxCloser.start(20);

    TForm5 window;
    window.show();
    bool ok = true;
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("rzpgcntrl1"));
    if (args.size() > 2) {
        ok = bringToFront(*pages, args[2]);
        for (const QString& step : args.mid(3)) {
            ok = runStep(*pages, step) && ok;
            settle(50);
        }
    }
    settle(args.size() > 3 ? 1500 : 50);
    const QPixmap picture = g_pictureOfPage ? pages->currentWidget()->grab() : window.grab();
    ok = picture.save(args[1]) && ok;
    window.close();
    return ok ? 0 : 1;
}
