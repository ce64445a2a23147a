#pragma once

#include <QString>

// Writes a table file into the program folder, whole and atomically, in UTF-8
// (the tables are ASCII). Throws AppError when the file cannot be written.
void writeTableFile(const QString& fileName, const QString& text);
