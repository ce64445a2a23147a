#pragma once

#include <QComboBox>

// An editable combo box that behaves like the drop-down lists the workbench was
// made with: the selected entry is the one the user chose last, and typing into
// the box leaves no entry selected (currentIndex() -1) while the typed text stays.
// userChanged() reports the user's choices and edits, never changes by the program.
// Only a choice from the list selects an entry: Enter or leaving the box after
// typing an entry's name keeps the index at -1. Its text field holds one line.
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);

    // Sets the shown text with no entry selected.
    void setTextWithoutSelection(const QString& text);
    // Replaces the entries; the shown text stays and no entry is selected.
    void replaceItems(const QStringList& items);
    // Appends an entry; the selection and the shown text stay as they are, also
    // in an empty box, which would otherwise select its first entry.
    void appendItem(const QString& item);

signals:
    void userChanged();
};

// An editable combo box at its place with its entries, no entry selected.
ComboBox* makeComboBox(QWidget* parent, const QString& name, const QStringList& items,
                       const QRect& place);
