#include "features/lan_share/state/lan_share_scope_sync.h"

#include "core/async/clock.h"

namespace tolvane {

void LanShareScopeSync::scheduleRefresh()
{
    pending_ = clock().singleShot(0, nullptr, [advance = advance_] { advance(); });
}

} // namespace tolvane
