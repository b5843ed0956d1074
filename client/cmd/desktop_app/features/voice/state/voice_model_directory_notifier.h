#pragma once

// The voice model directory of the routing scope in force, as an asynchronous value: the cloud
// targets and the LLM providers are asked at the same time, and the directory stands only when
// both answered for the scope it was built for. Built anew for every scope or provider gateway;
// refresh() asks again.
//
//   auto& directory = container.read(voiceModelDirectoryProvider);
//   if (const VoiceModelDirectory* loaded = directory.state().valueOrNull()) { ... }

#include "features/voice/domain/voice_model_directory.h"

#include "features/model_providers/data/provider_gateway.h"

#include "core/services/capability/grpc_routing_service.h"
#include "core/state/async_value_notifier.h"
#include "core/state/provider.h"

#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

class VoiceModelDirectoryNotifier : public AsyncValueNotifier<VoiceModelDirectory> {
    Q_OBJECT
public:
    VoiceModelDirectoryNotifier(std::optional<CapabilityRoutingScope> scope, std::shared_ptr<const RoutingService> routing,
        std::shared_ptr<ProviderGateway> providers, std::function<std::optional<CapabilityRoutingScope>()> currentScope);
    ~VoiceModelDirectoryNotifier() override;

    void refresh();
    // Cancels the outstanding listing; nothing is published afterwards.
    void dispose();

private:
    QCoro::Task<VoiceModelDirectory> loadFor(CapabilityRoutingScope scope);

    std::optional<CapabilityRoutingScope> scope_;
    std::shared_ptr<const RoutingService> routing_;
    std::shared_ptr<ProviderGateway> providers_;
    std::function<std::optional<CapabilityRoutingScope>()> currentScope_;
    std::function<void()> cancelActive_;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const NotifierProvider<VoiceModelDirectoryNotifier> voiceModelDirectoryProvider;

} // namespace tolvane
