#pragma once

#include <QByteArray>
#include <QDialog>
#include <vector>

#include "core/prices/PriceBars.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The import preview of "行情图": the first lines of a bar file as the reader
// splits them, with the separator, the order of day and month and the role of
// each column, each changeable. Opened when the reader could not settle a file.
class BarImportDialog : public QDialog {
    Q_OBJECT

public:
    BarImportDialog(const QByteArray& bytes, const prices::BarFile& undecided,
                    QWidget* parent = nullptr);

    // What the user chose.
    prices::ReadChoice choice() const;

    QComboBox* separatorBox = nullptr;
    QComboBox* dateOrderBox = nullptr;
    QTableWidget* previewTable = nullptr;
    QLabel* doubtLabel = nullptr;
    // One box per column of the preview, "importRole0", "importRole1", …
    std::vector<QComboBox*> roleBoxes;
    // "读入", enabled while the choice settles the file.
    QPushButton* okButton = nullptr;

private:
    void showRows();
    void updateAcceptance();

    QByteArray m_bytes;
    prices::ReadChoice m_found;
};
