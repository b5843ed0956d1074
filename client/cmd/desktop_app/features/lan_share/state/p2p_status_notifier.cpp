#include "features/lan_share/state/p2p_status_notifier.h"

namespace tolvane {

P2PStatusNotifier::P2PStatusNotifier(std::optional<CapabilityRoutingScope> scope, LanStreamOpener<P2PStatus> open)
    : SnapshotStreamNotifier(std::move(scope), std::move(open),
          [](const P2PStatus& status) { return std::optional<P2PStatus>(status); }, P2PStatus::defaultStatus(),
          {QString(), QStringLiteral("P2P状态连接已断开"), QStringLiteral("P2P状态订阅已失效")})
{
}

} // namespace tolvane
