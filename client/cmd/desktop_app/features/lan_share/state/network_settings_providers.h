#pragma once

// The network settings' providers: the LAN configuration service and its loader, the one LAN
// configuration with the scope sync that reloads it, and the share-path service. Tests put
// services on their own channel, or a loader of their own, in place of the process-wide ones.
//
//   LanShareNotifier& lan = ref.read(lanShareConfigProvider);     // rebuilt on sign-in or space change
//   const LanSharePathService* paths = ref.read(lanSharePathServiceProvider);

#include "features/lan_share/data/lan_global_config_grpc_service.h"
#include "features/lan_share/data/lan_share_path_service.h"
#include "features/lan_share/state/lan_share_notifier.h"
#include "features/lan_share/state/lan_share_scope_sync.h"

#include "core/state/provider.h"

#include <functional>
#include <memory>

namespace tolvane {

using LanShareConfigLoader = std::function<QCoro::Task<LanGlobalConfig>()>;

extern const Provider<const LanGlobalConfigGrpcService*> lanGlobalConfigServiceProvider;
// getLANConfig of lanGlobalConfigServiceProvider's service.
extern const Provider<LanShareConfigLoader> lanShareConfigLoaderProvider;
extern const NotifierProvider<LanShareScopeEpochNotifier> lanShareScopeEpochProvider;
// Created by the first watch of lanShareConfigProvider; installs the sign-in and space listeners.
extern const Provider<std::shared_ptr<LanShareScopeSync>> lanShareScopeSyncProvider;
extern const NotifierProvider<LanShareNotifier> lanShareConfigProvider;
extern const Provider<const LanSharePathService*> lanSharePathServiceProvider;

} // namespace tolvane
