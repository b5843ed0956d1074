#pragma once

// The gpu page's state holder, process-wide: it fetches on first use, again on every change
// of the node-agent connection state and on refresh(); a failure is a record with its error line.
//
//   GpuEnvironmentNotifier& holder = container.read(gpuEnvironmentProvider);
//   holder.state();   // AsyncValue<GpuEnvironment>
//   holder.refresh();

#include "features/environment/gpu/data/services/gpu_grpc_service.h"
#include "features/environment/gpu/domain/models/gpu_environment.h"
#include "features/environment/state/environment_notifier.h"

#include "core/state/provider.h"

namespace tolvane {

class GpuEnvironmentNotifier : public EnvironmentNotifier<GpuEnvironment> {
public:
    using EnvironmentNotifier::EnvironmentNotifier;
};

// The service the holder asks; tests put one over the fake node agent in its place.
extern const Provider<const GpuGrpcService*> gpuGrpcServiceProvider;
extern const NotifierProvider<GpuEnvironmentNotifier> gpuEnvironmentProvider;

GpuEnvironment mapGpuResponse(const brivanta::facade::environment::GpuEnvironmentResponse& response);

} // namespace tolvane
