/*
 * Gives a page its zoom commands, as actions that serve both as keyboard shortcuts and as entries
 * of the page's menu. A triggered action calls the matching method of the canvas, unless the
 * canvas is hidden. A second part watches the page's text fields and claims the zoom keys for them
 * before the shortcuts can act. It covers the fields that exist when the actions are added, so the
 * page's fields must be built first.
 */
#include "ui/canvas/FigureZoom.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "ui/canvas/FigureCanvas.h"
#include "ui/controls/ResultActions.h"

namespace {

// Ctrl with =, +, - or 0, as typed on the main keys or the keypad.
bool isZoomKey(const QKeyEvent& key) {
    // Shift is dropped because many layouts need it to type +, and the keypad flag so that both
    // sets of keys match. Ctrl+Alt+0 still fails, as Alt remains.
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::ControlModifier) return false;
    switch (key.key()) {
        case Qt::Key_Equal:
        case Qt::Key_Plus:
        case Qt::Key_Minus:
        case Qt::Key_0:
            return true;
        default:
            return false;
    }
}

// A text field with the focus gets the zoom keys as keys, not as the page's
// shortcuts: claiming the shortcut override sends them to the field.
class TextFieldKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride &&
            isZoomKey(*static_cast<QKeyEvent*>(event))) {
            // An accepted ShortcutOverride makes Qt deliver the key to the focused widget as an
            // ordinary key press instead of firing the shortcut.
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

void keepKeysInTextFields(QWidget* page) {
    // One filter serves all the fields; as a child of the page it is deleted with it.
    auto* keeper = new TextFieldKeys(page);
    for (QWidget* child : page->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractSpinBox*>(child) ||
            qobject_cast<QComboBox*>(child))
            child->installEventFilter(keeper);
    }
}

}  // namespace

QList<QAction*> addZoomActions(QWidget* page, FigureCanvas* surface) {
    QMenu* menu = pageMenu(page);
    QList<QAction*> actions;
    auto add = [&](const QString& name, const QString& text, const QList<QKeySequence>& keys,
                   void (FigureCanvas::*change)()) {
        auto* action = new QAction(text, page);
        action->setObjectName(name);
        action->setShortcuts(keys);
        // The keys work only while the page or one of its children has the focus, so pages with
        // the same shortcuts do not compete.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        page->addAction(action);
        menu->addAction(action);
        actions << action;
        QObject::connect(action, &QAction::triggered, surface, [surface, change] {
            // Checked when the action fires, not when it is added, because the canvas can be
            // hidden and shown in between.
            if (!surface->isHidden()) (surface->*change)();
        });
    };
    add(QStringLiteral("zoomInAction"), QStringLiteral("放大"),
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)},
        &FigureCanvas::zoomIn);
    add(QStringLiteral("zoomOutAction"), QStringLiteral("缩小"),
        {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &FigureCanvas::zoomOut);
    add(QStringLiteral("fitAction"), QStringLiteral("适合窗口"),
        {QKeySequence(Qt::CTRL | Qt::Key_0)}, &FigureCanvas::fitView);
    menu->addSeparator();
    keepKeysInTextFields(page);
    return actions;
}
