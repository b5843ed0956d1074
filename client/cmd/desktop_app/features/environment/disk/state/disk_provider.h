#pragma once

// The disk page's state holder, process-wide: it fetches on first use, again on every change
// of the node-agent connection state and on refresh(); a failure is a record with its error line.
//
//   DiskEnvNotifier& holder = container.read(diskEnvProvider);
//   holder.state();   // AsyncValue<DiskInfo>
//   holder.refresh();

#include "features/environment/disk/data/services/disk_grpc_service.h"
#include "features/environment/disk/domain/models/disk_info.h"
#include "features/environment/state/environment_notifier.h"

#include "core/state/provider.h"

namespace tolvane {

class DiskEnvNotifier : public EnvironmentNotifier<DiskInfo> {
public:
    using EnvironmentNotifier::EnvironmentNotifier;
};

// The service the holder asks; tests put one over the fake node agent in its place.
extern const Provider<const DiskGrpcService*> diskGrpcServiceProvider;
extern const NotifierProvider<DiskEnvNotifier> diskEnvProvider;

DiskInfo mapDiskResponse(const brivanta::facade::environment::DiskEnvironmentResponse& response);

} // namespace tolvane
