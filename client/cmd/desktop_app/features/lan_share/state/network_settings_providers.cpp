#include "features/lan_share/state/network_settings_providers.h"

#include "features/lan_share/data/lan_share_path_grpc_service.h"

#include "core/router/route_sources.h"
#include "core/state/ref.h"
#include "core/workspace/active_space_providers.h"

namespace tolvane {

const Provider<const LanGlobalConfigGrpcService*> lanGlobalConfigServiceProvider{"lanGlobalConfigServiceProvider",
    [](Ref&) -> const LanGlobalConfigGrpcService* { return &LanGlobalConfigGrpcService::instance(); }};

const Provider<LanShareConfigLoader> lanShareConfigLoaderProvider{"lanShareConfigLoaderProvider",
    [](Ref& ref) -> LanShareConfigLoader {
        const LanGlobalConfigGrpcService* service = ref.read(lanGlobalConfigServiceProvider);
        return [service] { return service->getLANConfig(); };
    },
    {&lanGlobalConfigServiceProvider}};

const NotifierProvider<LanShareScopeEpochNotifier> lanShareScopeEpochProvider{"lanShareScopeEpochProvider",
    [](Ref&) { return std::make_unique<LanShareScopeEpochNotifier>(); }};

const Provider<std::shared_ptr<LanShareScopeSync>> lanShareScopeSyncProvider{"lanShareScopeSyncProvider",
    [](Ref& ref) {
        LanShareScopeEpochNotifier& epoch = ref.read(lanShareScopeEpochProvider);
        auto sync = std::make_shared<LanShareScopeSync>([&epoch] { epoch.advance(); });
        // Peeked, not read: a dependency would rebuild everything at once instead of in one turn.
        auto signedIn = std::make_shared<bool>(ref.peek(isLoggedInProvider));
        auto spaceId = std::make_shared<QString>(ref.peek(activeSpaceIdProvider));
        ref.listen(isLoggedInProvider, [live = ref, signedIn, sync = sync.get()]() mutable {
            const bool now = live.peek(isLoggedInProvider);
            if (now != *signedIn) {
                *signedIn = now;
                sync->scheduleRefresh();
            }
        });
        ref.listen(activeSpaceIdProvider, [live = ref, spaceId, sync = sync.get()]() mutable {
            const QString now = live.peek(activeSpaceIdProvider);
            if (now != *spaceId) {
                *spaceId = now;
                sync->scheduleRefresh();
            }
        });
        ref.onDispose([sync] { sync->cancel(); });
        return sync;
    },
    {&lanShareScopeEpochProvider, &isLoggedInProvider, &activeSpaceIdProvider}};

const NotifierProvider<LanShareNotifier> lanShareConfigProvider{"lanShareConfigProvider",
    [](Ref& ref) {
        ref.read(lanShareScopeSyncProvider);
        ref.watch(lanShareScopeEpochProvider);
        LanShareNotifier::Dependencies deps;
        deps.load = ref.read(lanShareConfigLoaderProvider);
        deps.service = ref.read(lanGlobalConfigServiceProvider);
        deps.canUseLan = [live = ref]() mutable {
            return live.peek(isLoggedInProvider) && !live.peek(activeSpaceIdProvider).trimmed().isEmpty();
        };
        auto notifier = std::make_unique<LanShareNotifier>(std::move(deps));
        ref.onDispose([raw = notifier.get()] { raw->detach(); });
        return notifier;
    },
    {&lanShareScopeSyncProvider, &lanShareScopeEpochProvider, &lanShareConfigLoaderProvider,
        &lanGlobalConfigServiceProvider, &isLoggedInProvider, &activeSpaceIdProvider}};

const Provider<const LanSharePathService*> lanSharePathServiceProvider{"lanSharePathServiceProvider",
    [](Ref&) -> const LanSharePathService* { return &LanSharePathGrpcService::instance(); }};

} // namespace tolvane
