/*
 * Makes a monitoring client for a worker type on top of the channel the plug-in channel manager
 * holds for it, and answers null when there is none.
 */
#include "features/plugins/presentation/hardware/hardware_monitoring_client_provider.h"

#include "core/connection/plugin/plugin_channel_manager.h"
#include "core/workspace/capability_routing_scope_provider.h"
#include "core/workspace/plugin_scope_binding.h"

namespace tolvane {

const ProviderFamily<std::shared_ptr<const HardwareMonitoringServiceClient>, brivanta::client::common::WorkerType>
    hardwareMonitoringClientProvider{"hardwareMonitoringClientProvider",
        [](Ref& ref, const brivanta::client::common::WorkerType& type) -> std::shared_ptr<const HardwareMonitoringServiceClient> {
            std::shared_ptr<GrpcChannel> channel = PluginChannelManager::instance().channelFor(type);
            // Without a channel no client is made, so callers have to check for null.
            if (!channel) {
                return nullptr;
            }
            return std::make_shared<HardwareMonitoringServiceClient>(localPluginScopedCalls(ref, std::move(channel), type));
        },
        {&capabilityRoutingScopeProvider}};

} // namespace tolvane
