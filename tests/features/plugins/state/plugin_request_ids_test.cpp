// Request ids that the node agent keys its idempotence on: two GPU confirmations or revocations
// made within one millisecond must still carry different ids.

#include "features/plugins/domain/plugin_gpu_acceptance.h"
#include "features/plugins/state/plugin_providers.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/state/provider_container.h"

#include "testing/fake_clock/fake_clock.h"

#include <gtest/gtest.h>

#include <set>

namespace tolvane {
namespace {

TEST(PluginRequestIdsTest, GpuInstallAndRevokeIdsMadeWithinOneMillisecondDiffer)
{
    ScopedFakeClock clock;  // the wall time stands still
    ProviderContainer scope{{nodeAgentConnectorProvider.overrideWithValue(nullptr)}};
    const PluginSession& session = scope.read(pluginSessionProvider);
    std::set<QString> ids;
    for (int round = 0; round < 3; ++round) {
        ids.insert(gpuInstallRequestId(session.nowMicros(), QStringLiteral("0123456789abcdef")));
        ids.insert(gpuRevokeRequestId(session.nowMicros(), QStringLiteral("acc-1")));
        ids.insert(gpuRevokeRequestId(session.nowMicros(), QStringLiteral("acc-1")));
    }
    EXPECT_EQ(ids.size(), 9u);
    EXPECT_GE(session.nowMicros(), clock.nowUtc().toMSecsSinceEpoch() * 1000) << "still the wall time";
}

} // namespace
} // namespace tolvane
