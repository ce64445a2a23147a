#pragma once

#include <QStringList>

// Removes the temporary files of writes an earlier run's crash kept from their
// rename, by their pattern, in the working folder and the program folder (both
// this window's by their locks). `marketFiles` are the names of the market
// lists and their set files.
void removeLeftoversOfWrites(const QStringList& marketFiles);
