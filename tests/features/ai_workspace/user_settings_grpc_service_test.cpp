// The user-settings client the AI workspace folder is kept through, against the fake node agent:
// a saved value reads back, an unknown key reads as nothing, and a refused, failed or unconnected
// call answers "not stored" instead of throwing.

#include "features/ai_workspace/data/user_settings_grpc_service.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_services/fake_routing_services.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

namespace settings = brivanta::facade::settings;

// The fake service is registered before the server starts and declared before it, so it outlives
// the server. The client under test comes last because it is built on the channel.
class UserSettingsServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&fake);
        server.start();
        channels.connectTo(server);
    }

    FakeUserSettingsService fake;
    FakeNodeAgentServer server;
    tolvane::FakeAgentChannel channels;
    UserSettingsGrpcService service{channels};
};

TEST_F(UserSettingsServiceTest, ASavedValueReadsBackAndAnUnknownKeyReadsAsNothing)
{
    // Switches the fake to remembering what is set, so the reads below return stored values
    // without scripted replies.
    fake.keepValues();
    EXPECT_EQ(testing::waitForTask(service.getSetting(QStringLiteral("llm.workspace_root"))), std::nullopt);
    EXPECT_TRUE(testing::waitForTask(service.setSetting(QStringLiteral("llm.workspace_root"), QStringLiteral("/工作/目录"))));
    EXPECT_EQ(testing::waitForTask(service.getSetting(QStringLiteral("llm.workspace_root"))), QStringLiteral("/工作/目录"));
    EXPECT_TRUE(testing::waitForTask(service.setSetting(QStringLiteral("llm.workspace_root"), QString())));
    // An empty value is a value: after saving an empty string the key reads as an empty string,
    // not as nothing, so a cleared folder can be told from one that was never set.
    EXPECT_EQ(testing::waitForTask(service.getSetting(QStringLiteral("llm.workspace_root"))), QString());
    ASSERT_EQ(fake.SetSettingRequests.all().size(), 2u);
    EXPECT_EQ(fake.SetSettingRequests.all()[0].key(), "llm.workspace_root");
}

TEST_F(UserSettingsServiceTest, ARefusedOrFailedCallAnswersNotStored)
{
    settings::SetSettingResponse refused;
    refused.set_success(false);
    // Replies are used in the order queued: the first setSetting meets a refusal inside a
    // successful call, the second a failed call. Both end as false.
    fake.SetSettingReplies.push(UnaryReply<settings::SetSettingResponse>::success(refused));
    fake.SetSettingReplies.push(UnaryReply<settings::SetSettingResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")));
    fake.GetSettingReplies.push(UnaryReply<settings::GetSettingResponse>::failure(grpc::Status(grpc::StatusCode::INTERNAL, "")));
    EXPECT_FALSE(testing::waitForTask(service.setSetting(QStringLiteral("k"), QStringLiteral("v"))));
    EXPECT_FALSE(testing::waitForTask(service.setSetting(QStringLiteral("k"), QStringLiteral("v"))));
    // A failed read gives the same answer as an unknown key, so a caller cannot tell the two apart
    // from the result.
    EXPECT_EQ(testing::waitForTask(service.getSetting(QStringLiteral("k"))), std::nullopt);

    // With no connection there is no server to answer, yet the results match those of a failed
    // call: false for a write and nothing for a read.
    tolvane::FakeAgentChannel unconnected;
    UserSettingsGrpcService offline{unconnected};
    EXPECT_FALSE(testing::waitForTask(offline.setSetting(QStringLiteral("k"), QStringLiteral("v"))));
    EXPECT_EQ(testing::waitForTask(offline.getSetting(QStringLiteral("k"))), std::nullopt);
}

} // namespace
} // namespace tolvane::test
