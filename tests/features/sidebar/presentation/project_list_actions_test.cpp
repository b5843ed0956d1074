// The running app's branch actions against the fake node agent: a rename to blanks sends
// nothing, a title goes out trimmed, and a lifecycle change started while one runs answers
// nothing and sends nothing.

#include "sidebar_fakes.h"

#include "features/sidebar/presentation/project_list_thread_branch_actions.h"

#include "features/chat/engine/llm_gateway_providers.h"
#include "features/chat/operations/llm_project_operations.h"
#include "features/chat/operations/llm_thread_operations.h"
#include "features/projects/project_providers.h"

#include "core/state/provider_container.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_project_service.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

// The real branch actions run here over a channel to a fake server, and the tests look at the
// requests that arrive there. The container replaces the project and thread gateways with
// operations that use this channel, so a call passes from the actions through the operations to
// the fake services. Replies are queued before the call that needs them. The fake model notes
// which projects had their tasks reloaded.
class ProjectListActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The project list loads once when the actions read it: an empty, successful page.
        llm::ListProjectsResponse none;
        none.set_success(true);
        projects.listProjects.push(UnaryReply<llm::ListProjectsResponse>::success(none));
        server.addService(&projects);
        server.addService(&threads);
        server.start();
        channels.connectTo(server);
    }

    llm::ThreadResponse threadReply(llm::Thread t)
    {
        llm::ThreadResponse reply;
        reply.set_success(true);
        *reply.mutable_thread() = std::move(t);
        return reply;
    }

    // The order of these members matters: each one refers only to those above it. They are
    // destroyed in reverse, so the container goes before the operations it points to, and the
    // server before its services.
    FakeProjectService projects;
    FakeThreadService threads;
    FakeNodeAgentServer server;
    ::tolvane::FakeAgentChannel channels;
    LlmProjectOperations projectOperations{channels};
    LlmThreadOperations threadOperations{channels};
    ProviderContainer container{{projectGatewayProvider.overrideWithValue(&projectOperations),
        threadGatewayProvider.overrideWithValue(&threadOperations)}};
    FakeSidebarModel model;
};

TEST_F(ProjectListActionsTest, ARenameToBlanksSendsNothingAndATitleGoesOutTrimmed)
{
    ProjectListThreadBranchActions actions(container, model);
    const llm::Thread t = thread("t1", "p1", "Old");
    tolvane::testing::waitForTask(actions.renameThread(t, QStringLiteral(" \t  ")));
    EXPECT_TRUE(threads.updateThread.requests().empty());
    // A dropped rename must not cause a reload either, since nothing changed on the server.
    EXPECT_TRUE(model.reloadedTasks.isEmpty());

    threads.updateThread.pushSuccess(threadReply(thread("t1", "p1", "New")));
    tolvane::testing::waitForTask(actions.renameThread(t, QStringLiteral("  New ")));
    ASSERT_EQ(threads.updateThread.requests().size(), 1u);
    EXPECT_EQ(threads.updateThread.requests()[0].title(), "New");
    // After a successful rename the tasks are reloaded once, for the project the thread belongs
    // to.
    EXPECT_EQ(model.reloadedTasks, QStringList{QStringLiteral("p1")});
}

// The second change concerns another thread, t2, and another action, and is still turned away: one
// running change blocks the whole actions object, not just its own thread.
TEST_F(ProjectListActionsTest, ALifecycleChangeWhileAnotherRunsAnswersNothing)
{
    ProjectListThreadBranchActions actions(container, model);
    llm::Thread archived = thread("t1", "p1", "Old", llm::THREAD_LIFECYCLE_STATE_ARCHIVED);
    threads.mutateThreadLifecycle.pushSuccess(threadReply(archived));
    // The outer optional tells whether the first call has finished, the inner one whether it gave
    // an outcome.
    std::optional<std::optional<LifecycleOutcome>> first;
    // The task starts at once and is suspended on the server's reply when the second call is made.
    // The lambda is a temporary that dies with this statement, so its inputs are parameters, which
    // the coroutine keeps; captures would be gone when it resumes.
    auto running = [](ProjectListThreadBranchActions& a, auto* out) -> QCoro::Task<void> {
        *out = co_await a.mutateLifecycle(thread("t1", "p1", "Old"), llm::THREAD_LIFECYCLE_ACTION_ARCHIVE, QStringLiteral("新任务"));
    }(actions, &first);
    const std::optional<LifecycleOutcome> second =
        tolvane::testing::waitForTask(actions.mutateLifecycle(thread("t2", "p1", "Other"), llm::THREAD_LIFECYCLE_ACTION_PIN, QStringLiteral("新任务")));
    EXPECT_FALSE(second.has_value());
    ASSERT_TRUE(pumpUntil([&] { return first.has_value(); }));
    EXPECT_EQ(*first, LifecycleOutcome::reconciled);
    // One request in all, for t1, shows that the refused change never reached the server.
    ASSERT_EQ(threads.mutateThreadLifecycle.requests().size(), 1u);
    EXPECT_EQ(threads.mutateThreadLifecycle.requests()[0].thread_id(), "t1");
}

} // namespace
} // namespace tolvane::test
