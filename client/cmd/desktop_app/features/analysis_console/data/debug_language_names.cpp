#include "features/analysis_console/data/debug_language_names.h"

#include <QHash>

namespace tolvane {

QString getLanguageDisplayName(const QString& code)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("zh"), QStringLiteral("🇨🇳 中文")},
        {QStringLiteral("en"), QStringLiteral("🇺🇸 英文")},
        {QStringLiteral("ja"), QStringLiteral("🇯🇵 日文")},
        {QStringLiteral("de"), QStringLiteral("🇩🇪 德文")},
        {QStringLiteral("fr"), QStringLiteral("🇫🇷 法文")},
        {QStringLiteral("es"), QStringLiteral("🇪🇸 西班牙文")},
        {QStringLiteral("ko"), QStringLiteral("🇰🇷 韩文")},
        {QStringLiteral("ru"), QStringLiteral("🇷🇺 俄文")},
        {QStringLiteral("pt"), QStringLiteral("🇵🇹 葡萄牙文")},
        {QStringLiteral("it"), QStringLiteral("🇮🇹 意大利文")},
    };
    return names.value(code, code);
}

QString resolveLanguageNameFromSupportedLanguages(const QString& code, const QList<SupportedLanguage>& languages)
{
    if (code.isEmpty())
        return {};
    for (const SupportedLanguage& language : languages) {
        if (language.code == code)
            return language.name;
    }
    return getLanguageDisplayName(code);
}

} // namespace tolvane
