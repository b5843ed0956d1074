#pragma once

// The cpu page's state holder, process-wide: it fetches on first use, again on every change
// of the node-agent connection state and on refresh(); a failure is a record with its error line.
//
//   CpuEnvNotifier& holder = container.read(cpuEnvProvider);
//   holder.state();   // AsyncValue<CpuInfo>
//   holder.refresh();

#include "features/environment/cpu/data/services/cpu_grpc_service.h"
#include "features/environment/cpu/domain/models/cpu_info.h"
#include "features/environment/state/environment_notifier.h"

#include "core/state/provider.h"

namespace tolvane {

class CpuEnvNotifier : public EnvironmentNotifier<CpuInfo> {
public:
    using EnvironmentNotifier::EnvironmentNotifier;
};

// The service the holder asks; tests put one over the fake node agent in its place.
extern const Provider<const CpuGrpcService*> cpuGrpcServiceProvider;
extern const NotifierProvider<CpuEnvNotifier> cpuEnvProvider;

CpuInfo mapCpuResponse(const brivanta::facade::environment::CpuEnvironmentResponse& response);

} // namespace tolvane
