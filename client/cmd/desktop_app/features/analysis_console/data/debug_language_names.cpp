/*
 * Finds the name to print for a language code, first in the list of supported languages and then
 * in a built-in table of ten. A code found in neither is returned unchanged, so a report still
 * shows what the worker detected.
 */
#include "features/analysis_console/data/debug_language_names.h"

#include "core/i18n/tr.h"

#include <QHash>

namespace tolvane {

QString getLanguageDisplayName(const QString& code)
{
    // Looked up on each call, so a language switch names the languages anew.
    static const QHash<QString, const char*> names{
        {QStringLiteral("zh"), "🇨🇳 中文"},
        {QStringLiteral("en"), "🇺🇸 英文"},
        {QStringLiteral("ja"), "🇯🇵 日文"},
        {QStringLiteral("de"), "🇩🇪 德文"},
        {QStringLiteral("fr"), "🇫🇷 法文"},
        {QStringLiteral("es"), "🇪🇸 西班牙文"},
        {QStringLiteral("ko"), "🇰🇷 韩文"},
        {QStringLiteral("ru"), "🇷🇺 俄文"},
        {QStringLiteral("pt"), "🇵🇹 葡萄牙文"},
        {QStringLiteral("it"), "🇮🇹 意大利文"},
    };
    // Only codes in the table go on to translation, so an unknown code never forms a translation
    // key; "zh" forms "analysis.debug.language_name.zh".
    const auto found = names.constFind(code);
    if (found == names.constEnd())
        return code;
    return tolvane::tr(QStringLiteral("analysis.debug.language_name.") + code, QString::fromUtf8(found.value()));
}

QString resolveLanguageNameFromSupportedLanguages(const QString& code, const QList<SupportedLanguage>& languages)
{
    // Tested before the search, so an entry with an empty code can't lend its name to a missing
    // language.
    if (code.isEmpty())
        return {};
    for (const SupportedLanguage& language : languages) {
        if (language.code == code)
            return language.name;
    }
    return getLanguageDisplayName(code);
}

} // namespace tolvane
