// What the thread menu reaches on the fake node agent's demo: a compaction that leaves a
// checkpoint the checkpoint list then shows, a stale version refused, and the host's profile.

#include "features/chat/operations/llm_permission_profile_operations.h"
#include "features/chat/operations/llm_thread_operations.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/demo_conversation.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// Runs the real thread and profile operations against a demo conversation served by the fake node
// agent. The demo is added before the server starts, and it is declared first so that it outlives
// the server.
class DemoThreadToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        demo.addTo(server);
        server.start();
        channels.connectTo(server);
    }

    // Lists the threads anew on each call, so the version returned is the current one. If the demo
    // thread is missing, the failure is recorded but the test runs on with an empty thread.
    llm::Thread demoThread()
    {
        for (const llm::Thread& thread : testing::waitForTask(threads.listUserThreads(kDemoProjectId))) {
            if (thread.thread_id() == kDemoThreadId)
                return thread;
        }
        ADD_FAILURE() << "the demo thread is not listed";
        return {};
    }

    DemoConversation demo{std::chrono::milliseconds(0)};
    FakeNodeAgentServer server;
    tolvane::FakeAgentChannel channels;
    LlmThreadOperations threads{channels};
    LlmPermissionProfileOperations profiles{channels};
    const CapabilityRoutingScope scope{QStringLiteral("profile-1"), 1, QStringLiteral("personal"), 1};
};

TEST_F(DemoThreadToolsTest, ACompactionLeavesTheCheckpointTheListShowsAndAStaleVersionIsRefused)
{
    EXPECT_TRUE(testing::waitForTask(threads.listThreadCheckpoints(kDemoThreadId)).empty());
    // Taken before the compaction, so its version is the one the first call may expect.
    const llm::Thread thread = demoThread();
    const llm::ThreadCheckpoint made = testing::waitForTask(threads.compactThread(thread.version(), scope, kDemoThreadId));
    EXPECT_EQ(made.status(), llm::THREAD_CHECKPOINT_STATUS_COMPLETED);
    EXPECT_EQ(made.trigger(), llm::THREAD_CHECKPOINT_TRIGGER_MANUAL);

    const auto listed = testing::waitForTask(threads.listThreadCheckpoints(kDemoThreadId));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].checkpoint_id(), made.checkpoint_id());
    // Checkpoints belong to one thread: compacting the demo thread leaves this other one without
    // any.
    EXPECT_TRUE(testing::waitForTask(threads.listThreadCheckpoints("demo-report")).empty());

    // One below the version that was accepted before: had that been 5, this sends 4. The refusal
    // surfaces as an exception, and the list must still hold the single checkpoint.
    EXPECT_ANY_THROW(testing::waitForTask(threads.compactThread(thread.version() - 1, scope, kDemoThreadId)));
    EXPECT_EQ(testing::waitForTask(threads.listThreadCheckpoints(kDemoThreadId)).size(), 1u);
}

TEST_F(DemoThreadToolsTest, TheHostOffersOneConfiguredProfile)
{
    const auto listed = testing::waitForTask(profiles.listConfiguredPermissionProfiles());
    // Guards the indexing below.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].profile_id(), "demo-host-rules");
    EXPECT_EQ(listed[0].revision(), 3);
}

} // namespace
} // namespace tolvane::test
