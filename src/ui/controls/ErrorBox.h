#pragma once

#include <QString>
#include <exception>

#include "core/base/AppError.h"

class QWidget;

// The error box: what a failed handler reports, a conversion message or a file
// that cannot be written. The pages' own messages ("请输入正确的价格" and the
// like) use the same box, so every refusal looks alike: one title, one icon,
// one button, centred over the window of `parent`.
void showErrorBox(QWidget* parent, const QString& text);
inline void showMessage(QWidget* parent, const QString& text) {
    showErrorBox(parent, text);
}

// A report that is no refusal (what a file held): the same box with the
// information icon.
void showInformation(QWidget* parent, const QString& text);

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
