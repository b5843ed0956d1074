/*
 * Covers how the project list is loaded and reloaded: paging, merging each project with its first
 * thread, failures, and which result wins when reloads and local changes overlap. Replies are
 * queued in the order the load asks for them, and gates hold a reply back so that a test can act
 * while the load is in flight. After a reload the current project is checked along with the list,
 * since it has to follow it.
 */
#include "project_list_fixture.h"

#include "features/llm/data/common/llm_reply_error.h"

#include "core/services/common_public_failure.h"

namespace tolvane {
namespace {

// Turns the stored exception into text that a table can compare. Only LlmReplyError gives its own
// message; the other kinds are told apart by type.
std::string loadFailure(const ProjectListState& state)
{
    if (!state.hasError())
        return "no failure";
    try {
        std::rethrow_exception(state.error());
    } catch (const LlmReplyError& error) {
        return error.what();
    } catch (const CommonPublicFailure&) {
        return "public failure";
    } catch (...) {
        return "other failure";
    }
}

TEST_F(ProjectListTest, LoadsEveryPageAndOpensEachProjectOnItsFirstThread)
{
    // The token is padded on purpose: the second request has to carry "n1" without the spaces.
    pushPage({project("p1", "周报"), project("p2", "", 7)}, " n1 ");
    pushPage({project("p2", "", 7), project("p3", "新对话")});
    auto first = thread("t1", "p1", 4, 100);
    first.mutable_last_message_at()->set_seconds(1'800'000'000);
    // Two threads with different counts: the project takes 4 messages and 100 tokens from the
    // first, neither the 9 and 900 of the second nor a sum.
    pushThreads({first, thread("t1b", "p1", 9, 900)});
    // The three listings belong to p1, p2 and p3 in turn; p2 gets only one although two pages name
    // it, so duplicates are merged before threads are requested.
    pushThreads({});
    pushThreads({thread("t3", "p3", 2, 20)});

    const ProjectList& list = loadedList().state().value();

    ASSERT_EQ(list.size(), 3u);   // p2 came twice, identical
    EXPECT_EQ(list[0].id, QStringLiteral("p1"));
    EXPECT_EQ(list[0].threadId, QStringLiteral("t1"));
    EXPECT_EQ(list[0].messageCount, 4);
    EXPECT_EQ(list[0].totalTokens, 100);
    EXPECT_EQ(list[0].lastMessageAt, QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC));
    // Without a thread the project's own counts stand.
    EXPECT_EQ(list[1].threadId, QString());
    EXPECT_EQ(list[1].messageCount, 7);
    // An empty title is shown as the default one, and a stored title equal to the default, as on
    // p3, is flagged the same way.
    EXPECT_EQ(list[1].title, QStringLiteral("新对话"));
    EXPECT_TRUE(list[1].isDefaultTitle);
    EXPECT_TRUE(list[2].isDefaultTitle);
    EXPECT_EQ(list[2].threadId, QStringLiteral("t3"));

    const auto requests = projects.listProjects.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].page_size(), 50);
    EXPECT_EQ(requests[0].page_token(), "");
    EXPECT_FALSE(requests[0].include_archived());
    EXPECT_EQ(requests[1].page_token(), "n1");
    // Nothing called setProject: the load itself made the first project current.
    ASSERT_NE(current().project(), nullptr);
    EXPECT_EQ(current().project()->id, QStringLiteral("p1"));
}

TEST_F(ProjectListTest, AFaultyListingFailsTheWholeLoad)
{
    struct Case {
        const char* name;
        std::function<void()> script;
        std::string failure;
    };
    const std::vector<Case> cases{
        {"unsuccessful",
            [this] {
                // The success flag is left at its default of false, so the reply is a failure
                // although the call itself went through.
                llm::ListProjectsResponse reply;
                reply.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
                projects.listProjects.pushSuccess(reply);
            },
            "public failure"},
        {"repeated page token",
            [this] {
                // The tokens run a, b, a: the repeat is not next to its first use, so comparing
                // with the previous token alone would miss it and the paging would go round in
                // circles.
                pushPage({project("p1")}, "a");
                pushPage({project("p2")}, "b");
                pushPage({project("p3")}, "a");
            },
            "listProjects returned a repeated page token"},
        {"conflicting snapshots",
            [this] {
                // The same id with two titles. Identical copies are merged, but here neither can
                // be preferred, so the load fails.
                pushPage({project("p1", "甲")}, "n");
                pushPage({project("p1", "乙")});
                pushThreads({});
            },
            "listProjects returned conflicting snapshots for one project"},
    };
    for (const auto& c : cases) {
        c.script();
        ProjectListNotifier& list = container.read(projectListProvider);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.state().hasError(); })) << c.name;
        EXPECT_EQ(loadFailure(list.state()), c.failure) << c.name;
        EXPECT_FALSE(list.state().hasValue()) << c.name;
        // Drops the failed state, so the next case's read starts a fresh load; that is why each
        // script runs before the read.
        container.invalidate(projectListProvider);
    }
}

TEST_F(ProjectListTest, AFailedReloadKeepsThePublishedList)
{
    pushPage({project("p1")});
    pushThreads({});
    ProjectListNotifier& list = loadedList();
    // A default reply reports no success, which is enough to fail the reload.
    projects.listProjects.pushSuccess(llm::ListProjectsResponse());

    // The failure goes to whoever awaits refresh() and does not enter the list's state, unlike the
    // failure of a first load.
    EXPECT_THROW(testing::waitForTask(list.refresh()), CommonPublicFailure);

    EXPECT_FALSE(list.state().hasError());
    EXPECT_EQ(list.state().value().size(), 1u);
}

TEST_F(ProjectListTest, CurrentProjectFollowsEveryReload)
{
    pushPage({project("p1"), project("p2")});
    pushThreads({thread("t1", "p1")});
    pushThreads({thread("t2a", "p2"), thread("t2b", "p2", 3)});
    ProjectListNotifier& list = loadedList();
    ChatProject onSecondThread = listed()[1].copyWith({.threadId = QStringLiteral("t2b")});
    current().setProject(onSecondThread);

    struct Step {
        const char* what;
        std::function<void()> script;
        std::optional<std::pair<QString, QString>> current;   // project id, thread id
    };
    // The steps build on one another: each reload starts from the current project the previous
    // step left, so their order matters.
    const std::vector<Step> steps{
        {"its thread still listed: stays on it",
            [this] {
                pushPage({project("p1"), project("p2", "新名")});
                pushThreads({thread("t1", "p1")});
                // t2b is listed second, so staying on it shows that the thread is found by its id
                // and not by position.
                pushThreads({thread("t2a", "p2"), thread("t2b", "p2", 5)});
            },
            std::pair{QStringLiteral("p2"), QStringLiteral("t2b")}},
        {"its thread archived elsewhere: the first listed thread",
            [this] {
                pushPage({project("p1"), project("p2")});
                pushThreads({thread("t1", "p1")});
                pushThreads({thread("t2a", "p2")});
            },
            std::pair{QStringLiteral("p2"), QStringLiteral("t2a")}},
        {"the project deleted elsewhere: the first project",
            [this] {
                pushPage({project("p1")});
                pushThreads({thread("t1", "p1")});
            },
            std::pair{QStringLiteral("p1"), QStringLiteral("t1")}},
        {"no projects at all: none", [this] { pushPage({}); }, std::nullopt},
    };
    for (const auto& step : steps) {
        step.script();
        testing::waitForTask(list.refresh());
        const ChatProject* now = current().project();
        if (!step.current) {
            EXPECT_EQ(now, nullptr) << step.what;
            continue;
        }
        ASSERT_NE(now, nullptr) << step.what;
        EXPECT_EQ(std::pair(now->id, now->threadId), *step.current) << step.what;
    }
    EXPECT_TRUE(listed().empty());
}

TEST_F(ProjectListTest, OnlyTheNewestReloadPublishes)
{
    pushPage({project("p1")});
    pushThreads({});
    ProjectListNotifier& list = loadedList();
    auto gate = std::make_shared<test::ReplyGate>();
    // The older reload gets the gated page; the thread listings are queued for whichever reload
    // asks.
    pushPage({project("old")}, {}, gate);
    pushThreads({});
    pushPage({project("new")});
    pushThreads({});

    bool olderDone = false;
    auto olderRefresh = [&]() -> QCoro::Task<void> {
        co_await list.refresh();
        olderDone = true;
    };
    auto older = olderRefresh();
    // The older call has to be waiting at the gate before the newer starts, or the newer one could
    // take the gated reply.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->waiting() == 1; }));
    bool newerDone = false;
    auto newerRefresh = [&]() -> QCoro::Task<void> {
        co_await list.refresh();
        newerDone = true;
    };
    auto newer = newerRefresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return newerDone; }));
    gate->open();
    // The older reload still completes for its caller; only its result is dropped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return olderDone; }));

    ASSERT_EQ(listed().size(), 1u);
    EXPECT_EQ(listed()[0].id, QStringLiteral("new"));
    EXPECT_EQ(current().project()->id, QStringLiteral("new"));
}

TEST_F(ProjectListTest, ALocalChangeWinsOverAReloadInFlight)
{
    pushPage({project("p1")});
    pushThreads({});
    ProjectListNotifier& list = loadedList();
    auto gate = std::make_shared<test::ReplyGate>();
    // The reload would bring back p1's old title and add p9, so a single project with the local
    // title shows that its whole result was dropped, not merged.
    pushPage({project("p1"), project("p9")}, {}, gate);
    pushThreads({});
    pushThreads({});

    bool reloaded = false;
    auto refreshing = [&]() -> QCoro::Task<void> {
        co_await list.refresh();
        reloaded = true;
    };
    auto reload = refreshing();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->waiting() == 1; }));
    const ChatProject local = listed()[0].copyWith({.title = QStringLiteral("本地")});
    list.upsertProject(local);
    gate->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reloaded; }));

    ASSERT_EQ(listed().size(), 1u);
    EXPECT_EQ(listed()[0].title, QStringLiteral("本地"));
    EXPECT_EQ(current().project()->title, QStringLiteral("本地"));
}

TEST_F(ProjectListTest, LocalChangesWaitForAList)
{
    // The gate keeps the first load open, so every change below meets a list that has no value
    // yet.
    auto gate = std::make_shared<test::ReplyGate>();
    pushPage({project("p1")}, {}, gate);
    pushThreads({});
    ProjectListNotifier& list = container.read(projectListProvider);
    ChatProject stray;
    stray.id = QStringLiteral("x");

    list.upsertProject(stray);
    list.updateMessageCount(QStringLiteral("p1"), 3);
    // Renaming and creating finish quietly without a request, while deleting throws, so its caller
    // cannot take it for done.
    testing::waitForTask(list.updateProjectTitle(QStringLiteral("p1"), QStringLiteral("名")));
    testing::waitForTask(list.createProject(QStringLiteral("prov"), QStringLiteral("名")));
    EXPECT_THROW(testing::waitForTask(list.deleteProject(QStringLiteral("p1"), QStringLiteral("r"),
                     llm::PROJECT_WORKSPACE_DISPOSITION_UNSPECIFIED)),
        std::logic_error);

    EXPECT_TRUE(projects.updateProject.requests().empty());
    EXPECT_TRUE(projects.createProject.requests().empty());
    EXPECT_TRUE(projects.deleteProject.requests().empty());
    gate->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list.state().isLoading(); }));
    // The stray project was not kept for later: once the load settles, the list holds only what
    // the server sent.
    ASSERT_EQ(listed().size(), 1u);
    EXPECT_EQ(listed()[0].id, QStringLiteral("p1"));
}

} // namespace
} // namespace tolvane
