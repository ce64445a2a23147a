#pragma once

#include <QString>
#include <optional>

#include "core/prices/PriceBars.h"

namespace prices {

// The choices the user made for bar files the reader could not settle, kept in
// a file of the program's own ("行情导入.txt" beside the settings), one line per
// bar file: the choice, a tab, the bar file's absolute path. The bar files
// themselves are never written.
QString importChoicesPath();

// The choice remembered for a bar file, if any. A store that is missing or
// cannot be read remembers nothing.
std::optional<ReadChoice> rememberedChoice(const QString& store, const QString& barFile);

// Remembers a choice for a bar file, replacing an earlier one; false with the
// reason when the store cannot be written.
bool rememberChoice(const QString& store, const QString& barFile, const ReadChoice& choice,
                    QString* reason);

}  // namespace prices
