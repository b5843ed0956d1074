#pragma once

// The os page's state holder, process-wide: it fetches on first use, again on every change
// of the node-agent connection state and on refresh(); a failure is a record with its error line.
//
//   OsEnvNotifier& holder = container.read(osEnvProvider);
//   holder.state();   // AsyncValue<OsInfo>
//   holder.refresh();

#include "features/environment/os/data/services/os_grpc_service.h"
#include "features/environment/os/domain/models/os_info.h"
#include "features/environment/state/environment_notifier.h"

#include "core/state/provider.h"

namespace tolvane {

class OsEnvNotifier : public EnvironmentNotifier<OsInfo> {
public:
    using EnvironmentNotifier::EnvironmentNotifier;
};

// The service the holder asks; tests put one over the fake node agent in its place.
extern const Provider<const OsGrpcService*> osGrpcServiceProvider;
extern const NotifierProvider<OsEnvNotifier> osEnvProvider;

OsInfo mapOsResponse(const brivanta::facade::environment::OsEnvironmentResponse& response);

} // namespace tolvane
