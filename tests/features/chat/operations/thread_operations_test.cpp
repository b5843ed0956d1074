// Thread, project, inbox and permission-profile operations: refusals before any call, replies
// that do not count, listings that contradict themselves, and the requests that go out.

#include "tests/features/chat/operations/operations_fixture.h"

#include "features/chat/operations/llm_permission_profile_operations.h"
#include "features/chat/operations/llm_project_inbox_operations.h"
#include "features/chat/operations/llm_project_operations.h"
#include "features/chat/operations/llm_thread_operations.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/common/llm_request_error.h"

namespace tolvane {
namespace {

using testing::waitForTask;

// Tests four groups of operations on threads, projects, the inbox and permission profiles against
// the fake node agent. Each test queues replies on a fake service, runs operations in the same
// order, then looks at the results and at the requests the fake recorded. Bad arguments must fail
// with LlmRequestError before any call, contradicting listings with LlmReplyError, replies that do
// not count with CommonPublicFailure, and transport errors with GrpcPublicFailure. The helpers
// build threads and pages that are valid unless a test changes them, so the tests show just what
// matters to them.
llm::Thread thread(const std::string& id, const std::string& title = "t", llm::ThreadKind kind = llm::THREAD_KIND_USER,
    const std::string& parent = {})
{
    llm::Thread t;
    t.set_thread_id(id);
    t.set_title(title);
    t.set_kind(kind);
    t.set_parent_thread_id(parent);
    t.set_version(3);
    return t;
}

// An empty next token marks the last page; any other non-blank token makes the listing ask again.
llm::ListThreadsResponse threadPage(std::vector<llm::Thread> items, const std::string& next)
{
    llm::ListThreadsResponse page;
    page.set_success(true);
    for (auto& item : items)
        *page.add_threads() = item;
    page.set_next_page_token(next);
    return page;
}

TEST_F(OperationsTest, ThreadArgumentsAreRefusedBeforeAnyCall)
{
    LlmThreadOperations ops(channels);
    // Two ways of naming no profile: a configured id that is only a space, and a reference with
    // nothing set. Both must be refused.
    llm::AgentPermissionProfileRef both;
    both.set_configured_profile_id(" ");
    llm::AgentPermissionProfileRef none;
    const CapabilityRoutingScope scope;
    struct Case {
        const char* refusal;
        // Holds a function and not a started task, so each operation begins only when the loop
        // reaches its case. The functions refer to the locals above, which must outlive the loop.
        std::function<QCoro::Task<void>()> call;
    };
    // The operations return tasks of different types. Awaiting one and dropping its result gives
    // them all one type that fits the table, while an exception still passes through.
    auto discard = [](auto task) -> QCoro::Task<void> { co_await std::move(task); };
    // Blank text counts as missing, an expected version of 0 is refused like a negative one, and
    // unspecified enum values are not sent on.
    const Case cases[] = {
        {"invalid Thread rename", [&] { return discard(ops.renameThread(3, "t1", "  ")); }},
        {"invalid Thread rename", [&] { return discard(ops.renameThread(0, "t1", "title")); }},
        {"invalid Thread rename", [&] { return discard(ops.renameThread(3, " ", "title")); }},
        {"invalid Thread fork request", [&] { return discard(ops.forkThread("r", "t1", " ", "")); }},
        {"invalid Thread lifecycle mutation",
            [&] { return discard(ops.mutateThreadLifecycle(llm::THREAD_LIFECYCLE_ACTION_UNSPECIFIED, 3, "r", "t1")); }},
        {"invalid Thread lifecycle mutation",
            [&] { return discard(ops.mutateThreadLifecycle(llm::THREAD_LIFECYCLE_ACTION_ARCHIVE, 3, " ", "t1")); }},
        {"invalid Thread permission profile mutation", [&] { return discard(ops.setThreadPermissionProfile(3, none, "t1")); }},
        {"invalid Thread permission profile mutation", [&] { return discard(ops.setThreadPermissionProfile(3, both, "t1")); }},
        {"invalid Thread tool approval policy mutation",
            [&] { return discard(ops.setThreadToolApprovalPolicy(3, llm::THREAD_TOOL_APPROVAL_POLICY_UNSPECIFIED, "t1")); }},
        {"invalid Thread memory mode mutation",
            [&] { return discard(ops.setThreadMemoryMode(-1, llm::THREAD_MEMORY_MODE_DISABLED, "t1")); }},
        {"invalid checkpoint restore preview request", [&] { return discard(ops.previewThreadCheckpointRestore(" ", "t1")); }},
        {"invalid checkpoint restore request", [&] { return discard(ops.restoreThreadCheckpoint("c", -1, 3, "r", "t1")); }},
        {"invalid checkpoint restore request", [&] { return discard(ops.restoreThreadCheckpoint("c", 0, 0, "r", "t1")); }},
        {"invalid checkpoint retry request", [&] { return discard(ops.retryThreadCheckpoint(3, "", "r", scope, "t1")); }},
    };
    // A failure of another type comes back with a prefix from failureOf, so this compares the type
    // as well as the text.
    for (const auto& c : cases)
        EXPECT_EQ(failureOf<LlmRequestError>(c.call()), c.refusal);
    EXPECT_TRUE(server.calls().empty());

    // Without a channel the connection fails first, whatever the arguments.
    LlmThreadOperations offline(unconnected);
    // Version 0 with an empty id and title would be an invalid rename if the arguments were
    // checked first, so the type of the error shows the order.
    EXPECT_THROW(waitForTask(offline.renameThread(0, "", "")), ChannelNotInitializedError);
    EXPECT_THROW(waitForTask(offline.listProjectThreads("p1")), ChannelNotInitializedError);
}

TEST_F(OperationsTest, ProjectThreadListingsStayCanonical)
{
    struct Case {
        // Printed when a case fails, since all cases share the same two checks.
        const char* name;
        std::vector<llm::ListThreadsResponse> pages;
        std::string failure;   // empty: the listing succeeds
        // In the order the threads were first seen, across pages.
        std::vector<std::string> ids;
    };
    // A repeat is judged on its content: b on both pages with the same data gives a, b, c, while a
    // with a new title is a conflict. Tokens are compared with all earlier ones and not just the
    // last: n1, n2, n1 fails on the third page, although n1 differs from the n2 before it.
    const Case cases[] = {
        {"an identical repeat is listed once",
            {threadPage({thread("a"), thread("b")}, "n1"), threadPage({thread("b"), thread("c")}, "")}, "", {"a", "b", "c"}},
        {"a blank token ends the listing", {threadPage({thread("a")}, "  ")}, "", {"a"}},
        {"a repeat with another title conflicts",
            {threadPage({thread("a")}, "n1"), threadPage({thread("a", "renamed")}, "")},
            "listThreads returned conflicting snapshots for one thread", {}},
        {"the third page repeats the first token",
            {threadPage({thread("a")}, "n1"), threadPage({thread("b")}, "n2"), threadPage({thread("c")}, "n1")},
            "listThreads returned a repeated page token", {}},
    };
    LlmThreadOperations ops(channels);
    for (const auto& c : cases) {
        // The cases share one queue, so a case must queue exactly the pages its listing will read.
        // A page left over would be served to the next case and spoil it.
        for (const auto& page : c.pages)
            threads.listThreads.pushSuccess(page);
        if (c.failure.empty()) {
            std::vector<std::string> ids;
            for (const auto& t : waitForTask(ops.listProjectThreads("p1")))
                ids.push_back(t.thread_id());
            EXPECT_EQ(ids, c.ids) << c.name;
        } else {
            EXPECT_EQ(failureOf<LlmReplyError>(ops.listProjectThreads("p1")), c.failure) << c.name;
        }
    }
    // The requests of all cases are in this list. The first two belong to the first case: its
    // opening page, and then the page asked for with n1.
    const auto sent = threads.listThreads.requests();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].page_size(), 100);
    EXPECT_FALSE(sent[0].include_archived());
    EXPECT_EQ(sent[1].page_token(), "n1");
    EXPECT_TRUE(lastDeadlineIs("/brivanta.facade.llm.ThreadService/ListThreads", std::chrono::seconds(15)));
}

TEST_F(OperationsTest, UserThreadsAreTheActiveRootThreadsOfTheUser)
{
    // Only root and root2 qualify. The child has the right kind but a parent, and agent has no
    // parent but not the user kind. The order of the reply is kept.
    threads.listThreads.pushSuccess(threadPage({thread("root"), thread("child", "t", llm::THREAD_KIND_USER, "root"),
                                                   thread("agent", "t", llm::THREAD_KIND_UNSPECIFIED), thread("root2")},
        ""));
    LlmThreadOperations ops(channels);
    const auto users = waitForTask(ops.listUserThreads("p1"));
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0].thread_id(), "root");
    EXPECT_EQ(users[1].thread_id(), "root2");
    // Archived threads are left out by asking the server for active ones. The fake returned all
    // four threads regardless, so the kind and parent are checked on the client.
    EXPECT_EQ(threads.listThreads.requests().at(0).lifecycle_filter(), llm::THREAD_LIFECYCLE_FILTER_ACTIVE);
}

TEST_F(OperationsTest, PagedListingsFailOnARepeatedToken)
{
    llm::ListThreadCheckpointsResponse checkpoints;
    checkpoints.set_success(true);
    checkpoints.add_checkpoints()->set_checkpoint_id("c1");
    // Both replies carry the same token. The second one points back to a page already asked for,
    // and following it would keep the listing going in a circle.
    checkpoints.set_next_page_token("again");
    threads.listThreadCheckpoints.push(test::UnaryReply<llm::ListThreadCheckpointsResponse>::success(checkpoints));
    threads.listThreadCheckpoints.push(test::UnaryReply<llm::ListThreadCheckpointsResponse>::success(checkpoints));
    LlmThreadOperations ops(channels);
    EXPECT_EQ(failureOf<LlmReplyError>(ops.listThreadCheckpoints("t1")),
        "listThreadCheckpoints returned a repeated page token");

    llm::ListConfiguredPermissionProfilesResponse first;
    first.set_success(true);
    first.add_profiles()->set_profile_id("p1");
    first.set_next_page_token("n1");
    // The closing page: another profile, and no token to follow.
    auto last = first;
    last.mutable_profiles(0)->set_profile_id("p2");
    last.clear_next_page_token();
    // The first listing reads the first two replies and returns 2 profiles. The second listing
    // reads the other two, meets n1 twice and fails, so the four must stay in this order.
    profiles.listConfiguredPermissionProfiles.pushSuccess(first);
    profiles.listConfiguredPermissionProfiles.pushSuccess(last);
    profiles.listConfiguredPermissionProfiles.pushSuccess(first);
    profiles.listConfiguredPermissionProfiles.pushSuccess(first);
    LlmPermissionProfileOperations profileOps(channels);
    EXPECT_EQ(waitForTask(profileOps.listConfiguredPermissionProfiles()).size(), 2u);
    EXPECT_EQ(failureOf<LlmReplyError>(profileOps.listConfiguredPermissionProfiles()),
        "listConfiguredPermissionProfiles returned a repeated page token");
    // Index 1 is the second page of the listing that succeeded.
    EXPECT_EQ(profiles.listConfiguredPermissionProfiles.requests().at(1).page_token(), "n1");
    EXPECT_TRUE(lastDeadlineIs("/brivanta.facade.llm.PermissionProfileService/ListConfiguredPermissionProfiles", std::chrono::seconds(15)));
}

TEST_F(OperationsTest, RepliesWithoutSuccessOrTheirRecordFail)
{
    LlmThreadOperations ops(channels);
    // Two ways for a reply not to count: an error without success, and success without the thread.
    // The caller sees the same type of failure for both.
    threads.updateThread.pushSuccess(failedWith<llm::ThreadResponse>(common::ERROR_CODE_NOT_FOUND));
    threads.updateThread.pushSuccess(succeeded<llm::ThreadResponse>());
    EXPECT_THROW(waitForTask(ops.renameThread(3, "t1", "x")), CommonPublicFailure);
    EXPECT_THROW(waitForTask(ops.renameThread(3, "t1", "x")), CommonPublicFailure);

    // A compaction counts only with a completed checkpoint, although the reply says success.
    llm::ThreadCheckpointResponse running;
    running.set_success(true);
    // The checkpoint is present but still running, so checking for the record alone would let this
    // through.
    running.mutable_checkpoint()->set_status(llm::THREAD_CHECKPOINT_STATUS_RUNNING);
    threads.compactThread.push(test::UnaryReply<llm::ThreadCheckpointResponse>::success(running));
    EXPECT_THROW(waitForTask(ops.compactThread(3, {}, "t1")), CommonPublicFailure);

    // A purge stopped by blockers still reports what it did.
    llm::PurgeThreadResponse blocked;
    // Here a result in the reply outweighs the missing success flag, so the caller gets the
    // blockers and not an exception. The 1 below counts blocker entries, not the 2 affected things
    // inside the entry.
    blocked.set_success(false);
    blocked.mutable_result()->set_purged_thread_count(0);
    blocked.mutable_result()->add_blockers()->set_affected_count(2);
    threads.purgeThread.push(test::UnaryReply<llm::PurgeThreadResponse>::success(blocked));
    EXPECT_EQ(waitForTask(ops.purgeThread(3, "r1", llm::THREAD_PURGE_SCOPE_CURRENT_ONLY, "t1")).blockers_size(), 1);

    LlmProjectOperations projectOps(channels);
    // The call fails, but the fake has recorded its request by then, so the trimmed provider id
    // can still be checked.
    projects.validateApprovalReviewer.pushSuccess(
        failedWith<llm::ValidateApprovalReviewerResponse>(common::ERROR_CODE_PERMISSION_DENIED));
    EXPECT_THROW(waitForTask(projectOps.validateApprovalReviewer(" prov ")), CommonPublicFailure);
    EXPECT_EQ(projects.validateApprovalReviewer.requests().at(0).provider_id(), "prov");
    EXPECT_TRUE(lastDeadlineIs("/brivanta.facade.llm.ProjectService/ValidateApprovalReviewer", std::chrono::seconds(15)));
}

TEST_F(OperationsTest, ThreadChangesCarryTheirFixedValues)
{
    LlmThreadOperations ops(channels);
    // Success alone would not do: both the create and the rename need a thread in the reply.
    llm::ThreadResponse created = succeeded<llm::ThreadResponse>();
    *created.mutable_thread() = thread("new");
    threads.createThread.pushSuccess(created);
    threads.updateThread.pushSuccess(created);
    llm::ThreadCheckpointResponse done = succeeded<llm::ThreadCheckpointResponse>();
    // Without the completed status both compactions below would throw.
    done.mutable_checkpoint()->set_status(llm::THREAD_CHECKPOINT_STATUS_COMPLETED);
    threads.compactThread.push(test::UnaryReply<llm::ThreadCheckpointResponse>::success(done));
    threads.compactThread.push(test::UnaryReply<llm::ThreadCheckpointResponse>::success(done));

    EXPECT_EQ(waitForTask(ops.createUserThread("p1", "r1", "Hello")).thread_id(), "new");
    // The caller gave only project, request id and title. The user kind and the root relation are
    // filled in by the operation.
    const auto create = threads.createThread.requests().at(0);
    EXPECT_EQ(create.kind(), llm::THREAD_KIND_USER);
    EXPECT_EQ(create.relation_kind(), llm::THREAD_RELATION_KIND_ROOT);
    EXPECT_EQ(create.request_id(), "r1");
    EXPECT_TRUE(lastDeadlineIs("/brivanta.facade.llm.ThreadService/CreateThread", std::chrono::seconds(15)));

    // Spaces around the id and the title are removed before sending. A title that is blank after
    // that is what the refusal test covers.
    waitForTask(ops.renameThread(4, " t1 ", "  Named  "));
    const auto rename = threads.updateThread.requests().at(0);
    EXPECT_EQ(rename.thread_id(), "t1");
    EXPECT_EQ(rename.title(), "Named");
    EXPECT_EQ(rename.expected_version(), 4);
    // A rename takes no request id from its caller, so one is generated. 36 characters is the
    // length of a UUID written with hyphens and without braces: 32 digits and 4 hyphens.
    EXPECT_EQ(rename.request_id().size(), 36u);

    // The last argument is optional text. Blank text there is no reason to refuse the call, unlike
    // a blank title in a rename, so both compactions reach the server.
    waitForTask(ops.compactThread(4, {}, "t1", std::string(" keep ")));
    waitForTask(ops.compactThread(4, {}, "t1", std::string("  ")));
    EXPECT_EQ(server.callsTo("/brivanta.facade.llm.ThreadService/CompactThread").size(), 2u);
    // Compaction is given 120 seconds, where the creation above gets 15.
    EXPECT_TRUE(lastDeadlineIs("/brivanta.facade.llm.ThreadService/CompactThread", std::chrono::seconds(120)));
}

TEST_F(OperationsTest, ProjectOperationsAgainstTheNodeAgent)
{
    LlmProjectOperations ops(channels);
    llm::ListProjectsResponse page;
    page.set_success(true);
    page.add_projects()->set_project_id("p1");
    projects.listProjects.pushSuccess(page);
    // Taken by the second listing, which must throw instead of returning an empty page.
    projects.listProjects.pushSuccess(failedWith<llm::ListProjectsResponse>(common::ERROR_CODE_INTERNAL_ERROR));
    // One call fetches one page: size and token come from the caller and the reply is handed back,
    // without following further tokens as the thread listings do.
    EXPECT_EQ(waitForTask(ops.listProjects(50, "t1")).projects_size(), 1);
    EXPECT_THROW(waitForTask(ops.listProjects(50, "")), CommonPublicFailure);
    const auto listed = projects.listProjects.requests().at(0);
    EXPECT_EQ(listed.page_size(), 50);
    EXPECT_EQ(listed.page_token(), "t1");
    EXPECT_FALSE(listed.include_archived());

    llm::UpdateProjectResponse updated;
    updated.set_success(true);
    updated.mutable_project()->set_project_id("p1");
    projects.updateProject.pushSuccess(updated);
    // The call itself fails here, so there is no reply to judge. That gives GrpcPublicFailure,
    // where a reply without success gives CommonPublicFailure.
    projects.updateProject.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down"));
    // A list that is given but empty means that the selection is to be cleared. A list that is not
    // given leaves it alone.
    waitForTask(ops.updateProject("p1", {.selectedSkillIds = std::vector<std::string>{}}));
    EXPECT_TRUE(projects.updateProject.requests().at(0).should_clear_selected_skill_ids());
    EXPECT_THROW(waitForTask(ops.updateProject("p1", {.title = "x"})), GrpcPublicFailure);

    // A purge stopped by blockers still answers its report.
    llm::DeleteProjectResponse blocked;
    blocked.set_success(false);
    blocked.mutable_report()->set_project_id("p1");
    projects.deleteProject.pushSuccess(blocked);
    EXPECT_EQ(waitForTask(ops.deleteProject("p1", "r1", llm::PROJECT_WORKSPACE_DISPOSITION_KEEP)).project_id(), "p1");
    const auto deleted = projects.deleteProject.requests().at(0);
    // The caller passes no confirmation; the operation sets it on the request itself.
    EXPECT_TRUE(deleted.confirmed());
    EXPECT_EQ(deleted.request_id(), "r1");
}

// Builds requests without sending them, so no fixture is needed. It fixes the difference between a
// field that is left out and one that is given as empty.
TEST(ProjectUpdateRequest, SendsOnlyTheGivenFields)
{
    const auto untouched = LlmProjectOperations::updateRequest("p1", {.title = "T"});
    EXPECT_EQ(untouched.title(), "T");
    // Presence is checked and not the value, because an absent field and an empty string would
    // read the same.
    EXPECT_FALSE(untouched.has_provider_id());
    EXPECT_FALSE(untouched.should_clear_selected_tool_ids());
    EXPECT_FALSE(untouched.has_approval_reviewer());

    // A repeated field looks the same when empty and when absent, so the clear flag has to carry
    // the wish to empty the list. The tools get the flag and no ids; the skills get one id and no
    // flag.
    const auto cleared = LlmProjectOperations::updateRequest("p1",
        {.selectedToolIds = std::vector<std::string>{}, .selectedSkillIds = std::vector<std::string>{"s1"}});
    EXPECT_TRUE(cleared.should_clear_selected_tool_ids());
    EXPECT_EQ(cleared.selected_tool_ids_size(), 0);
    EXPECT_FALSE(cleared.should_clear_selected_skill_ids());
    EXPECT_EQ(cleared.selected_skill_ids_size(), 1);
    EXPECT_FALSE(cleared.has_title());
}

TEST_F(OperationsTest, InboxReadMarksAndQueries)
{
    LlmProjectInboxOperations ops(channels);
    // Exactly 100 ids, the most that is accepted, each with a leading space to be trimmed.
    QStringList hundred;
    for (int i = 0; i < 100; ++i)
        hundred << QStringLiteral(" id%1").arg(i);
    // One more distinct id makes 101, which trimming and dropping repeats cannot reduce.
    auto tooMany = hundred;
    tooMany << QStringLiteral("id100");
    EXPECT_EQ(failureOf<LlmRequestError>(ops.markProjectInboxItemsRead(tooMany, "p1")),
        "invalid project inbox read mutation");
    // The query is checked as soon as the pages are asked for, before a first page is fetched, so
    // the refusal is thrown from the call itself.
    try {
        ops.inboxPages({QStringLiteral("p1"), llm::PROJECT_INBOX_ITEM_KIND_UNSPECIFIED, false});
        ADD_FAILURE() << "no refusal";
    } catch (const LlmRequestError& refused) {
        EXPECT_STREQ(refused.what(), "invalid project inbox query");
    }
    EXPECT_TRUE(server.calls().empty());

    llm::MarkProjectInboxItemsReadResponse marked;
    marked.set_success(true);
    // Unread and marked counts differ so that the result shows which is returned: the 4 still
    // unread.
    marked.set_unread_count(4);
    marked.set_marked_count(100);
    inbox.markRead.push(test::UnaryReply<llm::MarkProjectInboxItemsReadResponse>::success(marked));
    // The list has 102 entries. After trimming, the second id0 is a repeat and the empty entry is
    // dropped, which leaves 100. The limit therefore applies to the cleaned list, not to what the
    // caller passed.
    EXPECT_EQ(waitForTask(ops.markProjectInboxItemsRead(hundred + QStringList{" id0", ""}, " p1 ")), 4);
    EXPECT_EQ(inbox.readMutations().at(0).item_ids_size(), 100);
    EXPECT_EQ(inbox.readMutations().at(0).project_id(), "p1");
}

} // namespace
} // namespace tolvane
