/*
 * Drives the sidebar controller through a chain of task operations and checks each step against
 * the fake store, the selected thread and the projection read afterwards. Steps build on one
 * another: the fork needs the created task on screen, and the later archive and delete rely on t1
 * having been pinned. A second test holds on to an outdated thread copy to check that a version
 * conflict leaves the stored state untouched.
 */
#include "sidebar_fixture.h"

#include <algorithm>

namespace tolvane {
namespace {

using test::userThread;

class ThreadBranchFlowTest : public SidebarTest {
protected:
    // Reads the thread from the store at call time, so the request carries the current version
    // however many mutations came before. A test that needs a stale version has to call the
    // controller directly.
    std::optional<ThreadLifecycleMutationResult> mutate(const std::string& threadId, llm::ThreadLifecycleAction action)
    {
        return testing::waitForTask(
            controller().mutateLifecycle(store.thread(threadId), action, QStringLiteral("新任务")));
    }

    // "title@id" of a projection section, in order.
    std::vector<std::string> section(bool pinned)
    {
        // A failed projection is reported with EXPECT and an empty list, because gtest's ASSERT
        // macros return without a value and so cannot be used in a function that returns one.
        const auto projection = settledProjection();
        EXPECT_TRUE(projection.hasValue());
        std::vector<std::string> shown;
        if (!projection.hasValue())
            return shown;
        for (const auto& entry : pinned ? projection.value().pinned : projection.value().recent)
            shown.push_back(entry.thread.title() + "@" + entry.thread.thread_id());
        return shown;
    }
};

// The sidebar's task operations end to end: each change reaches the node agent once and the
// projection shows it on the next read.
TEST_F(ThreadBranchFlowTest, CreateForkRenamePinArchiveRestoreAndDelete)
{
    store.add(userThread("t1", "p1", "第一"));
    loadProjects({listedProject("p1", "项目")});
    EXPECT_EQ(section(false), std::vector<std::string>{"第一@t1"});

    const auto created = testing::waitForTask(controller().createRootThread(projectEntry("p1"), QStringLiteral("新任务")));
    ASSERT_TRUE(created.has_value());
    const std::string task = created->threadId.toStdString();
    EXPECT_EQ(currentThreadId().toStdString(), task);
    EXPECT_EQ(section(false), (std::vector<std::string>{"新任务@" + task, "第一@t1"}));

    // The fork takes no thread id; it branches from whichever thread is current, which is why the
    // created task had to be selected first.
    const auto forked = testing::waitForTask(controller().forkCurrentThreadAtMessage(QStringLiteral("m1")));
    ASSERT_TRUE(forked.has_value());
    const std::string fork = forked->threadId.toStdString();
    EXPECT_EQ(currentThreadId().toStdString(), fork);
    EXPECT_EQ(store.thread(fork).forked_from_thread_id(), task);
    EXPECT_EQ(store.thread(fork).forked_from_message_id(), "m1");
    EXPECT_EQ(projectEntry("p1").threadId.toStdString(), fork);

    // The spaces around the title are deliberate: the stored title is expected to come back
    // trimmed.
    const auto renamed = testing::waitForTask(controller().renameThread(store.thread(fork), QStringLiteral(" 分支 ")));
    ASSERT_TRUE(renamed.has_value());
    EXPECT_EQ(renamed->title(), "分支");
    EXPECT_EQ(threadService.updateThread.requests().at(0).expected_version(), 1);
    EXPECT_EQ(section(false), (std::vector<std::string>{"分支@" + fork, "新任务@" + task, "第一@t1"}));

    // Pinning moves a task between sections instead of copying it, so t1 has to show up under
    // pinned and be gone from recent.
    ASSERT_TRUE(mutate("t1", llm::THREAD_LIFECYCLE_ACTION_PIN).has_value());
    EXPECT_EQ(section(true), std::vector<std::string>{"第一@t1"});
    EXPECT_EQ(section(false), (std::vector<std::string>{"分支@" + fork, "新任务@" + task}));

    // Archiving the thread on screen moves the conversation to the first other task listed.
    ASSERT_EQ(mutate(fork, llm::THREAD_LIFECYCLE_ACTION_ARCHIVE)->reconciliation,
        ThreadLifecycleReconciliation::reconciled);
    // Pinned tasks count before recent ones here, so the selection lands on t1 although the
    // created task heads the recent section.
    EXPECT_EQ(currentThreadId(), QStringLiteral("t1"));
    EXPECT_EQ(section(false), std::vector<std::string>{"新任务@" + task});

    ASSERT_TRUE(mutate(fork, llm::THREAD_LIFECYCLE_ACTION_UNARCHIVE).has_value());
    // The two are the fork and the created task; t1 is pinned and not counted here.
    EXPECT_EQ(section(false).size(), 2u);

    // Deleting the thread on screen while the node agent cannot list: pending, then retried.
    ASSERT_EQ(controller().selectThread(QStringLiteral("p1"), store.thread(task)), ThreadSelectionResult::selected);
    // Queued directly before the delete so that no earlier listing uses it up. It is a single
    // failure, which lets the retry below list successfully.
    threadService.listThreads.pushFailure(kUnavailable);
    // Pending does not mean the delete failed: the store already holds the deleted state, while
    // the selection still points at the deleted task until reconciliation succeeds.
    ASSERT_EQ(mutate(task, llm::THREAD_LIFECYCLE_ACTION_DELETE)->reconciliation, ThreadLifecycleReconciliation::pending);
    EXPECT_EQ(store.thread(task).lifecycle_state(), llm::THREAD_LIFECYCLE_STATE_DELETED);
    EXPECT_EQ(currentThreadId().toStdString(), task);
    const auto pending = container.read(threadLifecyclePendingReconciliationsProvider).state();
    ASSERT_EQ(pending.size(), 1u);
    // The retry takes the recorded entry and finishes the local follow-up only; the mutation count
    // at the end shows that it sends no second delete.
    ASSERT_EQ(testing::waitForTask(controller().retryLifecycleReconciliation(pending.begin()->second))->reconciliation,
        ThreadLifecycleReconciliation::reconciled);
    EXPECT_EQ(currentThreadId(), QStringLiteral("t1"));
    EXPECT_EQ(section(false), std::vector<std::string>{"分支@" + fork});

    ASSERT_TRUE(mutate(task, llm::THREAD_LIFECYCLE_ACTION_RESTORE).has_value());
    EXPECT_EQ(section(false).size(), 2u);

    // Every mutation reached the node agent once, each with the version it was read at.
    const auto mutations = threadService.mutateThreadLifecycle.requests();
    // Pin, archive, unarchive, delete and restore make five. The store's own count must agree, so
    // none was applied twice.
    EXPECT_EQ(mutations.size(), 5u);
    EXPECT_EQ(store.appliedMutations(), 5);
    EXPECT_TRUE(std::all_of(mutations.begin(), mutations.end(), [](const auto& r) { return r.expected_version() > 0; }));
    // Forking does not go through createThread, so only the root task counts.
    EXPECT_EQ(threadService.createThread.requests().size(), 1u);
}

TEST_F(ThreadBranchFlowTest, AStaleVersionIsRefusedAndChangesNothing)
{
    store.add(userThread("t1", "p1"));
    loadProjects({listedProject("p1")});
    // Held by value, so it keeps the old version while the pin below advances the one in the
    // store.
    const llm::Thread readEarlier = store.thread("t1");
    ASSERT_TRUE(mutate("t1", llm::THREAD_LIFECYCLE_ACTION_PIN).has_value());

    EXPECT_ANY_THROW(testing::waitForTask(controller().renameThread(readEarlier, QStringLiteral("名"))));
    EXPECT_ANY_THROW(testing::waitForTask(
        controller().mutateLifecycle(readEarlier, llm::THREAD_LIFECYCLE_ACTION_ARCHIVE, QStringLiteral("新任务"))));

    // A refusal that throws must still release the busy flag.
    EXPECT_FALSE(controller().busy());
    EXPECT_EQ(store.thread("t1").lifecycle_state(), llm::THREAD_LIFECYCLE_STATE_ACTIVE);
    // Nothing was applied, so there is nothing left to reconcile, unlike the delete whose listing
    // failed afterwards.
    EXPECT_TRUE(container.read(threadLifecyclePendingReconciliationsProvider).state().empty());
}

} // namespace
} // namespace tolvane
