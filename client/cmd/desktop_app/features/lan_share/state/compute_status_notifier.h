#pragma once

// The live compute status of LAN compute sharing. Every event must carry the complete status: one
// without it ("算力状态缺少完整快照") or the stream's end ("算力状态连接已断开") counts as a broken
// stream, and the holder reopens it after 5, 10, 20, 40, 60 s (reset by an accepted status).
//
//   const AsyncValue<ComputeStatus>& status = ref.watch(computeStatusProvider);

#include "features/lan_share/domain/compute_status.h"
#include "features/lan_share/state/snapshot_stream_notifier.h"

namespace tolvane {

class ComputeStatusNotifier final : public SnapshotStreamNotifier<ComputeStatusEvent, ComputeStatus> {
public:
    ComputeStatusNotifier(std::optional<CapabilityRoutingScope> scope, LanStreamOpener<ComputeStatusEvent> open);
};

} // namespace tolvane
