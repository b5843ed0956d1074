/*
 * Checks length, padding and alphabet by hand before Qt decodes, so that input a lenient decoder
 * would take is turned away. Empty text passes and gives empty bytes, not nothing.
 */
#include "runner/channels/strict_base64.h"

namespace tolvane {
namespace {

bool isAlphabet(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')
        || u == u'+' || u == u'/';
}

}  // namespace

std::optional<QByteArray> decodeStrictBase64(const QString& text)
{
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    qsizetype padding = 0;
    // At most two are counted: in "A===" the third "=" stays in the checked part and fails the
    // alphabet test.
    while (padding < 2 && padding < text.size() && text.at(text.size() - 1 - padding) == u'=') {
        ++padding;
    }
    for (qsizetype i = 0; i < text.size() - padding; ++i) {
        if (!isAlphabet(text.at(i))) {
            return std::nullopt;
        }
    }
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return *decoded;
}

}  // namespace tolvane
