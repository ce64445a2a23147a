#pragma once

#include <QString>
#include <stdexcept>

// The one error type of the workbench. Handlers never let it escape: the guard
// around every handler shows message() in the error box and ends the handler.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString& message() const { return m_message; }

private:
    QString m_message;
};
