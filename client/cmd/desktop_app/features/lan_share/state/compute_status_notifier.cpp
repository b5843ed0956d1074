/*
 * Configures the shared snapshot stream notifier for compute status: how to take the status from
 * an event, the initial value and the three failure messages.
 */
#include "features/lan_share/state/compute_status_notifier.h"

namespace tolvane {

ComputeStatusNotifier::ComputeStatusNotifier(std::optional<CapabilityRoutingScope> scope,
    LanStreamOpener<ComputeStatusEvent> open)
    : SnapshotStreamNotifier(std::move(scope), std::move(open),
          [](const ComputeStatusEvent& event) { return event.status; }, ComputeStatus(),
          {QStringLiteral("算力状态缺少完整快照"), QStringLiteral("算力状态连接已断开"),
              QStringLiteral("算力状态订阅已失效")})
{
}

} // namespace tolvane
