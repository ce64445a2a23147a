#include "common/ErrorBox.h"

#include <QMessageBox>

void showErrorBox(QWidget* parent, const QString& text) {
    // With a parent the box opens centred over the parent's window, also
    // while that window is not shown yet (start-up), at the place it will open.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("玄枢策"), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
