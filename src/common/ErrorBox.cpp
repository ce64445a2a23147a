#include "common/ErrorBox.h"

#include <QMessageBox>

namespace {

const QString kTitle = QStringLiteral("玄枢策");

void showModal(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, kTitle, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void showMessage(QWidget* parent, const QString& text) {
    showModal(parent, QMessageBox::NoIcon, text);
}

void showErrorBox(QWidget* parent, const QString& text) {
    showModal(parent, QMessageBox::Critical, text);
}
