/*
 * Merges the packaged tables of one language into a single hash and answers lookups from it.
 */
#include "testing/themed_placement/packaged_translations.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/translation_asset.h"

namespace tolvane::test {

PackagedTranslations::PackagedTranslations(const QString& language)
{
    const QStringList assets = listTranslationAssets(I18nService::kDefaultAssetRoot);
    for (const QString& path : translationAssetsOfTag(assets, language))
        if (const auto table = loadTranslationAsset(I18nService::kDefaultAssetRoot, path))
            texts_.insert(*table);
}

QString PackagedTranslations::translate(const QString& key, const TrArgs& args,
    const std::optional<QString>& fallback) const
{
    return replaceArgs(texts_.value(key, fallback.value_or(key)), args);
}

} // namespace tolvane::test
