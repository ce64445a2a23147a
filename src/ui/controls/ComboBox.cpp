/*
 * Keeps choosing an entry and typing apart in an editable combo box: typed text stays while the
 * selection is dropped. Choices and edits both end in userChanged(), whereas the methods that set
 * text or entries block the box's signals while they work.
 */
#include "ui/controls/ComboBox.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "ui/controls/Widgets.h"

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    installSingleLineGuard(lineEdit());
    // QComboBox selects the entry matching the typed text (ignoring case) when
    // editing finishes, Enter or focus loss; here typing never chooses a market.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    connect(this, &QComboBox::activated, this, &ComboBox::userChanged);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        // Setting the text again puts the cursor at its end, so typing in the middle needs the
        // position restored.
        const int cursor = lineEdit()->cursorPosition();
        setTextWithoutSelection(text);
        lineEdit()->setCursorPosition(cursor);
        emit userChanged();
    });
}

void ComboBox::setTextWithoutSelection(const QString& text) {
    const QSignalBlocker blocker(this);
    // Dropping the index also empties the edit field, so the text has to be set after it.
    setCurrentIndex(-1);
    setEditText(text);
}

void ComboBox::replaceItems(const QStringList& items) {
    const QString text = currentText();
    const QSignalBlocker blocker(this);
    clear();
    addItems(items);
    setTextWithoutSelection(text);
}

void ComboBox::appendItem(const QString& item) {
    // Index 2 survives an append at the end; -1 in an empty box would become 0, so the text is put
    // back.
    const int index = currentIndex();
    const QString text = currentText();
    const QSignalBlocker blocker(this);
    addItem(item);
    if (index < 0) setTextWithoutSelection(text);
}

ComboBox* makeComboBox(QWidget* parent, const QString& name, const QStringList& items,
                       const QRect& place) {
    auto* box = new ComboBox(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->addItems(items);
    box->setTextWithoutSelection(QString());
    return box;
}
