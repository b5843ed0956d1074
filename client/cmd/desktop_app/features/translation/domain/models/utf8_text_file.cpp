#include "features/translation/domain/models/utf8_text_file.h"

#include "core/file/file_system_error.h"

#include <QFile>
#include <QStringDecoder>

namespace tolvane {

QString readUtf8TextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FileSystemError(file.errorString(), path);
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw FileSystemError(file.errorString(), path);
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        throw InvalidTextEncodingError();
    }
    return text;
}

} // namespace tolvane
