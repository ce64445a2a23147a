#include "common/ErrorBox.h"

#include <QMessageBox>

namespace {

const QString kTitle = QStringLiteral("玄枢策");

int showModal(QWidget* parent, QMessageBox::Icon icon, const QString& text,
              QMessageBox::StandardButtons buttons = QMessageBox::Ok,
              QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
    QMessageBox box(icon, kTitle, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    return box.exec();
}

}  // namespace

void showMessage(QWidget* parent, const QString& text) {
    showModal(parent, QMessageBox::NoIcon, text);
}

void showErrorBox(QWidget* parent, const QString& text) {
    showModal(parent, QMessageBox::Critical, text);
}

bool askYesNo(QWidget* parent, const QString& question) {
    return showModal(parent, QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No,
                     QMessageBox::No) == QMessageBox::Yes;
}
