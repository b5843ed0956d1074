/*
 * Encodes the text and saves it through QSaveFile, turning a failed step into a thrown error.
 */
#include "features/chat/controller/text_file_writer.h"

#include "core/file/utils/file_access_error.h"

#include <QSaveFile>

namespace tolvane {

void writeTextFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    // commit() puts the new file in place, so a short write must end the chain before it.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw fileAccessError(file, path, FileAccess::write);
}

} // namespace tolvane
