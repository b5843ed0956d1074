/*
 * Supplies the polled Instance tab with the translation worker's details. A refresh makes two
 * calls, for models and for languages, and snapshotFrom joins both replies into one snapshot. The
 * rows of counts come from snapshotOf in either case, so the empty snapshot and a filled one have
 * the same layout.
 */
#include "features/plugin_settings/translation/translation_instance_kind.h"

#include "features/plugin_settings/frame/two_call_refresh.h"

#include "core/i18n/tr.h"
#include "core/state/provider_container.h"

namespace tolvane {

namespace {

InstanceSnapshot snapshotOf(std::size_t models, std::size_t languages)
{
    // Both rows share this key and differ only in the fallback's counter word: with the fallbacks,
    // 3 models read "3 个" and 20 languages "20 种".
    const QString key = QStringLiteral("plugin_manager.count_items");
    return {{{tolvane::tr(QStringLiteral("plugin_manager.available_models"), QStringLiteral("可用模型")),
                 tolvane::tr(key, QStringLiteral("{count} 个"), {{QStringLiteral("count"), static_cast<qulonglong>(models)}})},
                {tolvane::tr(QStringLiteral("plugin_manager.supported_languages"), QStringLiteral("支持语言")),
                    tolvane::tr(key, QStringLiteral("{count} 种"), {{QStringLiteral("count"), static_cast<qulonglong>(languages)}})}},
        {}};
}

InstanceSnapshot snapshotFrom(const brivanta::client::plugins::translation::GetTranslationModelsResponse& models,
    const brivanta::client::plugins::translation::GetTranslationLanguagesResponse& languages)
{
    // The counts come from the list sizes in the replies, so the models row matches the number of
    // entries added below.
    InstanceSnapshot snapshot = snapshotOf(models.models_size(), languages.languages_size());
    for (const auto& model : models.models()) {
        // Each entry pairs the display name with a two-line text: the id first, then parameter
        // size and language count.
        snapshot.models.push_back({QString::fromStdString(model.definition().display_name()),
            tolvane::tr(QStringLiteral("plugin_settings.translation.instance_model"), QStringLiteral("{id}\n参数: {size} | 语言: {count} 种"),
                {{QStringLiteral("id"), QString::fromStdString(model.definition().model_id())},
                    {QStringLiteral("size"), QString::fromStdString(model.definition().parameter_size_label())},
                    {QStringLiteral("count"), model.supported_language_count()}})});
    }
    return snapshot;
}

} // namespace

PolledInstanceKind translationInstanceKind()
{
    return {QStringLiteral("TranslationInstance"), QStringLiteral("translate"),
        [](ProviderContainer& scope, QObject* owner) {
            // The client is read on each refresh, so a replaced client is used from the next one
            // on. The order of the two calls must match the parameters of snapshotFrom: models
            // first, languages second.
            return refreshFromTwoCalls(scope.read(translationClientProvider), owner, &TranslationServiceClient::getModels,
                &TranslationServiceClient::getSupportedLanguages, snapshotFrom);
        },
        [] { return snapshotOf(0, 0); }, &translationHardwareMonitoringClientProvider};
}

} // namespace tolvane
