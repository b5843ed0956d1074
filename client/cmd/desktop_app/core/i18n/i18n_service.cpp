#include "core/i18n/i18n_service.h"

#include "core/i18n/translation_asset.h"

namespace tolvane {

I18nService::I18nService(QHash<QString, QString> translations, Language language)
    : translations_(std::move(translations)), language_(language)
{
}

QStringList I18nService::resolutionChain(Language language)
{
    const QList<Language> chain = AppLanguage::fallbackChain(language);
    QStringList tags;
    for (auto it = chain.crbegin(); it != chain.crend(); ++it) {
        const QString tag = AppLanguage::resourceTag(*it);
        if (!tags.contains(tag)) {
            tags.append(tag);
        }
    }
    return tags;
}

QCoro::Task<std::shared_ptr<const I18nService>> I18nService::load(Language language,
                                                                  QString assetRoot)
{
    // The packaged files are small and read from memory; reading them in turn keeps the merge
    // order (sorted path order within a tag, tags in chain order) without extra bookkeeping.
    const QStringList assets = listTranslationAssets(assetRoot);
    QHash<QString, QString> merged;
    for (const QString& tag : resolutionChain(language)) {
        for (const QString& path : translationAssetsOfTag(assets, tag)) {
            if (auto table = loadTranslationAsset(assetRoot, path)) {
                merged.insert(*table);
            }
        }
    }
    co_return std::make_shared<const I18nService>(std::move(merged), language);
}

QString I18nService::tr(const QString& key, const TrArgs& args,
                        const std::optional<QString>& fallback) const
{
    const auto found = translations_.constFind(key);
    const QString value = found != translations_.constEnd() ? *found : fallback.value_or(key);
    return replaceArgs(value, args);
}

QString I18nService::trCategory(const QString& category) const
{
    return tr(QStringLiteral("file.category.") + category, {}, category);
}

QString I18nService::translate(const QString& key, const TrArgs& args,
                               const std::optional<QString>& fallback) const
{
    return tr(key, args, fallback);
}

}  // namespace tolvane
