#pragma once

#include <QString>
#include <exception>

#include "common/AppError.h"

class QWidget;

// The plain message box of the workbench ("请输入正确的价格" and the like).
void showMessage(QWidget* parent, const QString& text);

// The error box: what a failed handler reports.
void showErrorBox(QWidget* parent, const QString& text);

// A question with the buttons Yes and No, No the default; true for Yes.
bool askYesNo(QWidget* parent, const QString& question);

// Runs one handler body; an error ends it and is shown in the error box, and the
// program goes on. Returns whether the body ran to its end.
template <typename Body>
bool runGuarded(QWidget* parent, Body&& body) {
    try {
        body();
        return true;
    } catch (const AppError& error) {
        showErrorBox(parent, error.message());
    } catch (const std::exception& error) {
        showErrorBox(parent, QString::fromLocal8Bit(error.what()));
    }
    return false;
}
