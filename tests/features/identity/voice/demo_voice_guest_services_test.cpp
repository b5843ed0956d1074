// The demo node agent's guest and voice identity services pass the page's strict checks, and
// keep the changes the page makes.

#include "features/identity/voice/state/voice_identity_page_controller.h"

#include "features/identity/voice/data/profile_guest_grpc_gateway.h"
#include "features/identity/voice/data/voice_identity_grpc_gateway.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/stateful_guest_service.h"
#include "testing/fake_identity/stateful_voice_identity_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace gs = brivanta::facade::identity::guest;
namespace llm = brivanta::facade::llm;

// Services are added before the server starts, and the channel is made from the started server.
// Members are destroyed in reverse order, so the server goes before the services whose addresses
// it was given.
struct DemoAgent {
    DemoAgent()
    {
        server.addService(&guests);
        server.addService(&voiceIdentity);
        server.start();
        channels.channel = test::channelTo(server);
    }
    // Runs while the server and the channel both still exist, before any member is destroyed.
    ~DemoAgent() { test::drainCalls(server, channels.channel); }

    test::StatefulGuestService guests{QStringLiteral("profile-1"), 1};
    test::StatefulVoiceIdentityService voiceIdentity{QStringLiteral("profile-1"), 1};
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
};

TEST(DemoVoiceGuestServices, TheSampleGuestsLoadAndChangesAreKept)
{
    DemoAgent agent;
    // The scope repeats the profile id and generation given to the agent's services. The page is
    // declared after the agent, so it is destroyed while the channel is still there.
    VoiceIdentityPageController page(ProfileIdentityScope{QStringLiteral("profile-1"), 1},
        std::make_shared<ProfileGuestGrpcGateway>(agent.channels),
        std::make_shared<VoiceIdentityGrpcGateway>(agent.channels), [] { return true; });
    // Waits for loading to end, not for ready, so that a failed load reaches the assertion below
    // and prints its error.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.state().phase != VoiceIdentityPhase::loading; }));
    ASSERT_EQ(page.state().phase, VoiceIdentityPhase::ready) << page.state().error.value_or(QString()).toStdString();
    ASSERT_EQ(page.state().guests.size(), 2u);
    EXPECT_EQ(page.state().templates.size(), 1u);

    llm::AgentResourceAccess access;
    access.mutable_memory()->set_operation(llm::AGENT_MEMORY_OPERATION_WRITE);
    // Each task is run to its end before the next begins, so every change starts from the state
    // the previous one left.
    testing::waitForTask(page.putGrant(access, llm::AGENT_PERMISSION_DECISION_ALLOW, page.state().guests[0]));
    testing::waitForTask(page.setProtection(true));
    testing::waitForTask(page.createGuest(QStringLiteral("Aiko"), {}));
    ASSERT_EQ(page.state().phase, VoiceIdentityPhase::ready);
    EXPECT_EQ(page.state().guests[0].grants_size(), 2);
    EXPECT_TRUE(page.state().identity->protection().enabled());
    EXPECT_EQ(page.state().guests.size(), 3u);
}

} // namespace
} // namespace tolvane
