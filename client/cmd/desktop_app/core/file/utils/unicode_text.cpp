#include "core/file/utils/unicode_text.h"

#include <QStringDecoder>

namespace tolvane {

std::optional<QString> decodeUnicodeText(const QByteArray& bytes)
{
    const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    // Without ConvertInitialBom the decoder drops the mark it was chosen by.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace tolvane
