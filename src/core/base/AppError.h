#pragma once

#include <QString>
#include <QStringView>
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

// The conversion error for a text that is no `what` ("integer value", "date"):
// "'<text>' is not a valid <what>". Of a long text only the first 32 characters
// are quoted, then "…": a stored value may be megabytes long, and the error box
// lays out every character it is given.
inline AppError conversionError(QStringView text, QStringView what) {
    constexpr qsizetype kQuoted = 32;
    // Never half a surrogate pair.
    const qsizetype cut =
        text.size() > kQuoted && text[kQuoted - 1].isHighSurrogate() ? kQuoted + 1 : kQuoted;
    const QString quoted =
        text.size() > cut ? text.left(cut).toString() + QChar(0x2026) : text.toString();
    // One arg call: a quoted "%2" must stay as typed.
    return AppError(QStringLiteral("'%1' is not a valid %2").arg(quoted, what));
}
