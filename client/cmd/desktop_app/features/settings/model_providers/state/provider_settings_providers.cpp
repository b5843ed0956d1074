#include "features/settings/model_providers/state/provider_settings_providers.h"

#include "features/model_providers/data/provider_list_providers.h"
#include "features/translation/state/selection/translation_directory_notifier.h"
#include "features/voice/state/voice_model_directory_notifier.h"

#include "core/state/ref.h"

#include <functional>

namespace tolvane {

namespace {

using VisitList = std::function<void(const ProviderBase&)>;
using SharedList = void (*)(const VisitList& visit);

// Every list the app builds from the configured providers, in the order they reload: a list left
// out keeps offering a provider that is gone (or misses a new one) until its own refresh. A family
// stands for each of its members made so far.
constexpr SharedList kSharedProviderLists[] = {
    [](const VisitList& visit) { visit(translationDirectoryProvider); },
    [](const VisitList& visit) { visit(voiceModelDirectoryProvider); },
    [](const VisitList& visit) { visit(aiProviderListProvider); },
    [](const VisitList& visit) { visit(llmProviderListProvider); },
    [](const VisitList& visit) { visit(embeddingProviderListProvider); },
    [](const VisitList& visit) { visit(vlmProviderListProvider); },
    [](const VisitList& visit) { aiProvidersByCapabilityProvider.forEachMember(visit); },
    [](const VisitList& visit) { unifiedModelListProvider.forEachMember(visit); },
    [](const VisitList& visit) { visit(allUnifiedModelsProvider); },
};

QCoro::Task<QList<ProviderPreset>> loadPresets(std::shared_ptr<ProviderGateway> gateway)
{
    try {
        co_return co_await gateway->listPresets();
    } catch (...) {
        reportProviderSettingsFailure(ProviderSettingsFailure::loadPresets, std::current_exception());
    }
    throw ProviderSettingsException(ProviderSettingsFailure::loadPresets);
}

} // namespace

void invalidateSharedProviderLists(Ref& ref)
{
    const VisitList invalidate = [&ref](const ProviderBase& list) { ref.invalidate(list); };
    for (const SharedList list : kSharedProviderLists)
        list(invalidate);
}

const NotifierProvider<ProviderSettingsNotifier> providerSettingsProvider{"providerSettingsProvider",
    [](Ref& ref) {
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
