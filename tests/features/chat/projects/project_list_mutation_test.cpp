/*
 * Runs the calls that create, rename, recount and delete chat projects, and checks the listed
 * entries, the current project and the requests sent. Each test starts from the same two listed
 * projects, queues replies, waits for its calls and then reads the list and the current project,
 * which are separate states and may differ. Replies of one kind are used in the order they were
 * queued, so they must be pushed before the calls and in step with them.
 */
#include "project_list_fixture.h"

#include "core/services/common_public_failure.h"

#include <QUuid>

namespace tolvane {
namespace {

class ProjectListMutationTest : public ProjectListTest {
protected:
    // p1 open on t1 (4 messages, 100 tokens), p2 without threads; p1 current.
    ProjectListNotifier& twoProjects()
    {
        // The project itself reports 50 messages and its thread 4, so a listed count tells which
        // of the two it was taken from.
        pushPage({project("p1", "新对话", 50), project("p2", "乙")});
        pushThreads({thread("t1", "p1", 4, 100)});
        // One thread reply is queued for each project of the page, in the page's order; this empty
        // one is p2's.
        pushThreads({});
        return loadedList();
    }

    // Repeats the project's own count of 50: an entry that took its count from this reply would
    // show 50 instead of the thread's 4.
    static llm::UpdateProjectResponse renamedReply(const std::string& id, const std::string& title)
    {
        llm::UpdateProjectResponse reply;
        reply.set_success(true);
        *reply.mutable_project() = project(id, title, 50);
        return reply;
    }
};

TEST_F(ProjectListMutationTest, CreateListsTheProjectFirstOnItsNewThreadAndMakesItCurrent)
{
    ProjectListNotifier& list = twoProjects();
    // The project comes back untitled although the call asks for 丙. The thread request then
    // carries 新对话, so its title follows the reply and not the argument.
    llm::CreateProjectResponse created;
    created.set_success(true);
    *created.mutable_project() = project("p3", "");
    projects.createProject.pushSuccess(created);
    llm::ThreadResponse newThread;
    newThread.set_success(true);
    *newThread.mutable_thread() = thread("t3", "p3");
    threads.createThread.pushSuccess(newThread);

    testing::waitForTask(list.createProject(QStringLiteral("prov"), QStringLiteral("丙"), QStringLiteral("/w")));

    // Stops the test on a shorter list, which the indexing below would read past.
    ASSERT_EQ(listed().size(), 3u);
    EXPECT_EQ(listed()[0].id, QStringLiteral("p3"));
    EXPECT_EQ(listed()[0].threadId, QStringLiteral("t3"));
    EXPECT_EQ(current().project()->threadId, QStringLiteral("t3"));
    const auto request = projects.createProject.requests().at(0);
    EXPECT_EQ(request.provider_id(), "prov");
    EXPECT_EQ(request.title(), "丙");
    EXPECT_EQ(request.workspace_path(), "/w");
    const auto threadRequest = threads.createThread.requests().at(0);
    EXPECT_EQ(threadRequest.title(), "新对话");   // the reply's project had no title
    // Text that is no UUID parses to a null QUuid, whose version is not Random, so this checks the
    // form as well as the version.
    EXPECT_EQ(QUuid::fromString(QString::fromStdString(threadRequest.request_id())).version(), QUuid::Random);
}

TEST_F(ProjectListMutationTest, AFailedCreateListsNothing)
{
    ProjectListNotifier& list = twoProjects();
    const ProjectList before = listed();
    // The call itself succeeds; the failure lies in the reply, whose success flag keeps its
    // default of false.
    llm::CreateProjectResponse refused;
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_NOT_FOUND);
    projects.createProject.pushSuccess(refused);
    // The project exists, but its first thread cannot be made.
    llm::CreateProjectResponse created;
    created.set_success(true);
    *created.mutable_project() = project("p3");
    projects.createProject.pushSuccess(created);
    threads.createThread.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, ""));

    // The first call uses up the refusal and the second gets p3, so the one queued thread failure
    // is met by the second.
    EXPECT_THROW(testing::waitForTask(list.createProject(QStringLiteral("prov"), QStringLiteral("丙"))),
        CommonPublicFailure);
    EXPECT_ANY_THROW(testing::waitForTask(list.createProject(QStringLiteral("prov"), QStringLiteral("丙"))));

    EXPECT_EQ(listed(), before);
    EXPECT_EQ(current().project()->id, QStringLiteral("p1"));
}

TEST_F(ProjectListMutationTest, RenameKeepsTheThreadAndItsCounts)
{
    ProjectListNotifier& list = twoProjects();
    projects.updateProject.pushSuccess(renamedReply("p1", "季度复盘"));

    testing::waitForTask(list.updateProjectTitle(QStringLiteral("p1"), QStringLiteral("季度复盘")));

    const ChatProject& entry = listed()[0];
    EXPECT_EQ(entry.title, QStringLiteral("季度复盘"));
    EXPECT_FALSE(entry.isDefaultTitle);
    EXPECT_EQ(entry.threadId, QStringLiteral("t1"));
    EXPECT_EQ(entry.messageCount, 4);   // the thread's, not the project's 50
    EXPECT_EQ(entry.totalTokens, 100);
    EXPECT_EQ(*current().project(), entry);
    const auto request = projects.updateProject.requests().at(0);
    EXPECT_EQ(request.project_id(), "p1");
    EXPECT_EQ(request.title(), "季度复盘");
    // An unset field, not an empty one: a rename sends nothing about settings.
    EXPECT_FALSE(request.has_settings());
}

TEST_F(ProjectListMutationTest, RenameLeavesTheConversationOnTheThreadItShows)
{
    ProjectListNotifier& list = twoProjects();
    // Only the current project moves to t9 with 2 messages; the listed entry for the same p1 stays
    // on t1 with 4.
    current().setProject(listed()[0].copyWith({.threadId = QStringLiteral("t9"), .messageCount = 2}));
    projects.updateProject.pushSuccess(renamedReply("p1", "季度复盘"));

    testing::waitForTask(list.updateProjectTitle(QStringLiteral("p1"), QStringLiteral("季度复盘")));

    EXPECT_EQ(listed()[0].threadId, QStringLiteral("t1"));
    EXPECT_EQ(current().project()->title, QStringLiteral("季度复盘"));
    // Copying the renamed list entry over the current project would give t1 and 4 here.
    EXPECT_EQ(current().project()->threadId, QStringLiteral("t9"));
    EXPECT_EQ(current().project()->messageCount, 2);
}

TEST_F(ProjectListMutationTest, MessageCountChangesTheListedEntryOnly)
{
    ProjectListNotifier& list = twoProjects();
    // A copy rather than the pointer, which could show the changed project on both sides of the
    // comparison.
    const ChatProject currentBefore = *current().project();

    list.updateMessageCount(QStringLiteral("p1"), 6);

    EXPECT_EQ(listed()[0].messageCount, 6);
    EXPECT_EQ(*current().project(), currentBefore);
}

TEST_F(ProjectListMutationTest, DeleteDropsTheProjectOnlyWhenThePurgeCompleted)
{
    ProjectListNotifier& list = twoProjects();
    // Success is true whatever the status, so only the status in the report can decide whether the
    // project is dropped.
    const auto answer = [&](llm::ProjectPurgeStatus status) {
        llm::DeleteProjectResponse reply;
        reply.set_success(true);
        reply.mutable_report()->set_status(status);
        projects.deleteProject.pushSuccess(reply);
    };
    answer(llm::PROJECT_PURGE_STATUS_BLOCKED);
    answer(llm::PROJECT_PURGE_STATUS_COMPLETED);
    answer(llm::PROJECT_PURGE_STATUS_COMPLETED);

    const auto blocked = testing::waitForTask(
        list.deleteProject(QStringLiteral("p1"), QStringLiteral("r1"), llm::PROJECT_WORKSPACE_DISPOSITION_KEEP));
    // A blocked purge comes back as a result and does not throw.
    EXPECT_EQ(blocked.status(), llm::PROJECT_PURGE_STATUS_BLOCKED);
    EXPECT_EQ(listed().size(), 2u);
    EXPECT_EQ(current().project()->id, QStringLiteral("p1"));

    testing::waitForTask(
        list.deleteProject(QStringLiteral("p1"), QStringLiteral("r2"), llm::PROJECT_WORKSPACE_DISPOSITION_KEEP));
    ASSERT_EQ(listed().size(), 1u);
    // Deleting the current project passes its place to the one that remains.
    EXPECT_EQ(current().project()->id, QStringLiteral("p2"));

    testing::waitForTask(
        list.deleteProject(QStringLiteral("p2"), QStringLiteral("r3"), llm::PROJECT_WORKSPACE_DISPOSITION_KEEP));
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(current().project(), nullptr);

    // Request 0 was the blocked attempt; request 1 is the second attempt at p1, under r2.
    const auto request = projects.deleteProject.requests().at(1);
    EXPECT_EQ(request.project_id(), "p1");
    EXPECT_EQ(request.request_id(), "r2");
    // The caller passes no such flag; deleteProject sets it itself.
    EXPECT_TRUE(request.confirmed());
}

} // namespace
} // namespace tolvane
