/*
 * Ties the LAN console's providers to the process-wide gRPC services and builds the LAN notifier
 * on whatever configuration service its provider yields.
 */
#include "features/network_settings/state/network_settings_providers.h"

#include "features/network_settings/data/lan_share_path_grpc_service.h"

#include "core/state/ref.h"

namespace tolvane {

const Provider<const LanGlobalConfigGrpcService*> lanGlobalConfigServiceProvider{"lanGlobalConfigServiceProvider",
    [](Ref&) -> const LanGlobalConfigGrpcService* { return &LanGlobalConfigGrpcService::instance(); }};

// The service is read through its provider, which is also listed as a dependency, instead of being
// fetched from instance() directly.
const NotifierProvider<LanShareNotifier> lanShareConfigProvider{"lanShareConfigProvider",
    [](Ref& ref) { return std::make_unique<LanShareNotifier>(ref.read(lanGlobalConfigServiceProvider)); },
    {&lanGlobalConfigServiceProvider}};

const Provider<const LanSharePathService*> lanSharePathServiceProvider{"lanSharePathServiceProvider",
    [](Ref&) -> const LanSharePathService* { return &LanSharePathGrpcService::instance(); }};

} // namespace tolvane
