#include "drawing/BitmapFile.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include "common/AppError.h"

namespace drawing {

namespace {

[[noreturn]] void failCreate(const QString& path, const QString& reason) {
    throw AppError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
}

[[noreturn]] void failOpen(const QString& path, const QString& reason) {
    throw AppError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
}

}  // namespace

void saveBitmapFile(const QImage& image, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) failCreate(path, file.errorString());
    QImageWriter writer(&file, "bmp");
    // The bitmap carries no alpha: the figures are opaque.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) {
        file.cancelWriting();
        failCreate(path, writer.errorString());
    }
    if (!file.commit()) failCreate(path, file.errorString());
}

QImage loadBitmapFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) failOpen(path, file.errorString());
    QImageReader reader(&file, "bmp");
    QImage image = reader.read();
    if (image.isNull()) failOpen(path, reader.errorString());
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace drawing
