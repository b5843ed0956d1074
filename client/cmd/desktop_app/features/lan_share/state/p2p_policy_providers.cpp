#include "features/lan_share/state/p2p_policy_providers.h"

#include "core/state/ref.h"

namespace tolvane {

const Provider<const P2PSpacePolicyGrpcService*> p2pSpacePolicyServiceProvider{"p2pSpacePolicyServiceProvider",
    [](Ref&) -> const P2PSpacePolicyGrpcService* { return &P2PSpacePolicyGrpcService::instance(); }};

const Provider<const SpacePolicyGrpcService*> spacePolicyServiceProvider{"spacePolicyServiceProvider",
    [](Ref&) -> const SpacePolicyGrpcService* { return &SpacePolicyGrpcService::instance(); }};

const Provider<const P2PEndpointGrpcService*> p2pEndpointServiceProvider{"p2pEndpointServiceProvider",
    [](Ref&) -> const P2PEndpointGrpcService* { return &P2PEndpointGrpcService::instance(); }};

const NotifierProviderFamily<ReloadableValueNotifier<P2PSpacePolicy>, QString> p2pSpacePolicyProvider{
    "p2pSpacePolicyProvider",
    [](Ref& ref, const QString& spaceId) {
        const P2PSpacePolicyGrpcService* service = ref.read(p2pSpacePolicyServiceProvider);
        return std::make_unique<ReloadableValueNotifier<P2PSpacePolicy>>(
            [service, spaceId] { return service->getPolicy(spaceId); });
    },
    {&p2pSpacePolicyServiceProvider}};

const NotifierProviderFamily<ReloadableValueNotifier<SpaceCapabilityPolicy>, QString> spacePolicyProvider{
    "spacePolicyProvider",
    [](Ref& ref, const QString& spaceId) {
        const SpacePolicyGrpcService* service = ref.read(spacePolicyServiceProvider);
        return std::make_unique<ReloadableValueNotifier<SpaceCapabilityPolicy>>(
            [service, spaceId] { return service->getPolicy(spaceId); });
    },
    {&spacePolicyServiceProvider}};

const NotifierProvider<ReloadableValueNotifier<QList<P2PEndpoint>>> p2pRelayEndpointsProvider{"p2pRelayEndpointsProvider",
    [](Ref& ref) {
        const P2PEndpointGrpcService* service = ref.read(p2pEndpointServiceProvider);
        return std::make_unique<ReloadableValueNotifier<QList<P2PEndpoint>>>([service] { return service->listEndpoints(); });
    },
    {&p2pEndpointServiceProvider}};

} // namespace tolvane
