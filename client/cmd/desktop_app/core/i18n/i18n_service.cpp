#include "core/i18n/i18n_service.h"

#include "core/i18n/translation_asset.h"

namespace tolvane {

I18nService::I18nService(const QHash<QString, QString>& translations, Language language)
    : translations_(translations), language_(language)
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
    // Later tags override earlier ones, and within a tag a later path (in sorted order) overrides
    // an earlier one. The files are read from the winner down and only a key's first text is kept:
    // the texts a later layer would replace (most of them, the lower layers being complete
    // languages) are never held, and what start-up frees stays in the heap as holes.
    const QStringList assets = listTranslationAssets(assetRoot);
    const QStringList chain = resolutionChain(language);
    QHash<QString, QString> merged;
    for (auto tag = chain.crbegin(); tag != chain.crend(); ++tag) {
        const QStringList paths = translationAssetsOfTag(assets, *tag);
        for (auto path = paths.crbegin(); path != paths.crend(); ++path) {
            if (const auto table = loadTranslationAsset(assetRoot, *path)) {
                for (auto text = table->constBegin(); text != table->constEnd(); ++text) {
                    if (!merged.contains(text.key())) {
                        merged.insert(text.key(), text.value());
                    }
                }
            }
        }
    }
    co_return std::make_shared<const I18nService>(std::move(merged), language);
}

QString I18nService::tr(const QString& key, const TrArgs& args,
                        const std::optional<QString>& fallback) const
{
    const std::optional<QString> found = translations_.find(key);
    const QString value = found ? *found : fallback.value_or(key);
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
