#include "drawing/BitmapFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include "common/AppError.h"
#include "common/TextFile.h"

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
    // The picture is made in memory first, so a disk that fails part-way leaves
    // the old file, and says so (see writeFileAtomically).
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    // The bitmap carries no alpha: the figures are opaque.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB32)))
        failCreate(path, writer.errorString());
    QString reason;
    if (!writeFileAtomically(path, bytes, &reason)) failCreate(path, reason);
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
