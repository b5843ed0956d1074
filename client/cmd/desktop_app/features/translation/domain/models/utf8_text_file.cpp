#include "features/translation/domain/models/utf8_text_file.h"

#include "core/file/utils/bounded_file_read.h"

#include <QStringDecoder>

namespace tolvane {

QString readUtf8TextFile(const QString& path, qint64 maxBytes)
{
    const QByteArray bytes = readFileBounded(path, maxBytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        throw InvalidTextEncodingError();
    }
    return text;
}

} // namespace tolvane
