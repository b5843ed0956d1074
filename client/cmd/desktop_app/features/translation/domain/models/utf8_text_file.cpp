/*
 * Reads a file within a byte limit and decodes it, turning a failed decode into an exception.
 */
#include "features/translation/domain/models/utf8_text_file.h"

#include "core/file/utils/bounded_file_read.h"
#include "core/file/utils/unicode_text.h"


namespace tolvane {

QString readUtf8TextFile(const QString& path, qint64 maxBytes)
{
    std::optional<QString> text = decodeUnicodeText(readFileBounded(path, maxBytes));
    if (!text) {
        throw InvalidTextEncodingError();
    }
    // Moves the string out of the optional instead of copying it.
    return *std::move(text);
}

} // namespace tolvane
