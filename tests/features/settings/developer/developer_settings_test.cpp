// Developer mode and experimental features against the fake node agent: only a stored "true" is
// on, an unreachable node agent reads off and refuses the write, and a change is sent as
// SetSetting and then read again.

#include "features/settings/developer/state/developer_settings.h"

#include "features/ai_workspace/state/llm_workspace_root.h"
#include "features/ai_workspace/data/user_settings_grpc_service.h"

#include "core/state/provider_container.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_services/fake_routing_services.h"

#include <QEventLoop>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

namespace settings = brivanta::facade::settings;

// Runs the event loop until the provider's value has loaded (or failed).
const AsyncValue<bool>& settled(ProviderContainer& scope, const NotifierProvider<SettingFlagNotifier>& provider)
{
    // The loop is entered only while the value is loading; with a settled value no change would
    // come to quit it, and the test would hang.
    if (scope.read(provider).state().isLoading()) {
        QEventLoop loop;
        // The subscription is a local, so the watch on the provider ends with this block, together
        // with the loop it refers to.
        Subscription watch = scope.listen(provider, &loop, [&] {
            if (!scope.read(provider).state().isLoading()) {
                loop.quit();
            }
        });
        loop.exec();
    }
    // What comes back is a reference to the provider's state, so callers evaluate it before they
    // invalidate the provider or write again.
    return scope.read(provider).state();
}

class DeveloperSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service is registered before the server starts, and the channel connects only once
        // the server is running.
        server.addService(&fake);
        server.start();
        channels.connectTo(server);
    }

    // The order matters: each member uses ones above it, so the container is destroyed before the
    // service, and the service before its channel.
    FakeUserSettingsService fake;
    FakeNodeAgentServer server;
    tolvane::FakeAgentChannel channels;
    UserSettingsGrpcService service{channels};
    ProviderContainer scope{{userSettingsGatewayProvider.overrideWithValue(
        static_cast<LanguageSettingsGateway*>(&service))}};
};

TEST_F(DeveloperSettingsTest, OnlyAStoredTrueIsOn)
{
    // The comparison is exact, with case: "True" and "1" are found but still read as off.
    const struct {
        bool found;
        const char* value;
        bool on;
    } cases[] = {
        {true, "true", true},
        {true, "True", false},
        {true, "1", false},
        {true, "", false},
        {false, "true", false},  // not found: whatever the value field holds
    };
    for (const auto& c : cases) {
        settings::GetSettingResponse reply;
        reply.set_found(c.found);
        reply.set_value(c.value);
        // The reply is queued before the provider is invalidated, so the fresh read that follows
        // has its answer waiting. Without the invalidation the later cases would see the first
        // case's value.
        fake.GetSettingReplies.push(UnaryReply<settings::GetSettingResponse>::success(reply));
        scope.invalidate(developerModeProvider);
        const AsyncValue<bool>& value = settled(scope, developerModeProvider);
        EXPECT_EQ(settingFlagOn(value), c.on) << c.found << " " << c.value;
    }
    EXPECT_EQ(fake.GetSettingRequests.last()->key(), "developer_mode_enabled");
}

TEST_F(DeveloperSettingsTest, ASwitchChangeIsStoredAndReadAgain)
{
    // From here the fake answers reads from what was written, so no replies are queued by hand.
    fake.keepValues();
    EXPECT_FALSE(settingFlagOn(settled(scope, experimentalFeaturesProvider)));

    DeveloperSettingsActions actions(scope);
    EXPECT_TRUE(tolvane::testing::waitForTask(actions.setExperimentalFeatures(true)));
    ASSERT_EQ(fake.SetSettingRequests.all().size(), 1u);
    EXPECT_EQ(fake.SetSettingRequests.all()[0].key(), "experimental_features_enabled");
    EXPECT_EQ(fake.SetSettingRequests.all()[0].value(), "true");
    // Read again from the node agent, not taken from the switch.
    EXPECT_TRUE(scope.read(experimentalFeaturesProvider).state().isLoading());
    EXPECT_TRUE(settingFlagOn(settled(scope, experimentalFeaturesProvider)));

    // Switching off writes the text "false" rather than removing the key. It is the second write
    // of the test, hence index 1.
    EXPECT_TRUE(tolvane::testing::waitForTask(actions.setDeveloperMode(false)));
    EXPECT_EQ(fake.SetSettingRequests.all()[1].key(), "developer_mode_enabled");
    EXPECT_EQ(fake.SetSettingRequests.all()[1].value(), "false");
    EXPECT_FALSE(settingFlagOn(settled(scope, developerModeProvider)));
}

TEST_F(DeveloperSettingsTest, AnUnreachableNodeAgentReadsOffAndRefusesTheChange)
{
    // This channel is never connected, although the fixture's server runs. The empty request list
    // at the end therefore shows that the refused change did not reach the agent by another way.
    tolvane::FakeAgentChannel unconnected;
    UserSettingsGrpcService offline{unconnected};
    ProviderContainer offlineScope{{userSettingsGatewayProvider.overrideWithValue(
        static_cast<LanguageSettingsGateway*>(&offline))}};
    EXPECT_FALSE(settingFlagOn(settled(offlineScope, developerModeProvider)));
    DeveloperSettingsActions actions(offlineScope);
    // The refusal comes back as a false result of the task, not as an exception.
    EXPECT_FALSE(tolvane::testing::waitForTask(actions.setDeveloperMode(true)));
    EXPECT_FALSE(settingFlagOn(settled(offlineScope, developerModeProvider)));
    EXPECT_TRUE(fake.SetSettingRequests.all().empty());
}

} // namespace
} // namespace tolvane::test
