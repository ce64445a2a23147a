#include "ui/controls/ErrorBox.h"

#include <QMessageBox>

namespace {

// With a parent the box opens centred over the parent's window, also while that
// window is not shown yet (start-up), at the place it will open.
int showModal(QWidget* parent, QMessageBox::Icon icon, const QString& text,
              QMessageBox::StandardButtons buttons = QMessageBox::Ok,
              QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
    QMessageBox box(icon, QStringLiteral("玄枢策"), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return box.exec();
}

}  // namespace

void showErrorBox(QWidget* parent, const QString& text) {
    showModal(parent, QMessageBox::Warning, text);
}

void showInformation(QWidget* parent, const QString& text) {
    showModal(parent, QMessageBox::Information, text);
}

bool askYesNo(QWidget* parent, const QString& question) {
    return showModal(parent, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No,
                     QMessageBox::No) == QMessageBox::Yes;
}
