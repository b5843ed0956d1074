/*
 * Turns the node agent's memory reply into the MemoryInfo record and defines the two providers
 * behind the page. The notifier's factory is given the service provider, the call to make, the
 * mapping and the texts for a failure.
 */
#include "features/environment/memory/state/memory_provider.h"

#include "features/environment/state/environment_notifier_factory.h"

namespace tolvane {

namespace env = brivanta::facade::environment;

MemoryInfo mapMemoryResponse(const env::MemoryEnvironmentResponse& response)
{
    MemoryInfo info;
    info.totalBytes = response.total_bytes();
    info.usedBytes = response.used_bytes();
    info.availableBytes = response.available_bytes();
    info.usagePercent = response.usage_percent();
    info.swapTotalBytes = response.swap_total_bytes();
    info.swapUsedBytes = response.swap_used_bytes();
    for (const env::MemorySlotInfo& slot : response.memory_slots()) {
        // The braces fill the record by position, so the order must match its fields: slot, size,
        // type, speed, manufacturer.
        info.memorySlots.append({QString::fromStdString(slot.slot()), slot.size_bytes(),
            QString::fromStdString(slot.memory_type()), slot.speed_mhz(), QString::fromStdString(slot.manufacturer())});
    }
    info.errorMessage = QString::fromStdString(response.error_message());
    return info;
}

const Provider<const MemoryGrpcService*> memoryGrpcServiceProvider{
    "memoryGrpcServiceProvider", [](Ref&) -> const MemoryGrpcService* { return &MemoryGrpcService::instance(); }};

// The list at the end names the providers this one depends on: the service and the connection
// state.
const NotifierProvider<MemoryEnvNotifier> memoryEnvProvider{"memoryEnvProvider",
    environmentNotifierFactory<MemoryEnvNotifier>(
        memoryGrpcServiceProvider, &MemoryGrpcService::getMemoryEnvironment, mapMemoryResponse,
        {QStringLiteral("MemProvider"), QStringLiteral("获取内存信息失败")}),
    {&memoryGrpcServiceProvider, &connectionNotifierProvider}};

} // namespace tolvane
