#pragma once

#include <QImage>
#include <QString>

#include "core/files/TextFile.h"

namespace drawing {

// Writes `image` to `path` as a Windows bitmap, replacing the file whole or not
// at all. Failure throws AppError: Cannot create file "<path>". <reason>
void saveBitmapFile(const QImage& image, const QString& path, DiskFlush flush = DiskFlush::Flush);

// Reads a bitmap file as an opaque image (Format_RGB32, ready for XOR strokes).
// Failure throws AppError: Cannot open file "<path>". <reason>
QImage loadBitmapFile(const QString& path);

}  // namespace drawing
