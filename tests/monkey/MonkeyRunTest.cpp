// A monkey run: random presses, choices, texts, tab switches, line-tool strokes
// and a restart on the real window, in a seeded order. It passes when nothing
// crashes, no single action keeps the window busy for more than a second, and
// the files the window keeps are whole and readable at the end.
//
// MONKEY_SEED repeats a run (the seed is printed; "random" picks a new one);
// MONKEY_SECONDS sets its length.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/files/ProgramFolder.h"
#include "core/files/TextFile.h"
#include "core/hexagon/HexagonTables.h"
#include "core/markets/MarketStore.h"
#include "core/wheel/WheelFigure.h"
#include "support/Files.h"
#include "support/UiDriver.h"
#include "ui/canvas/FigureCanvas.h"
#include "ui/canvas/LineToolBar.h"
#include "ui/canvas/LineToolCommands.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/SpinEdit.h"
#include "ui/shell/TForm5.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kActionBudgetMs = 1000;
// Building the window is no handler: under the sanitizers its tool pages take
// most of a second on a small machine, so it gets more room.
constexpr qint64 kStartBudgetMs = 3000;
// A handler stuck this long is a hang: the run ends with the action's name
// rather than waiting for the test's time-out.
constexpr auto kHangLimit = std::chrono::seconds(30);

const QStringList kCaptions = {u"波动法则"_s, u"周期理论"_s,   u"江恩四方形"_s, u"九九格"_s,
                               u"矩阵"_s,     u"江恩六角形"_s, u"轮中轮"_s};

// The inputs no field should fear.
QStringList badInputs() {
    return {u""_s,  u"   "_s,    u"abc"_s,   u"1.2.3"_s,
            u"-"_s, u"-5"_s,     u"1e309"_s, QString(10000, u'7'),
            u"😀"_s, u"1\t2\n3"_s};
}

// The offscreen platform warns at every popup that it cannot raise it or grab
// the keyboard; thousands of those lines would bury the run's report.
QtMessageHandler g_previousHandler = nullptr;

void quietPlatformWarnings(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (message.startsWith(u"This plugin does not support"_s)) return;
    if (g_previousHandler) g_previousHandler(type, context, message);
}

// CI repeats one sequence, so a red run is never luck; MONKEY_SEED=random
// explores a new one.
constexpr unsigned kDefaultSeed = 20261215;

unsigned seedFromEnvironment() {
    const QString wanted = qEnvironmentVariable("MONKEY_SEED");
    if (wanted == u"random"_s) return std::random_device{}();
    bool ok = false;
    const unsigned seed = wanted.toUInt(&ok);
    return ok ? seed : kDefaultSeed;
}

int secondsFromEnvironment() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("MONKEY_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 8;
}

std::string text(const QString& s) {
    return s.toStdString();
}

// How a text is shown in an action's name: short, one line.
QString shown(const QString& s) {
    QString line = s;
    line.replace(u'\t', u"\\t"_s).replace(u'\n', u"\\n"_s);
    if (line.size() > 24) line = line.left(20) + u"...(%1)"_s.arg(s.size());
    return u'"' + line + u'"';
}

// Ends the process with the running action's name when an action hangs.
class Watchdog {
public:
    Watchdog() : m_thread([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    void begin(const std::string& action) {
        std::lock_guard lock(m_mutex);
        m_action = action;
        m_started = std::chrono::steady_clock::now();
        m_busy = true;
    }
    void end() {
        std::lock_guard lock(m_mutex);
        m_busy = false;
    }

private:
    void watch() {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            m_wake.wait_for(lock, std::chrono::seconds(1));
            if (m_busy && std::chrono::steady_clock::now() - m_started > kHangLimit) {
                std::cerr << "monkey: hang in action: " << m_action << std::endl;
                std::abort();
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_action;
    std::chrono::steady_clock::time_point m_started;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

// Closes every modal dialog as soon as it opens: message and error boxes with
// OK, any other dialog (a save dialog) with Cancel. Keeps the boxes' texts.
class ModalCloser {
public:
    ModalCloser() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { closeModal(); });
        m_timer.start();
    }

    const QStringList& texts() const { return m_texts; }
    // How many of them were error boxes (a handler's error) rather than messages.
    int errorBoxes() const { return m_errorBoxes; }

private:
    void closeModal() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            m_texts << box->text();
            if (box->icon() == QMessageBox::Critical) ++m_errorBoxes;
            box->done(QMessageBox::Ok);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            m_texts << u"(dialog %1)"_s.arg(QString::fromLatin1(dialog->metaObject()->className()));
            dialog->reject();
        }
        // A menu that runs its own loop (a tool button's drop-down menu in the
        // calendar) would wait for a click forever; one still open at the next
        // tick is closed.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu && menu == m_lastMenu) {
            m_texts << u"(menu closed)"_s;
            menu->close();
            menu = nullptr;
        }
        m_lastMenu = menu;
    }

    QTimer m_timer;
    QStringList m_texts;
    int m_errorBoxes = 0;
    QPointer<QMenu> m_lastMenu;
};

// Messages no input may cause: a file the window keeps could not be read or
// written, or an internal invariant broke.
bool isFaultMessage(const QString& message) {
    static const QStringList prefixes = {u"Cannot create file"_s, u"Cannot open file"_s,
                                         u"Cannot read file"_s,   u"Unable to write to"_s,
                                         u"A board of"_s,         u"No cell"_s};
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const QString& prefix) { return message.startsWith(prefix); });
}

class Monkey {
public:
    explicit Monkey(unsigned seed) : m_random(seed) {}

    void run(int seconds) {
        openWindow();
        QElapsedTimer clock;
        clock.start();
        const qint64 total = qint64(seconds) * 1000;
        bool restarted = false;
        while (clock.elapsed() < total && !testing::Test::HasFatalFailure()) {
            if (!restarted && clock.elapsed() >= total / 2) {
                restart();
                restarted = true;
                continue;
            }
            step();
        }
        if (!restarted) restart();
        tidyStoredPrices();
        closeWindow();
        checkFiles();
        // The last start reads every file the run left.
        const qsizetype boxesBefore = m_modals.texts().size();
        openWindow();
        EXPECT_EQ(m_modals.texts().size(), boxesBefore)
            << "the start after the run showed: "
            << text(m_modals.texts().mid(boxesBefore).join(u" | "_s));
        m_window->close();
        m_window.reset();
        report();
    }

private:
    using Action = std::function<void()>;

    int uniform(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    template <typename T>
    T* pick(const QList<T*>& list) {
        return list.isEmpty() ? nullptr : list.at(uniform(0, int(list.size()) - 1));
    }

    QWidget* currentPage() const {
        auto* pages = m_window->findChild<QTabWidget*>(u"rzpgcntrl1"_s);
        return pages ? pages->currentWidget() : nullptr;
    }

    template <typename T>
    QList<T*> usable(QWidget* root) const {
        QList<T*> found;
        if (!root) return found;
        for (T* widget : root->findChildren<T*>())
            if (widget->isVisible() && widget->isEnabled()) found << widget;
        return found;
    }

    // Runs one action, timed with everything the event loop does right after it.
    void act(const std::string& kind, const QString& description, const Action& action) {
        ++m_counts[kind];
        const std::string name = kind + ": " + text(description);
        m_watchdog.begin(name);
        SCOPED_TRACE(name);
        QElapsedTimer timer;
        timer.start();
        action();
        closePopups();
        QApplication::processEvents();
        const qint64 elapsed = timer.elapsed();
        m_watchdog.end();
        if (elapsed > m_slowest) {
            m_slowest = elapsed;
            m_slowestName = name;
        }
        const qint64 budget = kind == "start" ? kStartBudgetMs : kActionBudgetMs;
        if (elapsed > budget) ADD_FAILURE() << "action took " << elapsed << " ms: " << name;
        checkMessages(name);
    }

    void checkMessages(const std::string& action) {
        const QStringList& texts = m_modals.texts();
        for (; m_checkedMessages < texts.size(); ++m_checkedMessages) {
            const QString& message = texts.at(m_checkedMessages);
            ++m_messages[text(message.left(60))];
            if (isFaultMessage(message))
                ADD_FAILURE() << "after " << action << " the box said: " << text(message);
        }
    }

    static void closePopups() {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    static QStringList listFiles() { return {u"shichang"_s, u"shichang99d"_s, u"shichang99t"_s}; }

    void openWindow() {
        act("start", u"a new window"_s, [this] {
            m_window = std::make_unique<TForm5>();
            m_window->fileOpener().setOpen([this](const QString& path) {
                m_opened << path;
                return true;
            });
            // The save dialog of the line tools: cancelled, or a file in the
            // working directory.
            m_window->lineToolCommands()->setFileChooser([this](QWidget*) {
                ++m_counts["save dialog"];
                return chance(0.5)
                           ? std::optional<QString>(QDir::current().filePath(u"monkey.bmp"_s))
                           : std::nullopt;
            });
            m_window->show();
        });
        checkListsLoaded();
    }

    // Every start loads the market lists, also one whose stored ratio price is
    // no number (reported, and start-up goes on): each box lists its file's
    // names, so a market added next never takes another market's position.
    void checkListsLoaded() {
        const QStringList boxes = {u"cbb4"_s, u"cbb6"_s, u"cbb7"_s};
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            std::optional<MarketList> list;
            try {
                list = readMarketList(listFiles().at(i));
            } catch (const AppError&) {
                continue;  // a list that cannot be read is reported by the start
            }
            auto* box = m_window->findChild<QComboBox*>(boxes.at(i));
            if (!list || !box) continue;
            QStringList names;
            for (int item = 0; item < box->count(); ++item) names << box->itemText(item);
            QStringList stored;
            for (const TextLine& line : list->lines) stored << line.text;
            EXPECT_EQ(names, stored) << text(listFiles().at(i)) << " not loaded at start";
        }
    }

    void closeWindow() {
        act("close", u"the window"_s, [this] { m_window->close(); });
        m_window.reset();
    }

    // The four ratio prices are recomputed at start-up, and one that is no
    // number is reported there; the user puts valid prices in before the last
    // close so that the last start must be quiet.
    void tidyStoredPrices() {
        showToolPage(*m_window, kCaptions.at(0));
        const QStringList prices = {u"10"_s, u"10"_s, u"20"_s, u"10"_s};
        for (int i = 0; i < 4; ++i) {
            const QString name = u"rzdt%1"_s.arg(i + 1);
            auto* field = control<QLineEdit>(*m_window, name);
            if (!field) continue;
            act("tidy", name + u" <- "_s + prices.at(i), [&] {
                field->selectAll();
                field->insert(prices.at(i));
            });
            EXPECT_EQ(field->text(), prices.at(i)) << text(name);
        }
    }

    void restart() {
        closeWindow();
        openWindow();
    }

    // A text a user might type: a bad input, a random number, or a valid price,
    // step, date or time.
    QString randomText() {
        const QStringList bad = badInputs();
        switch (uniform(0, 9)) {
            case 0:
            case 1:
            case 2:
            case 3:
                return bad.at(uniform(0, int(bad.size()) - 1));
            case 4:
                return QString::number(uniform(-100000, 100000));
            case 5:
                return QString::number(std::uniform_real_distribution(-1e6, 1e6)(m_random), 'g',
                                       uniform(1, 17));
            case 6:
                return u"%1.%2"_s.arg(uniform(0, 99999)).arg(uniform(0, 99), 2, 10, QChar(u'0'));
            case 7:
                return QString::number(uniform(1, 30));
            case 8:
                return u"%1-%2-%3"_s.arg(uniform(1, 9999)).arg(uniform(1, 12)).arg(uniform(1, 31));
            default:
                return u"%1:%2:%3"_s.arg(uniform(0, 23))
                    .arg(uniform(0, 59), 2, 10, QChar(u'0'))
                    .arg(uniform(0, 59), 2, 10, QChar(u'0'));
        }
    }

    // Replaces (or now and then extends) the text: key by key, a character
    // outside ASCII as one key with its whole text; texts with control
    // characters and long texts are pasted.
    void enter(QWidget* target, const QString& value) {
        target->setFocus();
        auto* edit = qobject_cast<QLineEdit*>(target);
        if (chance(0.8)) {
            if (edit)
                edit->selectAll();
            else if (auto* spin = qobject_cast<QAbstractSpinBox*>(target))
                spin->selectAll();
            else if (auto* box = qobject_cast<QComboBox*>(target); box && box->lineEdit())
                box->lineEdit()->selectAll();
            QTest::keyClick(target, Qt::Key_Delete);
        }
        const bool paste =
            value.size() > 40 ||
            std::any_of(value.begin(), value.end(), [](QChar c) { return c.unicode() < 0x20; });
        if (paste) {
            QApplication::clipboard()->setText(value);
            // A field's own menu pastes past any key filter; other controls take Ctrl+V.
            if (edit)
                edit->paste();
            else
                QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            return;
        }
        typeKeys(target, value);
        if (chance(0.3)) QTest::keyClick(target, Qt::Key_Return);
    }

    static bool isBoardCell(QLineEdit* edit) {
        // A board is a grid of dozens of fields under one parent.
        return edit->parentWidget() &&
               edit->parentWidget()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly).size() >=
                   30;
    }

    QList<QLineEdit*> inputFields(QWidget* page, bool cells) const {
        QList<QLineEdit*> fields;
        for (QLineEdit* edit : usable<QLineEdit>(page)) {
            QWidget* parent = edit->parentWidget();
            if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent))
                continue;
            if (isBoardCell(edit) == cells) fields << edit;
        }
        return fields;
    }

    QList<FigureCanvas*> canvases(QWidget* page) const { return usable<FigureCanvas>(page); }

    QPoint randomPointIn(const QWidget* widget) {
        return {uniform(0, std::max(0, widget->width() - 1)),
                uniform(0, std::max(0, widget->height() - 1))};
    }

    void step() {
        QWidget* page = currentPage();
        const int roll = uniform(0, 99);
        if (roll < 7) return switchTab();
        if (roll < 25) return typeField(page, false);
        if (roll < 28) return typeField(page, true);
        if (roll < 43) return pressButton(page);
        if (roll < 50) return toggleCheck(page);
        if (roll < 57) return chooseCombo(page);
        if (roll < 61) return typeCombo(page);
        if (roll < 67) return changeSpin(page);
        if (roll < 70) return changePicker(page);
        if (roll < 72) return pickFromCalendar(page);
        if (roll < 80) return pressLineTool(page);
        if (roll < 90) return dragOnCanvas(page);
        if (roll < 94) return contextMenu(page);
        if (roll < 96) return undoKey(page);
        return idle();
    }

    void switchTab() {
        const QString caption = kCaptions.at(uniform(0, int(kCaptions.size()) - 1));
        act("tab", caption, [&] { showToolPage(*m_window, caption); });
    }

    void typeField(QWidget* page, bool cells) {
        QLineEdit* field = pick(inputFields(page, cells));
        if (!field) return;
        const QString value = randomText();
        act(cells ? "type into cell" : "type into field",
            field->objectName() + u" <- "_s + shown(value), [&] { enter(field, value); });
    }

    void pressButton(QWidget* page) {
        QPushButton* button = pick(usable<QPushButton>(page));
        if (!button) return;
        m_pressed << button->objectName();
        act("button", button->objectName() + u' ' + button->text(), [&] { click(button); });
    }

    void toggleCheck(QWidget* page) {
        QList<QAbstractButton*> checks;
        for (QAbstractButton* button : usable<QAbstractButton>(page))
            if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
                checks << button;
        QAbstractButton* check = pick(checks);
        if (!check) return;
        act("check", check->objectName() + u' ' + check->text(), [&] { click(check); });
    }

    void chooseCombo(QWidget* page) {
        QComboBox* box = pick(usable<QComboBox>(page));
        if (!box || box->count() == 0) return;
        const int index = uniform(0, box->count() - 1);
        act("combo entry", box->objectName() + u" #"_s + QString::number(index),
            [&] { chooseEntry(box, index); });
    }

    void typeCombo(QWidget* page) {
        QList<QComboBox*> boxes;
        for (QComboBox* box : usable<QComboBox>(page))
            if (box->isEditable()) boxes << box;
        QComboBox* box = pick(boxes);
        if (!box) return;
        const QString value = randomText();
        act("type into combo", box->objectName() + u" <- "_s + shown(value),
            [&] { enter(box, value); });
    }

    void changeSpin(QWidget* page) {
        QSpinBox* spin = pick(usable<QSpinBox>(page));
        if (!spin) return;
        if (chance(0.5)) {
            const QString value = randomText();
            act("type into spin", spin->objectName() + u" <- "_s + shown(value), [&] {
                enter(spin, value);
                QTest::keyClick(spin, Qt::Key_Tab);  // the text settles as the focus leaves
            });
        } else {
            const bool up = chance(0.5);
            const int steps = uniform(1, 5);
            act("step spin",
                spin->objectName() + (up ? u" up "_s : u" down "_s) + QString::number(steps), [&] {
                    spin->setFocus();
                    for (int i = 0; i < steps; ++i)
                        QTest::keyClick(spin, up ? Qt::Key_Up : Qt::Key_Down);
                });
        }
    }

    void changePicker(QWidget* page) {
        DateTimePicker* picker = pick(usable<DateTimePicker>(page));
        if (!picker) return;
        if (chance(0.5)) {
            const QString value = randomText();
            act("type into picker", picker->objectName() + u" <- "_s + shown(value), [&] {
                enter(picker, value);
                QTest::keyClick(picker, Qt::Key_Tab);
            });
        } else {
            const bool up = chance(0.5);
            const int steps = uniform(1, 5);
            act("step picker",
                picker->objectName() + (up ? u" up "_s : u" down "_s) + QString::number(steps),
                [&] {
                    picker->setFocus();
                    // A random section: the day, the month or the year, the hour ...
                    picker->setCurrentSectionIndex(
                        uniform(0, std::max(0, picker->sectionCount() - 1)));
                    for (int i = 0; i < steps; ++i)
                        QTest::keyClick(picker, up ? Qt::Key_Up : Qt::Key_Down);
                });
        }
    }

    // Opens a date picker's calendar by its arrow and clicks somewhere in it.
    void pickFromCalendar(QWidget* page) {
        QList<DateTimePicker*> pickers;
        for (DateTimePicker* picker : usable<DateTimePicker>(page))
            if (picker->calendarPopup()) pickers << picker;
        DateTimePicker* picker = pick(pickers);
        if (!picker) return;
        const QPoint arrow(picker->width() - 6, picker->height() / 2);
        const int x = uniform(0, 999);
        const int y = uniform(0, 999);
        act("calendar", picker->objectName(), [&] {
            QTest::mouseMove(picker, arrow);
            QTest::mouseClick(picker, Qt::LeftButton, {}, arrow);
            QWidget* calendar = QApplication::activePopupWidget();
            if (!calendar) return;
            ++m_counts["calendar opened"];
            QTest::mouseClick(calendar, Qt::LeftButton, {},
                              QPoint(x * calendar->width() / 1000, y * calendar->height() / 1000));
        });
    }

    void pressLineTool(QWidget* page) {
        LineToolBar* bar = pick(usable<LineToolBar>(page));
        if (!bar) return;
        QToolButton* button =
            bar->button(LineToolBar::Command(uniform(0, LineToolBar::rowCount - 1)));
        act("line tool", button->objectName(), [&] { click(button); });
    }

    void dragOnCanvas(QWidget* page) {
        FigureCanvas* canvas = pick(canvases(page));
        if (!canvas) return;
        std::vector<QPoint> points(std::size_t(uniform(1, 6)));
        for (QPoint& point : points) point = randomPointIn(canvas);
        const bool justClick = points.size() == 1;
        act(justClick ? "canvas click" : "canvas drag",
            canvas->objectName() + u" through "_s + QString::number(points.size()) + u" points"_s,
            [&] {
                QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, points.front());
                for (const QPoint& point : points) QTest::mouseMove(canvas, point);
                QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, points.back());
            });
    }

    // Right-clicks a control with a menu (the market boxes, the figures) and
    // picks one of the menu's entries.
    void contextMenu(QWidget* page) {
        QList<QWidget*> targets;
        for (QWidget* widget : usable<QWidget>(page))
            if (widget->contextMenuPolicy() == Qt::CustomContextMenu) targets << widget;
        QWidget* target = pick(targets);
        if (!target) return;
        const QPoint at = randomPointIn(target);
        const int entry = uniform(0, 9);
        QString chosen;
        act("menu", target->objectName() + u" entry "_s + QString::number(entry), [&] {
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
            QApplication::sendEvent(target, &rightClick);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            QList<QAction*> actions;
            for (QAction* action : menu->actions())
                if (action->isVisible() && action->isEnabled() && !action->isSeparator())
                    actions << action;
            if (actions.isEmpty()) return;
            QAction* action = actions.at(entry % actions.size());
            chosen = action->text();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        });
        if (!chosen.isEmpty()) ++m_counts["menu: " + text(chosen)];
    }

    void undoKey(QWidget* page) {
        if (!page) return;
        act("ctrl+z", page->objectName(),
            [&] { QTest::keyClick(page, Qt::Key_Z, Qt::ControlModifier); });
    }

    // Lets the timers run: the workers that fill tooltips and write the tables
    // tick a second after their drawing.
    void idle() {
        const int ms = uniform(20, 1300);
        ++m_counts["wait"];
        const std::string name = "wait " + std::to_string(ms) + " ms";
        m_watchdog.begin(name);
        QElapsedTimer timer;
        timer.start();
        QTest::qWait(ms);
        const qint64 overrun = timer.elapsed() - ms;
        m_watchdog.end();
        if (overrun > kActionBudgetMs)
            ADD_FAILURE() << "a timer's handler took about " << overrun << " ms during " << name;
        checkMessages(name);
    }

    // Every file the window keeps: present where it must be, and text that
    // decodes cleanly.
    void checkFiles() {
        struct Expected {
            QString path;
            bool required;
        };
        const auto pressedAny = [this](std::initializer_list<QString> names) {
            return std::any_of(names.begin(), names.end(),
                               [this](const QString& name) { return m_pressed.contains(name); });
        };
        const std::vector<Expected> files = {
            {QDir::current().filePath(u"设置.ini"_s), true},
            {QDir::current().filePath(u"shichang"_s), true},
            {QDir::current().filePath(u"shichang99d"_s), true},
            {QDir::current().filePath(u"shichang99t"_s), true},
            {QDir::current().filePath(u"Saveshichangcans.ini"_s),
             pressedAny({u"btn10"_s, u"btn25"_s})},
            {QDir::current().filePath(u"Saveshichangcans99d.ini"_s), pressedAny({u"btn14"_s})},
            {QDir::current().filePath(u"Saveshichangcans99t.ini"_s), pressedAny({u"btn16"_s})},
            {programFilePath(hexagon::kTimeTableFile), false},
            {programFilePath(hexagon::kTimePriceTableFile), false},
            {programFilePath(wheel::kTableFile), false},
        };
        for (const Expected& file : files) {
            const QFileInfo info(file.path);
            const std::string name = text(info.fileName());
            if (!info.exists()) {
                EXPECT_FALSE(file.required) << name << " is missing";
                std::cout << "monkey file " << name << ": none" << std::endl;
                continue;
            }
            EXPECT_TRUE(info.isFile()) << name;
            const QByteArray bytes = readFileBytes(file.path);
            EXPECT_EQ(bytes.size(), info.size()) << name << " could not be read whole";
            const DecodedText decoded = decodeText(bytes);
            EXPECT_EQ(decoded.badLine, 0) << name << " has an undecodable line";
            EXPECT_FALSE(bytes.contains('\0')) << name;
            std::cout << "monkey file " << name << ": " << bytes.size() << " bytes, "
                      << decoded.lines.size() << " lines" << std::endl;
        }
    }

    void report() const {
        std::cout << "monkey actions by kind:" << std::endl;
        int total = 0;
        for (const auto& [kind, count] : m_counts) {
            std::cout << "  " << kind << ": " << count << std::endl;
            total += count;
        }
        std::cout << "monkey slowest action: " << m_slowest << " ms, " << m_slowestName
                  << std::endl;
        std::cout << "monkey boxes by text:" << std::endl;
        for (const auto& [message, count] : m_messages)
            std::cout << "  " << count << " x " << message << std::endl;
        std::cout << "monkey files opened in the editor: " << m_opened.size() << std::endl;
    }

    std::mt19937 m_random;
    std::unique_ptr<TForm5> m_window;
    ModalCloser m_modals;
    Watchdog m_watchdog;
    std::map<std::string, int> m_counts;
    std::map<std::string, int> m_messages;
    qsizetype m_checkedMessages = 0;
    QStringList m_pressed;
    QStringList m_opened;
    qint64 m_slowest = 0;
    std::string m_slowestName;
};

TEST(MonkeyRun, RandomActionsOnEveryPageNeitherCrashNorHangNorDamageTheFiles) {
    const unsigned seed = seedFromEnvironment();
    const int seconds = secondsFromEnvironment();
    std::cout << "monkey seed " << seed << " (MONKEY_SEED), " << seconds << " s (MONKEY_SECONDS)"
              << std::endl;
    RecordProperty("seed", std::to_string(seed));
    g_previousHandler = qInstallMessageHandler(quietPlatformWarnings);
    Monkey monkey(seed);
    monkey.run(seconds);
    qInstallMessageHandler(g_previousHandler);
}

}  // namespace
