/*
 * Maps language codes to display names through a table built on the first call.
 */
#include "features/voice_production/domain/models/tts_capabilities.h"

#include <QHash>

namespace tolvane::voice_production {

QString languageDisplayName(const QString& code)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("zh-CN"), QStringLiteral("中文")},
        {QStringLiteral("en-US"), QStringLiteral("English")},
        {QStringLiteral("ja-JP"), QStringLiteral("日本語")},
        {QStringLiteral("ko-KR"), QStringLiteral("한국어")},
        {QStringLiteral("de-DE"), QStringLiteral("Deutsch")},
        {QStringLiteral("fr-FR"), QStringLiteral("Français")},
        {QStringLiteral("ru-RU"), QStringLiteral("Русский")},
        {QStringLiteral("pt-PT"), QStringLiteral("Português")},
        {QStringLiteral("es-ES"), QStringLiteral("Español")},
        {QStringLiteral("it-IT"), QStringLiteral("Italiano")},
    };
    // The code is also the lookup's default, so "zh-CN" gives "中文" while "nl-NL" comes back
    // unchanged. The match is exact and case-sensitive: "zh-cn" is returned as it is.
    return names.value(code, code);
}

} // namespace tolvane::voice_production
