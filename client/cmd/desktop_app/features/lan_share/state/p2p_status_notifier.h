#pragma once

// The live P2P status: each snapshot replaces the whole status; the stream's end
// ("P2P状态连接已断开") or failure leads to a reconnect after 5, 10, 20, 40, 60 s, reset by any
// status. Without a routing scope it holds the default status and opens nothing.
//
//   const AsyncValue<P2PStatus>& status = ref.watch(p2pStatusProvider);

#include "features/lan_share/domain/p2p_status.h"
#include "features/lan_share/state/snapshot_stream_notifier.h"

namespace tolvane {

class P2PStatusNotifier final : public SnapshotStreamNotifier<P2PStatus, P2PStatus> {
public:
    P2PStatusNotifier(std::optional<CapabilityRoutingScope> scope, LanStreamOpener<P2PStatus> open);
};

} // namespace tolvane
