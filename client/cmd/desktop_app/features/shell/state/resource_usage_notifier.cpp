#include "features/shell/state/resource_usage_notifier.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/connection/system_info/system_info_grpc_service.h"
#include "core/state/ref.h"

#include <QPointer>

#include <stdexcept>

namespace tolvane {

namespace {

class ResourceUsageEnded : public std::runtime_error {
public:
    ResourceUsageEnded() : std::runtime_error("resource usage stream ended") {}
};

std::shared_ptr<void> startFromNodeAgent(std::function<void(const SystemStatsSample&)> onSample,
                                         std::function<void()> onFailed)
{
    auto watch = SystemInfoGrpcService::instance().watchResourceUsage(
        [onSample](const SystemInfo& info) {
            // The usage stream carries no plug-in counts.
            onSample({info.cpuPercent, info.memoryPercent, info.memoryUsed, info.processMemory, info.routineCount,
                      std::nullopt});
        },
        [onFailed](const grpc::Status&) { onFailed(); });
    return std::shared_ptr<void>(std::move(watch));
}

}  // namespace

ResourceUsageNotifier::ResourceUsageNotifier(const ResourceUsageStart& start)
{
    QPointer<ResourceUsageNotifier> self(this);
    stream_ = start(
        [self](const SystemStatsSample& sample) {
            if (self) {
                self->setState(AsyncValue<SystemStatsSample>::data(sample));
            }
        },
        [self] {
            if (self) {
                self->setState(self->state().toError(std::make_exception_ptr(ResourceUsageEnded())));
            }
        });
}

const Provider<ResourceUsageStart> resourceUsageStartProvider{
    "resourceUsageStartProvider", [](Ref&) -> ResourceUsageStart { return startFromNodeAgent; }};

const NotifierProvider<ResourceUsageNotifier> resourceUsageProvider{
    "resourceUsageProvider",
    [](Ref& ref) {
        // A stream ends with its connection: a new connection status opens it again (the old
        // one is cancelled with its holder), as the other sample streams do.
        ref.watch(connectionNotifierProvider, [](const NodeAgentConnectionState& state) { return state.status; });
        return std::make_unique<ResourceUsageNotifier>(ref.read(resourceUsageStartProvider));
    },
    {&resourceUsageStartProvider, &connectionNotifierProvider}};

}  // namespace tolvane
