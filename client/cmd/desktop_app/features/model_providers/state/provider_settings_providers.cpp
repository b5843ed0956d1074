/*
 * Builds the notifiers behind the provider settings, the default models and the preset list, all
 * over the same gateway provider, so replacing the gateway rebuilds them. The settings notifier
 * also receives a callback that drops the model and provider lists other features read.
 */
#include "features/model_providers/state/provider_settings_providers.h"

#include "features/llm/model_config/provider_list_providers.h"
#include "features/translation/providers/selection/translation_directory_notifier.h"

#include "core/state/ref.h"

namespace tolvane {

namespace {

QCoro::Task<QList<ProviderPreset>> loadPresets(std::shared_ptr<ProviderGateway> gateway)
{
    try {
        co_return co_await gateway->listPresets();
    } catch (...) {
        reportProviderSettingsFailure(ProviderSettingsFailure::loadPresets, std::current_exception());
    }
    // Thrown outside the handler: the original error goes to the report alone, and the list's
    // holder sees just the typed settings failure.
    throw ProviderSettingsException(ProviderSettingsFailure::loadPresets);
}

} // namespace

void invalidateSharedProviderLists(Ref& ref)
{
    ref.invalidate(translationDirectoryProvider);
    ref.invalidate(aiProviderListProvider);
    ref.invalidate(llmProviderListProvider);
    ref.invalidate(embeddingProviderListProvider);
    ref.invalidate(vlmProviderListProvider);
    // A family has no single holder to invalidate, so its existing members are visited one by one.
    aiProvidersByCapabilityProvider.forEachMember([&ref](const ProviderBase& member) { ref.invalidate(member); });
    unifiedModelListProvider.forEachMember([&ref](const ProviderBase& member) { ref.invalidate(member); });
    ref.invalidate(allUnifiedModelsProvider);
}

const NotifierProvider<ProviderSettingsNotifier> providerSettingsProvider{"providerSettingsProvider",
    [](Ref& ref) {
        // The callback outlives this builder call, so it captures a copy of the handle instead of
        // the reference.
        Ref kept = ref;
        return std::make_unique<ProviderSettingsNotifier>(ref.watch(providerGatewayProvider),
            [kept]() mutable { invalidateSharedProviderLists(kept); });
    },
    {&providerGatewayProvider}};

const NotifierProvider<DefaultModelsNotifier> defaultModelsProvider{"defaultModelsProvider",
    [](Ref& ref) { return std::make_unique<DefaultModelsNotifier>(ref.watch(providerGatewayProvider)); },
    {&providerGatewayProvider}};

const NotifierProvider<PresetListNotifier> presetListProvider{"presetListProvider",
    [](Ref& ref) { return std::make_unique<PresetListNotifier>(loadPresets(ref.watch(providerGatewayProvider))); },
    {&providerGatewayProvider}};

} // namespace tolvane
