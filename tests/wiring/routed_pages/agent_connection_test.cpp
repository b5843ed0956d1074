// The fake node agent's fixture made twice in one process (a run of several walks in one
// binary): the second connects the app's one connector to its own agent, not to the first's,
// stopped by then.

#include "agent_connection.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

TEST(AgentConnectionTwiceInAProcess, TheSecondConnectsToItsOwnAgent)
{
    {
        const AgentConnection first;
        ASSERT_TRUE(first.linked && first.started) << "the first fake node agent did not start";
        EXPECT_EQ(NodeAgentConnector::discoveredPort(), first.agent.port());
    }
    const AgentConnection second;
    ASSERT_TRUE(second.linked && second.started) << "the second fake node agent did not start";
    EXPECT_EQ(NodeAgentConnector::discoveredPort(), second.agent.port());
    EXPECT_EQ(NodeAgentConnector::instance().state().status, NodeAgentConnectionStatus::connected);
}

}  // namespace
}  // namespace tolvane::test
