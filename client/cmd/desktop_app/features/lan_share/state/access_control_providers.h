#pragma once

// The access rules of the LAN share: the repository (the process-wide service in the app) and
// the listed rules, fetched when first watched and again after invalidation.
//
//   const PeerAccessControlRepository* rules = ref.read(peerAccessControlRepositoryProvider);
//   scope.invalidate(peerAccessControlListProvider);   // fetch again

#include "features/lan_share/data/lan_peer_access_control_service.h"
#include "features/lan_share/state/reloadable_value_notifier.h"

#include "core/state/provider.h"

namespace tolvane {

extern const Provider<const PeerAccessControlRepository*> peerAccessControlRepositoryProvider;
extern const NotifierProvider<ReloadableValueNotifier<QList<PeerAccessControlRecord>>> peerAccessControlListProvider;

} // namespace tolvane
