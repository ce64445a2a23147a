/*
 * Replaces a named file with text encoded as UTF-8, turning a failed atomic write into an AppError
 * with path and reason.
 */
#include "common/TableFile.h"

#include "common/AppError.h"
#include "common/ProgramFolder.h"
#include "common/TextFile.h"

void writeTableFile(const QString& fileName, const QString& text) {
    const QString path = programFilePath(fileName);
    QString reason;
    if (!writeFileAtomically(path, text.toUtf8(), &reason))
        throw AppError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
}
