/*
 * Writes a table under the program folder in force at the call, turning a failure into an
 * exception.
 */
#include "core/files/TableFile.h"

#include "core/base/AppError.h"
#include "core/files/ProgramFolder.h"
#include "core/files/TextFile.h"

void writeTableFile(const QString& fileName, const QString& text) {
    const QString path = programFilePath(fileName);
    QString reason;
    // One arg call keeps a "%2" in the path literal.
    if (!writeFileAtomically(path, text.toUtf8(), &reason))
        throw AppError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
}
