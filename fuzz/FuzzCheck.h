#pragma once

#include <QString>
#include <cstdio>
#include <cstdlib>

// A broken property is a crash to libFuzzer: it keeps the input and stops.
#define FUZZ_CHECK(condition, what)                                                            \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "FUZZ_CHECK failed at %s:%d: %s\n  %s\n", __FILE__, __LINE__, \
                         #condition, qPrintable(QString(what)));                               \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

// The code units of a text, for the message of a failed check.
inline QString codeUnits(const QString& text) {
    QString out;
    for (const QChar c : text) out += QString::number(c.unicode(), 16) + u' ';
    return out;
}
