#pragma once

// What the speech routing screen talks to: the policy gateway, the plug-in catalogue and the
// configured AI providers. The node agent's by default; tests override the provider.

#include "features/model_providers/data/provider_detail.h"
#include "features/speech/data/routing/speech_routing_gateway.h"

#include "core/state/provider.h"

#include <functional>
#include <memory>

namespace tolvane {

struct SpeechRoutingServices {
    std::shared_ptr<SpeechRoutingGateway> gateway;
    std::shared_ptr<SpeechPluginCatalog> plugins;
    std::function<QCoro::Task<QList<ProviderDetail>>()> listProviders;
};

extern const Provider<SpeechRoutingServices> speechRoutingServicesProvider;

} // namespace tolvane
