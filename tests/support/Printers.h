/*
 * PrintTo overloads in the global namespace, where these types live, so that GoogleTest finds them
 * by argument type.
 */
#pragma once

// Lets GoogleTest print Qt strings readably in failure messages.

#include <QString>
#include <QStringList>
#include <ostream>

#include "core/figures/BoardCell.h"
#include "core/files/TextFile.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}

// The colour is printed in hex; std::dec then resets the stream, or later numbers in the same
// message would come out in hex too.
inline void PrintTo(const BoardCell& cell, std::ostream* out) {
    *out << cell.name.toStdString() << " at (" << cell.corner.x() << ", " << cell.corner.y()
         << ") colour " << std::hex << cell.colour << std::dec;
}

inline void PrintTo(const TextLine& line, std::ostream* out) {
    *out << '"' << line.text.toStdString() << '"';
    // Bytes FF 41 are appended as "damaged 0xff41".
    if (line.isDamaged()) *out << " damaged 0x" << line.damaged.toHex().toStdString();
}
