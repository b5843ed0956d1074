/*
 * Builds the notifier from the reranker and provider gateways, each read once instead of watched,
 * and declares both as dependencies; loading is left to the caller.
 */
#include "features/settings/reranker/state/reranker_settings_provider.h"

#include "features/model_providers/data/provider_list_providers.h"

#include "core/state/ref.h"

namespace tolvane {

const NotifierProvider<RerankerSettingsNotifier> rerankerSettingsProvider{"rerankerSettingsProvider",
    [](Ref& ref) {
        return std::make_unique<RerankerSettingsNotifier>(ref.read(rerankerFeatureGatewayProvider),
            ref.read(providerGatewayProvider));
    },
    {&rerankerFeatureGatewayProvider, &providerGatewayProvider}};

} // namespace tolvane
