/*
 * Runs the title generator against fake project and thread services behind a real client
 * connection. Automatic naming lists the threads, checks the one asked for and sends a rename;
 * naming on demand renames the project instead. Replies are queued on the fakes before the call
 * that consumes them, and the tests then read the recorded requests to see what was sent. A reply
 * gate can hold an answer back, which gives a test time to start a second naming while the first
 * is still waiting.
 */
#include "features/chat/support/title_generator.h"

#include "features/chat/projects/current_project_notifier.h"
#include "features/chat/projects/project_list_notifier.h"

#include "features/chat/operations/llm_project_operations.h"
#include "features/chat/operations/llm_thread_operations.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/fake_project_service.h"
#include "testing/fake_llm/fake_thread_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

// With the default title this thread may be named automatically. Its version of 3 is what a rename
// has to send back as the expected version.
llm::Thread placeholder(const std::string& id, const std::string& title = "新任务")
{
    llm::Thread thread;
    thread.set_thread_id(id);
    thread.set_project_id("p1");
    thread.set_kind(llm::THREAD_KIND_USER);
    thread.set_lifecycle_state(llm::THREAD_LIFECYCLE_STATE_ACTIVE);
    thread.set_version(3);
    thread.set_title(title);
    return thread;
}

// The shortest conversation that can be named: a request and its completed answer. Its front()
// alone is a conversation without an answer.
std::vector<ConversationMessage> answered(const QString& request)
{
    return {{.id = QStringLiteral("u"), .role = ConversationRole::user, .content = request},
        {.id = QStringLiteral("a"), .role = ConversationRole::assistant, .status = ConversationStatus::completed,
            .content = QStringLiteral("好的")}};
}

class TitleGeneratorTest : public ::testing::Test {
protected:
    // The services are registered before the server starts, and the channels connect once it is
    // running.
    void SetUp() override
    {
        server.addService(&projects);
        server.addService(&threads);
        server.start();
        channels.connectTo(server);
    }

    // Queues the answer to one list call. With a gate, that answer is held until the test opens
    // it.
    void listThreads(std::initializer_list<llm::Thread> listed, std::shared_ptr<test::ReplyGate> gate = {})
    {
        llm::ListThreadsResponse reply;
        reply.set_success(true);
        for (const auto& thread : listed)
            *reply.add_threads() = thread;
        threads.listThreads.push(test::UnaryReply<llm::ListThreadsResponse>::success(reply, std::move(gate)));
    }

    // The renamed thread in the reply is always "t1", whichever thread the request names.
    void answerRename(const std::string& title)
    {
        llm::ThreadResponse reply;
        reply.set_success(true);
        *reply.mutable_thread() = placeholder("t1", title);
        threads.updateThread.pushSuccess(reply);
    }

    // One project "p1" open on "t1".
    void loadProjectList()
    {
        llm::ListProjectsResponse page;
        page.set_success(true);
        page.add_projects()->set_project_id("p1");
        projects.listProjects.pushSuccess(page);
        listThreads({placeholder("t1")});
        // Both replies are already queued at this point, since building the list starts the calls
        // that use them.
        projectList.build();
        ASSERT_TRUE(QTest::qWaitFor([&] { return projectList.state().hasValue(); }));
    }

    // The order of these members matters: the operations are built on the channels, the project
    // list on the operations, and the generator on both. Destruction runs the other way, so the
    // generator goes first and the fakes last.
    test::FakeProjectService projects;
    test::FakeThreadService threads;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    LlmProjectOperations projectOperations{channels};
    LlmThreadOperations threadOperations{channels};
    CurrentProjectNotifier current;
    ProjectListNotifier projectList{projectOperations, threadOperations, current};
    QStringList renamedProjects;
    TitleGenerator titles{threadOperations, projectList,
        [this](const QString& projectId) { renamedProjects << projectId; }};
};

// "t0" is also a placeholder and comes first in the list, so the rename of "t1" proves that the
// thread is found by its id. The heading mark, the number and the quotes of the request are gone
// from the title.
TEST_F(TitleGeneratorTest, NamesAPlaceholderThreadAfterItsFirstAnswer)
{
    listThreads({placeholder("t0"), placeholder("t1")});
    answerRename("周报草稿");

    titles.autoGenerateThreadTitle(answered(QStringLiteral("## 1. “周报草稿”")), QStringLiteral("p1"),
        QStringLiteral("t1"));
    // The naming counts as running as soon as the call returns, before any reply has been handled.
    EXPECT_TRUE(titles.busy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !titles.busy(); }));

    const auto renames = threads.updateThread.requests();
    ASSERT_EQ(renames.size(), 1u);
    EXPECT_EQ(renames[0].thread_id(), "t1");
    EXPECT_EQ(renames[0].expected_version(), 3);
    EXPECT_EQ(renames[0].title(), "周报草稿");
    EXPECT_EQ(renamedProjects, QStringList{QStringLiteral("p1")});
}

// The first naming finds a title that is no placeholder, and the second gets an error instead of a
// list. Both must end with busy() false, no rename sent and no callback made.
TEST_F(TitleGeneratorTest, LeavesAThreadTheUserNamedAndRetriesNothingOnFailure)
{
    listThreads({placeholder("t1", "我的标题")});
    titles.autoGenerateThreadTitle(answered(QStringLiteral("写周报")), QStringLiteral("p1"), QStringLiteral("t1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !titles.busy(); }));

    threads.listThreads.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, ""));
    titles.autoGenerateThreadTitle(answered(QStringLiteral("写周报")), QStringLiteral("p1"), QStringLiteral("t1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !titles.busy(); }));

    EXPECT_TRUE(threads.updateThread.requests().empty());
    EXPECT_TRUE(renamedProjects.isEmpty());
}

// Each case lacks one thing a naming needs. The last has a request, but "- > \"\"" has nothing
// left once its markers and quotes are removed.
TEST_F(TitleGeneratorTest, NothingToNameStartsNoNaming)
{
    const std::vector<std::tuple<const char*, std::vector<ConversationMessage>, QString, QString>> cases{
        {"no project", answered(QStringLiteral("写周报")), QString(), QStringLiteral("t1")},
        {"no thread", answered(QStringLiteral("写周报")), QStringLiteral("p1"), QString()},
        {"no completed answer", {answered(QStringLiteral("写周报")).front()}, QStringLiteral("p1"), QStringLiteral("t1")},
        {"only markers", answered(QStringLiteral("- > \"\"")), QStringLiteral("p1"), QStringLiteral("t1")},
    };
    for (const auto& [why, messages, projectId, threadId] : cases) {
        titles.autoGenerateThreadTitle(messages, projectId, threadId);
        EXPECT_FALSE(titles.busy()) << why;
    }
    // The refusal comes before any call to the service, not after a list has been fetched.
    EXPECT_TRUE(threads.listThreads.requests().empty());
}

// The gate keeps the first naming waiting for its list, so the second call is sure to arrive while
// it is busy. The second is dropped rather than queued: one list request, one rename, and the
// title "第一".
TEST_F(TitleGeneratorTest, ASecondCompletionWhileNamingIsIgnored)
{
    auto gate = std::make_shared<test::ReplyGate>();
    listThreads({placeholder("t1")}, gate);
    answerRename("第一");

    titles.autoGenerateThreadTitle(answered(QStringLiteral("第一")), QStringLiteral("p1"), QStringLiteral("t1"));
    titles.autoGenerateThreadTitle(answered(QStringLiteral("第二")), QStringLiteral("p1"), QStringLiteral("t1"));
    gate->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !titles.busy(); }));

    EXPECT_EQ(threads.listThreads.requests().size(), 1u);
    ASSERT_EQ(threads.updateThread.requests().size(), 1u);
    EXPECT_EQ(threads.updateThread.requests()[0].title(), "第一");
}

// The on-demand title comes from the newest request, "按需标题", although it has no answer yet; the
// answered "旧问题" is not used. It goes out as a project update, so a thread rename could come only
// from the automatic naming that was replaced.
TEST_F(TitleGeneratorTest, AnOnDemandNamingReplacesAnAutomaticOneInFlight)
{
    loadProjectList();
    auto gate = std::make_shared<test::ReplyGate>();
    listThreads({placeholder("t1")}, gate);
    llm::UpdateProjectResponse renamed;
    renamed.set_success(true);
    renamed.mutable_project()->set_project_id("p1");
    renamed.mutable_project()->set_title("按需标题");
    projects.updateProject.pushSuccess(renamed);

    titles.autoGenerateThreadTitle(answered(QStringLiteral("自动标题")), QStringLiteral("p1"), QStringLiteral("t1"));
    // Waits until the list call is held at the gate, so that the automatic naming really is in
    // flight when it is replaced.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->waiting() == 1; }));
    std::vector<ConversationMessage> conversation = answered(QStringLiteral("旧问题"));
    conversation.push_back({.id = QStringLiteral("u2"), .role = ConversationRole::user, .content = QStringLiteral("按需标题")});
    testing::waitForTask(titles.generateTitleForProject(projectList.state().value().front(), conversation));
    // The gate is still shut here: the replaced naming no longer counts as busy even though its
    // answer is outstanding.
    EXPECT_FALSE(titles.busy());
    gate->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->waiting() == 0; }));
    // Round trips on the same connection after the held answer: the stale naming has resumed, and
    // a rename it sent would have reached the node agent, by the time they return.
    for (int i = 0; i < 2; ++i) {
        // Each round trip uses up one queued reply; an empty list is enough.
        listThreads({});
        testing::waitForTask(threadOperations.listUserThreads("p1"));
    }

    EXPECT_EQ(projects.updateProject.requests().at(0).title(), "按需标题");
    EXPECT_EQ(projectList.state().value().front().title, QStringLiteral("按需标题"));
    EXPECT_TRUE(threads.updateThread.requests().empty());
    EXPECT_FALSE(titles.busy());
}

} // namespace
} // namespace tolvane
