/*
 * Defines the two providers of the access rules. The list provider takes its repository from the
 * other one and builds a notifier that fetches through it.
 */
#include "features/lan_share/state/access_control_providers.h"

#include "core/state/ref.h"

namespace tolvane {

const Provider<const PeerAccessControlRepository*> peerAccessControlRepositoryProvider{
    "peerAccessControlRepositoryProvider",
    [](Ref&) -> const PeerAccessControlRepository* { return &LanPeerAccessControlService::instance(); }};

const NotifierProvider<ReloadableValueNotifier<QList<PeerAccessControlRecord>>> peerAccessControlListProvider{
    "peerAccessControlListProvider",
    [](Ref& ref) {
        // The loader keeps this bare pointer for later fetches, so the repository must outlive the
        // notifier.
        const PeerAccessControlRepository* repository = ref.read(peerAccessControlRepositoryProvider);
        return std::make_unique<ReloadableValueNotifier<QList<PeerAccessControlRecord>>>(
            [repository] { return repository->list(); });
    },
    {&peerAccessControlRepositoryProvider}};

} // namespace tolvane
