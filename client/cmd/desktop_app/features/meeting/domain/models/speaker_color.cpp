#include "features/meeting/domain/models/speaker_color.h"

#include <cctype>

namespace tolvane {

std::optional<QColor> speakerColorFromText(const QString& text)
{
    QString digits = text;
    const qsizetype hash = digits.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        digits.remove(hash, 1);
    digits.prepend(QStringLiteral("FF"));
    // Only the low 32 bits count, so the last eight digits decide; every digit must be hexadecimal.
    for (const QChar c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7f)
            return std::nullopt;
    }
    const QString low = digits.right(8);
    bool ok = false;
    const unsigned argb = low.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return QColor::fromRgba(argb);
}

QColor speakerColorOrGrey(const QString& text)
{
    return speakerColorFromText(text).value_or(QColor::fromRgba(kSpeakerFallbackColor));
}

} // namespace tolvane
