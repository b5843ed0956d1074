/*
 * Exercises the controller that creates, forks, renames, archives and selects threads, through
 * real operations against a fake node agent. Replies are queued as failures or held behind a gate,
 * which lets a test act while a change is under way. The results are read from three sides: what
 * the call returned, which requests arrived, and which thread is current afterwards. Writes share
 * one busy state, keep their request id over a failure, and can leave a pending follow-up that is
 * retried separately.
 */
#include "sidebar_fixture.h"

#include "testing/fake_node_agent/reply_gate.h"

#include <QUuid>

#include <functional>
#include <memory>

namespace tolvane {
namespace {

using test::userThread;

class ThreadBranchControllerTest : public SidebarTest {
protected:
    // p1 with t1 (current) and an archived t2; p2 with t3.
    void twoProjects()
    {
        store.add(userThread("t1", "p1", "甲"));
        llm::Thread archived = userThread("t2", "p1");
        archived.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_ARCHIVED);
        store.add(archived);
        store.add(userThread("t3", "p2"));
        // The threads are stored first, since loading the projects also chooses the current thread
        // from them.
        loadProjects({listedProject("p1", "项目一"), listedProject("p2")});
        ASSERT_EQ(currentThreadId(), QStringLiteral("t1"));
    }

    std::optional<ThreadLifecycleMutationResult> mutate(const std::string& threadId, llm::ThreadLifecycleAction action,
        const QString& title = QStringLiteral("新任务"))
    {
        // Takes the thread from the store at the time of the call, so repeated mutations carry its
        // present version.
        return testing::waitForTask(controller().mutateLifecycle(store.thread(threadId), action, title));
    }

    ThreadLifecyclePendingReconciliations pending()
    {
        return container.read(threadLifecyclePendingReconciliationsProvider).state();
    }
};

// Each write is sent with a request id that a failed attempt leaves for the next one, and that
// is new once the operation succeeded.
TEST_F(ThreadBranchControllerTest, RequestIdsSurviveAFailureAndEndWithSuccess)
{
    twoProjects();
    // Describes one kind of write: failOnce queues a single refusal, run performs the write and
    // waits for it, and sentIds collects the request ids in the order of arrival.
    struct Operation {
        const char* name;
        std::function<void()> failOnce;
        std::function<void()> run;   // throws when the node agent refuses
        std::function<std::vector<std::string>()> sentIds;
    };
    const std::vector<Operation> operations{
        {"root thread (project, trimmed title)", [&] { threadService.createThread.pushFailure(kUnavailable); },
            [&] { testing::waitForTask(controller().createRootThread(projectEntry("p2"), QStringLiteral(" 新任务 "))); },
            [&] {
                std::vector<std::string> ids;
                for (const auto& request : threadService.createThread.requests())
                    ids.push_back(request.request_id());
                return ids;
            }},
        {"fork (current thread, trimmed message)", [&] { threadService.forkThread.pushFailure(kUnavailable); },
            [&] {
                // Puts t1 back on screen before each run. A finished fork selects its new thread,
                // and the next run would then fork another source and get a new id for that
                // reason.
                current().setProject(projectEntry("p1").copyWith({.threadId = QStringLiteral("t1")}));
                testing::waitForTask(controller().forkCurrentThreadAtMessage(QStringLiteral(" m7 ")));
            },
            [&] {
                std::vector<std::string> ids;
                for (const auto& request : threadService.forkThread.requests())
                    ids.push_back(request.request_id());
                return ids;
            }},
        {"lifecycle (thread, action)", [&] { threadService.mutateThreadLifecycle.pushFailure(kUnavailable); },
            [&] { mutate("t3", llm::THREAD_LIFECYCLE_ACTION_PIN); },
            [&] {
                std::vector<std::string> ids;
                for (const auto& request : threadService.mutateThreadLifecycle.requests())
                    ids.push_back(request.request_id());
                return ids;
            }},
    };
    // Three runs send three ids. The first is refused with id A, the second succeeds and repeats
    // A, the third starts a new operation with id B.
    for (const auto& operation : operations) {
        operation.failOnce();
        EXPECT_ANY_THROW(operation.run()) << operation.name;
        // An exception must also end the busy state, or the retry below would be dropped.
        EXPECT_FALSE(controller().busy()) << operation.name;
        operation.run();
        operation.run();
        const auto ids = operation.sentIds();
        ASSERT_EQ(ids.size(), 3u) << operation.name;
        EXPECT_EQ(ids[0], ids[1]) << operation.name << ": the retry repeats the id";
        EXPECT_NE(ids[1], ids[2]) << operation.name << ": a new operation after success";
        EXPECT_EQ(QUuid::fromString(QString::fromStdString(ids[2])).version(), QUuid::Random) << operation.name;
    }
    // The retried creation made one thread, the later one a second.
    EXPECT_EQ(threadService.createThread.requests().at(0).title(), "新任务");
    EXPECT_EQ(store.appliedMutations(), 2);
}

TEST_F(ThreadBranchControllerTest, ADifferentTitleIsAnotherRootThread)
{
    twoProjects();
    threadService.createThread.pushFailure(kUnavailable);
    // Project and kind of write are the same in both calls, so the title alone makes the second
    // one a different operation that may not take over the failed one's id.
    EXPECT_ANY_THROW(testing::waitForTask(controller().createRootThread(projectEntry("p1"), QStringLiteral("新任务"))));
    testing::waitForTask(controller().createRootThread(projectEntry("p1"), QStringLiteral("别的")));

    const auto requests = threadService.createThread.requests();
    EXPECT_NE(requests.at(0).request_id(), requests.at(1).request_id());
}

TEST_F(ThreadBranchControllerTest, ChangesWhileBusyAreDroppedButSelectionStillWorks)
{
    twoProjects();
    auto gate = std::make_shared<test::ReplyGate>();
    llm::ThreadResponse created;
    created.set_success(true);
    *created.mutable_thread() = userThread("t9", "p1");
    // The reply is ready but waits at the gate, which keeps the creation under way for as long as
    // the test needs.
    threadService.createThread.push(test::UnaryReply<llm::ThreadResponse>::success(created, gate));

    auto first = controller().createRootThread(projectEntry("p1"), QStringLiteral("新任务"));
    // Waits until the request has reached the node agent, so the calls below surely fall into the
    // busy time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->waiting() == 1; }));
    EXPECT_TRUE(controller().busy());
    // Even an identical creation is dropped and not joined to the running one: it returns at once
    // without a thread.
    EXPECT_EQ(testing::waitForTask(controller().createRootThread(projectEntry("p1"), QStringLiteral("新任务"))),
        std::nullopt);
    EXPECT_EQ(testing::waitForTask(controller().renameThread(store.thread("t1"), QStringLiteral("名"))), std::nullopt);
    EXPECT_EQ(mutate("t1", llm::THREAD_LIFECYCLE_ACTION_PIN), std::nullopt);
    EXPECT_EQ(testing::waitForTask(controller().forkCurrentThreadAtMessage(QStringLiteral("m"))), std::nullopt);
    // Selecting a thread is answered directly from the loaded list, so it does not have to wait
    // for the running write.
    EXPECT_EQ(controller().selectThread(QStringLiteral("p2"), store.thread("t3")), ThreadSelectionResult::selected);

    gate->open();
    const auto opened = testing::waitForTask(std::move(first));
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->threadId, QStringLiteral("t9"));
    // The new root thread is opened although t3 was selected in the meantime. A fork behaves
    // differently, as the last test shows.
    EXPECT_EQ(currentThreadId(), QStringLiteral("t9"));
    EXPECT_FALSE(controller().busy());
    // The empty results above could also hide a request that was sent, so the requests themselves
    // are counted.
    EXPECT_EQ(threadService.createThread.requests().size(), 1u);
    EXPECT_TRUE(threadService.updateThread.requests().empty());
    EXPECT_TRUE(threadService.mutateThreadLifecycle.requests().empty());
    EXPECT_TRUE(threadService.forkThread.requests().empty());
}

TEST_F(ThreadBranchControllerTest, AReplyForADisposedControllerIsDropped)
{
    twoProjects();
    auto gate = std::make_shared<test::ReplyGate>();
    llm::ThreadResponse renamed;
    renamed.set_success(true);
    *renamed.mutable_thread() = userThread("t1", "p1", "新名");
    threadService.updateThread.push(test::UnaryReply<llm::ThreadResponse>::success(renamed, gate));

    auto rename = controller().renameThread(store.thread("t1"), QStringLiteral("新名"));
    // The rename has to be on its way before the controller is disposed, otherwise there would be
    // no reply to drop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->waiting() == 1; }));
    container.invalidate(threadBranchControllerProvider);
    QCoreApplication::processEvents();   // the disposed controller is released on the next turn
    // Opened after the controller is released, so the reply finds nobody to apply it to. The
    // waiting caller still gets an empty result and is not left hanging.
    gate->open();

    EXPECT_EQ(testing::waitForTask(std::move(rename)), std::nullopt);
    EXPECT_FALSE(controller().busy());   // a new controller
}

TEST_F(ThreadBranchControllerTest, ChangesWithoutWhatTheyNeedSendNothing)
{
    twoProjects();
    llm::Thread unversioned = store.thread("t1");
    // Version 0 counts as no version, and a change to an existing thread is not sent without one.
    unversioned.set_version(0);
    llm::Thread unnamed = store.thread("t1");
    unnamed.clear_thread_id();

    // Spaces and a tab are trimmed away, which leaves an empty title.
    EXPECT_EQ(testing::waitForTask(controller().renameThread(store.thread("t1"), QStringLiteral(" \t "))), std::nullopt);
    EXPECT_EQ(testing::waitForTask(controller().renameThread(unversioned, QStringLiteral("名"))), std::nullopt);
    for (const llm::Thread& thread : {unversioned, unnamed})
        EXPECT_EQ(testing::waitForTask(controller().mutateLifecycle(thread, llm::THREAD_LIFECYCLE_ACTION_ARCHIVE, {})),
            std::nullopt);
    EXPECT_EQ(mutate("t1", llm::THREAD_LIFECYCLE_ACTION_UNSPECIFIED), std::nullopt);
    EXPECT_EQ(testing::waitForTask(controller().forkCurrentThreadAtMessage(QStringLiteral("  "))), std::nullopt);
    // A default project has no id, so there is nothing to create the thread in.
    EXPECT_EQ(testing::waitForTask(controller().createRootThread(ChatProject{}, QStringLiteral("新任务"))), std::nullopt);

    EXPECT_TRUE(threadService.updateThread.requests().empty());
    EXPECT_TRUE(threadService.mutateThreadLifecycle.requests().empty());
    EXPECT_TRUE(threadService.forkThread.requests().empty());
    EXPECT_TRUE(threadService.createThread.requests().empty());
}

TEST_F(ThreadBranchControllerTest, SelectionRefusesWhatCannotBeOpened)
{
    twoProjects();
    // Changes a copy; the thread in the store stays as it was for the other rows.
    const auto changed = [&](const std::string& id, const std::function<void(llm::Thread&)>& change) {
        llm::Thread thread = store.thread(id);
        change(thread);
        return thread;
    };
    struct Case {
        const char* name;
        QString projectId;
        llm::Thread thread;
        ThreadSelectionResult result;
    };
    // The rows reach different checks. For the unlisted project the thread's own project id is set
    // to p9 too, so the two agree and the refusal comes from the list; with p1 left in the thread
    // it would be an invalid identity.
    const std::vector<Case> cases{
        {"no project id", {}, store.thread("t1"), ThreadSelectionResult::invalidIdentity},
        {"no thread id", "p1", changed("t1", [](llm::Thread& t) { t.clear_thread_id(); }),
            ThreadSelectionResult::invalidIdentity},
        {"thread of another project", "p1", store.thread("t3"), ThreadSelectionResult::invalidIdentity},
        {"archived", "p1", store.thread("t2"), ThreadSelectionResult::invalidIdentity},
        {"deleted", "p1",
            changed("t1", [](llm::Thread& t) { t.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_DELETED); }),
            ThreadSelectionResult::invalidIdentity},
        {"project not listed", "p9", changed("t1", [](llm::Thread& t) { t.set_project_id("p9"); }),
            ThreadSelectionResult::projectUnavailable},
    };
    const ChatProject before = currentProject();
    for (const auto& c : cases) {
        EXPECT_EQ(controller().selectThread(c.projectId, c.thread), c.result) << c.name;
        // Compares the whole project, so a refused selection may not alter even its counts.
        EXPECT_EQ(currentProject(), before) << c.name;
    }

    // The counts are set on this copy and not in the store, so the 7 and 700 found below come from
    // the thread that was handed in.
    llm::Thread busy = store.thread("t3");
    busy.set_message_count(7);
    busy.set_total_tokens(700);
    EXPECT_EQ(controller().selectThread(QStringLiteral("p2"), busy), ThreadSelectionResult::selected);
    EXPECT_EQ(currentProject().id, QStringLiteral("p2"));
    EXPECT_EQ(currentProject().messageCount, 7);
    EXPECT_EQ(currentProject().totalTokens, 700);
    // The selection is also written to the project's entry in the list, not just to the current
    // project.
    EXPECT_EQ(projectEntry("p2").threadId, QStringLiteral("t3"));
}

TEST_F(ThreadBranchControllerTest, SelectionWithoutAProjectListIsUnavailable)
{
    projectService.listProjects.pushFailure(kUnavailable);
    ProjectListNotifier& list = container.read(projectListProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.state().hasError(); }));

    // The thread itself could be opened, so the failed list is the reason for the refusal.
    EXPECT_EQ(controller().selectThread(QStringLiteral("p1"), userThread("t1", "p1")),
        ThreadSelectionResult::projectUnavailable);
}

// Archiving or deleting the thread on screen moves the conversation; other threads stay put.
TEST_F(ThreadBranchControllerTest, ReplacementSelectionAfterArchiveOrDelete)
{
    // onScreen puts t1 on screen, otherwise t5 is there. otherTask decides whether t5 exists at
    // all, so a row with onScreen false needs it to be true.
    struct Case {
        const char* name;
        llm::ThreadLifecycleAction action;
        bool onScreen;
        bool otherTask;
        QString expectedThread;   // "new": a created replacement
    };
    const std::vector<Case> cases{
        {"archive the current thread", llm::THREAD_LIFECYCLE_ACTION_ARCHIVE, true, true, QStringLiteral("t5")},
        {"delete the current thread", llm::THREAD_LIFECYCLE_ACTION_DELETE, true, true, QStringLiteral("t5")},
        {"archive the last task", llm::THREAD_LIFECYCLE_ACTION_ARCHIVE, true, false, QStringLiteral("new")},
        {"delete the last task", llm::THREAD_LIFECYCLE_ACTION_DELETE, true, false, QStringLiteral("new")},
        {"archive another thread", llm::THREAD_LIFECYCLE_ACTION_ARCHIVE, false, true, QStringLiteral("t5")},
        {"pin the current thread", llm::THREAD_LIFECYCLE_ACTION_PIN, true, false, QStringLiteral("t1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh node agent and app for every case.
        test::FakeThreadService service;
        test::FakeThreadStore threads(service);
        test::FakeProjectService projects;
        test::FakeNodeAgentServer agent;
        agent.addService(&service);
        agent.addService(&projects);
        agent.start();
        FakeAgentChannel channel;
        channel.connectTo(agent);
        LlmProjectOperations projectOps{channel};
        LlmThreadOperations threadOps{channel};
        ProviderContainer scope{{projectGatewayProvider.overrideWithValue(&projectOps),
            threadGatewayProvider.overrideWithValue(&threadOps)}};

        threads.add(userThread("t1", "p1"));
        // Neither this child of t1 nor the agent's thread below may serve as a replacement. They
        // are present in all rows, so without t5 a new thread has to be made although the project
        // still has other threads.
        llm::Thread child = userThread("t4", "p1");
        child.set_parent_thread_id("t1");
        threads.add(child);
        llm::Thread agentThread = userThread("t6", "p1");
        agentThread.set_kind(llm::THREAD_KIND_AGENT);
        threads.add(agentThread);
        if (c.otherTask)
            threads.add(userThread("t5", "p1"));
        llm::ListProjectsResponse listing;
        listing.set_success(true);
        *listing.add_projects() = listedProject("p1");
        projects.listProjects.pushSuccess(listing);
        ProjectListNotifier& list = scope.read(projectListProvider);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list.state().isLoading(); }));
        CurrentProjectNotifier& now = scope.read(currentProjectProvider);
        // Sets the thread on screen explicitly and does not rely on the one that loading the list
        // has chosen.
        const ChatProject onScreen = list.state().value().at(0).copyWith(
            {.threadId = QString::fromStdString(c.onScreen ? "t1" : "t5")});
        now.setProject(onScreen);
        ThreadBranchController& branches = scope.read(threadBranchControllerProvider);

        const auto result = testing::waitForTask(
            branches.mutateLifecycle(threads.thread("t1"), c.action, QStringLiteral("替代任务")));

        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->reconciliation, ThreadLifecycleReconciliation::reconciled);
        if (c.expectedThread == QStringLiteral("new")) {
            ASSERT_EQ(service.createThread.requests().size(), 1u);
            EXPECT_EQ(service.createThread.requests()[0].title(), "替代任务");
            EXPECT_EQ(service.createThread.requests()[0].project_id(), "p1");
            // The store appends what it creates, so the replacement is its last thread.
            EXPECT_EQ(now.project()->threadId.toStdString(), threads.threads().back().thread_id());
        } else {
            EXPECT_TRUE(service.createThread.requests().empty());
            // Creating nothing is checked as well: t5 is reused when it exists, and pinning leaves
            // t1 in place.
            EXPECT_EQ(now.project()->threadId, c.expectedThread);
        }
        EXPECT_EQ(now.project()->id, QStringLiteral("p1"));
    }
}

TEST_F(ThreadBranchControllerTest, AFailedFollowUpIsPendingAndItsRetrySendsNoSecondMutation)
{
    store.add(userThread("t1", "p1"));
    loadProjects({listedProject("p1")});
    const llm::Thread archived = store.thread("t1");
    // The mutation lands, then the node agent goes away before the replacement is made.
    threadService.createThread.pushFailure(kUnavailable);
    // Two refusals are queued in all: one for the follow-up of the mutation, one for the first
    // retry. The third attempt finds none left and succeeds.
    threadService.createThread.pushFailure(kUnavailable);

    const auto first = mutate("t1", llm::THREAD_LIFECYCLE_ACTION_ARCHIVE);

    ASSERT_TRUE(first.has_value());
    // The result is present and says pending: the archiving counts as done, as the store confirms,
    // and just the replacement is outstanding.
    EXPECT_EQ(first->reconciliation, ThreadLifecycleReconciliation::pending);
    EXPECT_FALSE(controller().busy());
    EXPECT_EQ(store.thread("t1").lifecycle_state(), llm::THREAD_LIFECYCLE_STATE_ARCHIVED);
    ASSERT_EQ(pending().size(), 1u);
    // Copied, because the successful retry below removes the entry from the pending ones while
    // this value is still used.
    const ThreadLifecyclePendingReconciliation entry = pending().begin()->second;
    EXPECT_EQ(entry.identity(), QStringLiteral("t1") + QChar(u'\0') + QStringLiteral("1"));
    EXPECT_EQ(entry.sequence, 1u);
    EXPECT_EQ(entry.replacementTitle, QStringLiteral("新任务"));
    EXPECT_EQ(entry.thread.version(), archived.version());   // as it was passed in

    // Still offline: pending again, nothing sent twice.
    const auto second = testing::waitForTask(controller().retryLifecycleReconciliation(entry));
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->reconciliation, ThreadLifecycleReconciliation::pending);

    ThreadLifecyclePendingReconciliation stale = entry;
    // The thread is the same but the sequence does not match the pending entry, so this retry is
    // ignored and sends nothing.
    stale.sequence = 2;
    EXPECT_EQ(testing::waitForTask(controller().retryLifecycleReconciliation(stale)), std::nullopt);

    const auto third = testing::waitForTask(controller().retryLifecycleReconciliation(entry));
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(third->reconciliation, ThreadLifecycleReconciliation::reconciled);
    EXPECT_TRUE(pending().empty());
    // One mutation over all attempts: a retry repeats the follow-up alone, so the thread is not
    // archived a second time.
    EXPECT_EQ(threadService.mutateThreadLifecycle.requests().size(), 1u);
    EXPECT_EQ(store.appliedMutations(), 1);
    const auto creations = threadService.createThread.requests();
    // The first attempt and both retries each sent a creation with the same request id, which lets
    // the node agent recognise them as one.
    ASSERT_EQ(creations.size(), 3u);
    EXPECT_EQ(creations[0].request_id(), creations[1].request_id());
    EXPECT_EQ(creations[1].request_id(), creations[2].request_id());
    EXPECT_NE(currentThreadId(), QStringLiteral("t1"));
    EXPECT_EQ(currentThreadId().toStdString(), store.threads().back().thread_id());

    // The retried entry is gone: a second retry has nothing to do.
    EXPECT_EQ(testing::waitForTask(controller().retryLifecycleReconciliation(entry)), std::nullopt);
}

TEST_F(ThreadBranchControllerTest, AForkFinishedAfterTheUserMovedOnIsNotSelected)
{
    twoProjects();
    auto gate = std::make_shared<test::ReplyGate>();
    llm::ThreadResponse forked;
    forked.set_success(true);
    *forked.mutable_thread() = userThread("f1", "p1");
    threadService.forkThread.push(test::UnaryReply<llm::ThreadResponse>::success(forked, gate));

    auto fork = controller().forkCurrentThreadAtMessage(QStringLiteral("m1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->waiting() == 1; }));
    // The user moves to t3 while the fork of t1 is still held at the gate.
    ASSERT_EQ(controller().selectThread(QStringLiteral("p2"), store.thread("t3")), ThreadSelectionResult::selected);
    gate->open();

    // The fork succeeded at the node agent, yet the caller gets no result and t3 stays current,
    // since t1 is no longer the thread on screen.
    EXPECT_EQ(testing::waitForTask(std::move(fork)), std::nullopt);
    EXPECT_EQ(currentThreadId(), QStringLiteral("t3"));
    const auto request = threadService.forkThread.requests().at(0);
    // The source was fixed when the fork began, so the later move to t3 does not show in the
    // request.
    EXPECT_EQ(request.source_thread_id(), "t1");
    EXPECT_EQ(request.through_message_id(), "m1");
    // The title sent is that of the project p1; the thread t1 was stored with a title of its own.
    EXPECT_EQ(request.title(), "项目一");
}

} // namespace
} // namespace tolvane
