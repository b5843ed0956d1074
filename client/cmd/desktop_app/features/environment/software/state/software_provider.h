#pragma once

// The software page's state holder, process-wide: it fetches on first use, again on every sign-in
// or sign-out and on refresh() (the install flow's completion among them). It does not follow the
// node-agent connection: after the node agent is back the user fetches again. Every failure is a
// SoftwareInfo with its state and text, never the error state.
//
//   SoftwareEnvNotifier& holder = container.read(softwareEnvProvider);
//   holder.refresh();

#include "features/environment/state/environment_notifier.h"
#include "features/environment/software/data/services/software_grpc_service.h"
#include "features/environment/software/domain/models/software_info.h"

#include "core/state/provider.h"

namespace tolvane {

class SoftwareEnvNotifier : public EnvironmentNotifier<SoftwareInfo> {
public:
    using EnvironmentNotifier::EnvironmentNotifier;
};

extern const Provider<const SoftwareGrpcService*> softwareGrpcServiceProvider;
extern const NotifierProvider<SoftwareEnvNotifier> softwareEnvProvider;

SoftwareInfo mapSoftwareResponse(const env::SoftwareEnvironmentResponse& response);
SoftwareItem mapSoftwareItem(const env::SoftwareInfo& message);

} // namespace tolvane
