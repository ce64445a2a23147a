#include "core/files/BitmapFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include "core/base/AppError.h"
#include "core/files/TextFile.h"

namespace drawing {

namespace {

[[noreturn]] void failCreate(const QString& path, const QString& reason) {
    throw AppError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
}

[[noreturn]] void failOpen(const QString& path, const QString& reason) {
    throw AppError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
}

}  // namespace

void saveBitmapFile(const QImage& image, const QString& path, DiskFlush flush) {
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
    if (!writeFileAtomically(path, bytes, &reason, flush)) failCreate(path, reason);
}

QImage loadBitmapFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) failOpen(path, file.errorString());
    const QByteArray bytes = file.readAll();
    // The reader fills what a cut-short file lacks without a word, and the undo
    // would put that torn picture in place of the good one; the header's file
    // size tells.
    if (bytes.size() >= 6) {
        const auto byteAt = [&bytes](int i) { return quint32(quint8(bytes[i])); };
        const quint32 size = byteAt(2) | byteAt(3) << 8 | byteAt(4) << 16 | byteAt(5) << 24;
        if (bytes.startsWith("BM") && size > quint32(bytes.size()))
            failOpen(path, QStringLiteral("The file ends after %1 of its %2 bytes")
                               .arg(bytes.size())
                               .arg(size));
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    QImage image = reader.read();
    if (image.isNull()) failOpen(path, reader.errorString());
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace drawing
