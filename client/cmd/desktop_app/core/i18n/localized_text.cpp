#include "core/i18n/localized_text.h"

#include <algorithm>
#include <utility>

namespace tolvane {

QString resolveLocalizedText(const QList<brivanta::common::LocalizedText>& texts, Language language,
                             const QString& fallback)
{
    // Language to text in the order each language first appears; a later text of the same
    // language replaces the earlier one in place.
    QList<std::pair<Language, QString>> byLanguage;
    for (const auto& item : texts) {
        const QString text = QString::fromStdString(item.text());
        if (item.language() == brivanta::common::LANGUAGE_UNSPECIFIED || text.trimmed().isEmpty()) {
            continue;
        }
        auto existing = std::find_if(byLanguage.begin(), byLanguage.end(),
                                     [&](const auto& entry) { return entry.first == item.language(); });
        if (existing != byLanguage.end()) {
            existing->second = text;
        } else {
            byLanguage.append({item.language(), text});
        }
    }
    for (const Language candidate : AppLanguage::fallbackChain(language)) {
        for (const auto& [entryLanguage, text] : byLanguage) {
            if (entryLanguage == candidate) {
                return text;
            }
        }
    }
    return byLanguage.isEmpty() ? fallback : byLanguage.first().second;
}

}  // namespace tolvane
