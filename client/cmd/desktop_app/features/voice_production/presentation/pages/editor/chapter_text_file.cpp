/*
 * Reads a chapter's text file within the size bound and turns its bytes into text, or throws.
 */
#include "features/voice_production/presentation/pages/editor/chapter_text_file.h"

#include "core/file/utils/bounded_file_read.h"
#include "core/utils/app_errors.h"

#include <QStringDecoder>

namespace tolvane::voice_production {

QString readChapterTextFile(const QString& path)
{
    const QByteArray bytes = readFileBounded(path, kChapterTextFileBytesLimit);
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Must be a QString, not auto: decode() returns a lazy object, and hasError() means something
    // only after the conversion has run.
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        throw FormatError(QStringLiteral("the chapter text file is not UTF-8 text"));
    }
    return text;
}

} // namespace tolvane::voice_production
