// The meeting capabilities: a failed call is tried again by the holders' policy in fake time, and
// only the last failure of the policy shows as an error.

#include "tests/features/meeting/meeting_agent.h"

#include "features/meeting/state/meeting_providers.h"

#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(MeetingCapabilitiesTest, AFailedCallIsTriedAgainAfter200And400Ms)
{
    ScopedFakeClock clock;
    test::MeetingAgent agent;
    MeetingGrpcService gateway{agent.channels};
    agent.summaries.capabilities.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    agent.summaries.capabilities.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    mt::GetMeetingCapabilitiesResponse ready;
    ready.set_available(true);
    ready.set_supports_summary_generation(true);
    agent.summaries.capabilities.pushSuccess(ready);

    MeetingCapabilitiesNotifier capabilities(gateway);
    const auto calls = [&] { return agent.summaries.capabilities.requests().size(); };
    ASSERT_TRUE(test::pumpUntil([&] { return calls() == 1 && clock.pendingTimerCount() == 1; }));
    EXPECT_TRUE(capabilities.state().isLoading());
    clock.advance(199);
    EXPECT_EQ(calls(), 1u);
    clock.advance(1);
    ASSERT_TRUE(test::pumpUntil([&] { return calls() == 2 && clock.pendingTimerCount() == 1; }));
    clock.advance(399);
    EXPECT_EQ(calls(), 2u);
    clock.advance(1);
    ASSERT_TRUE(test::pumpUntil([&] { return capabilities.state().hasValue(); }));
    EXPECT_EQ(calls(), 3u);
    EXPECT_TRUE(summaryGenerationSupported(capabilities.state()));
}

}  // namespace
}  // namespace tolvane
