#include "core/file/utils/unicode_text.h"

#include <QStringDecoder>
#include <QtEndian>

namespace tolvane {

namespace {

enum class WideForm { utf16le, utf16be, utf32le, utf32be };

bool startsWith(const QByteArray& bytes, std::initializer_list<unsigned char> mark)
{
    if (bytes.size() < qsizetype(mark.size())) {
        return false;
    }
    qsizetype i = 0;
    for (const unsigned char byte : mark) {
        if (static_cast<unsigned char>(bytes[i++]) != byte) {
            return false;
        }
    }
    return true;
}

char32_t unitAt(const uchar* at, WideForm form)
{
    switch (form) {
    case WideForm::utf16le: return qFromLittleEndian<quint16>(at);
    case WideForm::utf16be: return qFromBigEndian<quint16>(at);
    case WideForm::utf32le: return qFromLittleEndian<quint32>(at);
    case WideForm::utf32be: return qFromBigEndian<quint32>(at);
    }
    return 0;
}

// The text after a mark of `markSize` bytes, every unit checked: whole units only, surrogates in
// pairs (UTF-16) or not at all (UTF-32), nothing past U+10FFFF.
std::optional<QString> decodeWide(const QByteArray& bytes, qsizetype markSize, WideForm form)
{
    const bool wide32 = form == WideForm::utf32le || form == WideForm::utf32be;
    const qsizetype unit = wide32 ? 4 : 2;
    const qsizetype size = bytes.size() - markSize;
    if (size % unit != 0) {
        return std::nullopt;  // cut off inside a character
    }
    const auto* at = reinterpret_cast<const uchar*>(bytes.constData()) + markSize;
    const uchar* const end = at + size;
    QString text;
    text.reserve(size / unit);
    while (at < end) {
        const char32_t code = unitAt(at, form);
        at += unit;
        if (!wide32 && QChar::isHighSurrogate(code)) {
            if (at == end || !QChar::isLowSurrogate(unitAt(at, form))) {
                return std::nullopt;
            }
            text.append(QChar(char16_t(code)));
            text.append(QChar(char16_t(unitAt(at, form))));
            at += unit;
        } else if (QChar::isSurrogate(code) || code > QChar::LastValidCodePoint) {
            return std::nullopt;
        } else if (QChar::requiresSurrogates(code)) {
            text.append(QChar(QChar::highSurrogate(code)));
            text.append(QChar(QChar::lowSurrogate(code)));
        } else {
            text.append(QChar(char16_t(code)));
        }
    }
    return text;
}

}  // namespace

std::optional<QString> decodeUnicodeText(const QByteArray& bytes)
{
    // "FF FE 00 00" opens UTF-32 LE, and also UTF-16 LE whose first character is U+0000. A text
    // does not start with a NUL, and UTF-16 read as UTF-32 almost never gives valid code points,
    // so those bytes are read as UTF-32 LE and refused when they are not valid as that.
    if (startsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) {
        return decodeWide(bytes, 4, WideForm::utf32le);
    }
    if (startsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) {
        return decodeWide(bytes, 4, WideForm::utf32be);
    }
    if (startsWith(bytes, {0xFF, 0xFE})) {
        return decodeWide(bytes, 2, WideForm::utf16le);
    }
    if (startsWith(bytes, {0xFE, 0xFF})) {
        return decodeWide(bytes, 2, WideForm::utf16be);
    }
    // Without ConvertInitialBom the decoder drops a UTF-8 mark at the start.
    QStringDecoder decoder(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace tolvane
