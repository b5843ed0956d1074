#pragma once

// The memory page's state holder, process-wide: it fetches on first use, again on every change
// of the node-agent connection state and on refresh(); a failure is a record with its error line.
//
//   MemoryEnvNotifier& holder = container.read(memoryEnvProvider);
//   holder.state();   // AsyncValue<MemoryInfo>
//   holder.refresh();

#include "features/environment/memory/data/services/memory_grpc_service.h"
#include "features/environment/memory/domain/models/memory_info.h"
#include "features/environment/state/environment_notifier.h"

#include "core/state/provider.h"

namespace tolvane {

class MemoryEnvNotifier : public EnvironmentNotifier<MemoryInfo> {
public:
    using EnvironmentNotifier::EnvironmentNotifier;
};

// The service the holder asks; tests put one over the fake node agent in its place.
extern const Provider<const MemoryGrpcService*> memoryGrpcServiceProvider;
extern const NotifierProvider<MemoryEnvNotifier> memoryEnvProvider;

MemoryInfo mapMemoryResponse(const brivanta::facade::environment::MemoryEnvironmentResponse& response);

} // namespace tolvane
