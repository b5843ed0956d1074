// The answer to a changeset resolves the pending file-changes approval of the changeset's own run,
// against the fake node agent's run service.

#include "features/run_workspace/file_changes/domain/file_changes_resolution.h"

#include "features/chat/domain/run_approval_mapping.h"

#include "tests/features/run_workspace/file_changes/file_changes_fixture.h"
#include "testing/coro/wait_for_task.h"

#include <functional>

namespace tolvane {
namespace {

using test::pendingReply;
using test::resolvedReply;
using test::runApproval;

// Each test scripts replies on the fake run service, calls resolveFileChangeset through the real
// approval service, and compares what was returned or thrown with the requests the fake recorded.
// A resolution first takes a listing reply and, only if an approval in it matches the changeset, a
// resolve reply, so the replies are pushed before the call. The matching rule is also tested
// without a server, by passing mapped approvals straight to pendingFileChangesApproval.
class FileChangesResolutionTest : public test::FileChangesServiceTest {};

TEST_F(FileChangesResolutionTest, ApproveAndRejectResolveTheRunsOwnApprovalOnly)
{
    struct Case {
        bool approve;
        llm::RunApprovalDecision decision;
    };
    // Both decisions run against the same fake, whose request log keeps growing: inside the loop
    // the newest request is checked, and the count after the loop covers both rounds.
    for (const Case c : {Case{true, llm::RUN_APPROVAL_DECISION_APPROVE}, Case{false, llm::RUN_APPROVAL_DECISION_REJECT}}) {
        // Listed first: another run's changes, this run's other kinds of approval and a settled one.
        runs.pendingApprovals.push(test::UnaryReply<llm::ListPendingRunApprovalsResponse>::success(pendingReply({
            runApproval("other-run", "run-2"),
            runApproval("tool", "run-1", llm::RUN_APPROVAL_TYPE_TOOL_EXECUTION),
            runApproval("settled", "run-1", llm::RUN_APPROVAL_TYPE_FILE_CHANGES, llm::RUN_APPROVAL_STATUS_APPROVING),
            runApproval("mine", "run-1"),
            runApproval("mine-later", "run-1"),
        })));
        runs.resolveApproval.push(test::UnaryReply<llm::ResolveRunApprovalResponse>::success(
            resolvedReply(runApproval("mine", "run-1"))));
        // "mine" and "mine-later" fit the changeset equally well, so this also pins the tie: the
        // first match in listing order is resolved.
        const RunApproval resolved = testing::waitForTask(
            resolveFileChangeset(approvals, QStringLiteral("project-1"), test::reviewedChangeset("run-1"), c.approve));
        EXPECT_EQ(resolved.approvalId, QStringLiteral("mine"));
        // The scripted reply names "mine" whichever approval was asked for, so only the recorded
        // request proves which one was chosen.
        const auto sent = runs.resolveApprovalRequests().back();
        EXPECT_EQ(sent.approval_id(), "mine");
        EXPECT_EQ(sent.run_id(), "run-1");
        EXPECT_EQ(sent.project_id(), "project-1");
        EXPECT_EQ(sent.decision(), c.decision);
    }
    EXPECT_EQ(runs.resolveApprovalRequests().size(), 2u);
}

TEST_F(FileChangesResolutionTest, WithoutTheRunsPendingApprovalNothingIsResolved)
{
    // Only another run's changes are pending; a changeset without a run matches nothing at all.
    for (const QString& runId : {QStringLiteral("run-1"), QString()}) {
        // The blank approval has the same empty run id as the second changeset. Comparing ids
        // alone would pair the two, so an empty run has to be ruled out separately.
        runs.pendingApprovals.push(test::UnaryReply<llm::ListPendingRunApprovalsResponse>::success(
            pendingReply({runApproval("other-run", "run-2"), runApproval("blank", "")})));
        try {
            testing::waitForTask(
                resolveFileChangeset(approvals, QStringLiteral("project-1"), test::reviewedChangeset(runId), true));
            ADD_FAILURE() << "resolved without an approval of the run";
        } catch (const PendingFileChangesApprovalNotFound& error) {
            // The exact text matters because the views test checks that this message does not
            // reach the user.
            EXPECT_STREQ(error.what(), "pending Run approval not found");
        }
    }
    EXPECT_TRUE(runs.resolveApprovalRequests().empty());
}

TEST(FileChangesApprovalChoice, OnlyAnApprovalForTheReviewedChangesWithCompleteEvidenceIsChosen)
{
    using Edit = std::function<void(llm::RunApproval&)>;
    // Builds one more access for a row to add to the WRITE access runApproval already put in.
    const auto access = [](llm::AgentFileSystemOperation operation, llm::AgentFileSystemScope scope) {
        llm::AgentResourceAccess made;
        made.mutable_file_system()->set_operation(operation);
        made.mutable_file_system()->set_scope(scope);
        return made;
    };
    const auto workspace = llm::AGENT_FILE_SYSTEM_SCOPE_PROJECT_WORKSPACE;
    // The first row changes nothing and is chosen, so a refusal in a later row can only come from
    // that row's edit.
    const struct {
        const char* name;
        Edit edit;
        bool chosen;
    } cases[] = {
        {"as issued", [](auto&) {}, true},
        {"write and delete",
            [&](auto& a) {
                *a.mutable_file_changes()->add_required_accesses() =
                    access(llm::AGENT_FILE_SYSTEM_OPERATION_DELETE, workspace);
            },
            true},
        {"other changes", [](auto& a) { a.mutable_file_changes()->set_review_sha256(std::string(32, 'o')); }, false},
        {"short digest", [](auto& a) { a.mutable_file_changes()->set_review_sha256(std::string(31, 'r')); }, false},
        {"no details", [](auto& a) { a.clear_file_changes(); }, false},
        {"no files", [](auto& a) { a.mutable_file_changes()->set_total_files(0); }, false},
        {"no access", [](auto& a) { a.mutable_file_changes()->clear_required_accesses(); }, false},
        {"two writes",
            [&](auto& a) {
                *a.mutable_file_changes()->add_required_accesses() =
                    access(llm::AGENT_FILE_SYSTEM_OPERATION_WRITE, workspace);
            },
            false},
        {"outside the workspace",
            [](auto& a) {
                // Index 0 is the WRITE access from runApproval. Its operation stays valid, so the
                // scope alone makes the evidence unacceptable.
                a.mutable_file_changes()->mutable_required_accesses(0)->mutable_file_system()->set_scope(
                    llm::AGENT_FILE_SYSTEM_SCOPE_UNSPECIFIED);
            },
            false},
    };
    for (const auto& c : cases) {
        // Built anew for each row so that edits don't pile up. The edit is made on the wire
        // message before mapping, so the row covers mapRunApproval and the choice together.
        llm::RunApproval approval = runApproval("mine", "run-1");
        c.edit(approval);
        const std::vector<RunApproval> pending{mapRunApproval(approval)};
        EXPECT_EQ(pendingFileChangesApproval(pending, test::reviewedChangeset("run-1")).has_value(), c.chosen)
            << c.name;
    }
    // A changeset without its digest is bound to nothing.
    const std::vector<RunApproval> pending{mapRunApproval(runApproval("mine", "run-1"))};
    EXPECT_FALSE(pendingFileChangesApproval(pending, test::reviewedChangeset("run-1", "")));
    // Of two approvals of the run, the one for the reviewed changes.
    const std::vector<RunApproval> two{mapRunApproval(runApproval("older", "run-1", llm::RUN_APPROVAL_TYPE_FILE_CHANGES,
                                           llm::RUN_APPROVAL_STATUS_PENDING, std::string(32, 'o'))),
        mapRunApproval(runApproval("mine", "run-1"))};
    // "older" comes first and belongs to the same run, so a choice by run and status alone would
    // return it; the digest decides.
    EXPECT_EQ(pendingFileChangesApproval(two, test::reviewedChangeset("run-1"))->approvalId, QStringLiteral("mine"));
}

TEST_F(FileChangesResolutionTest, AnApprovalForOtherChangesIsNeverResolved)
{
    // Rejecting is bound to the reviewed digest just as approving is: an answer to one set of
    // changes must not settle an approval issued for another.
    for (const bool approve : {true, false}) {
        runs.pendingApprovals.push(test::UnaryReply<llm::ListPendingRunApprovalsResponse>::success(pendingReply(
            {runApproval("stale", "run-1", llm::RUN_APPROVAL_TYPE_FILE_CHANGES, llm::RUN_APPROVAL_STATUS_PENDING,
                std::string(32, 'o'))})));
        EXPECT_THROW(testing::waitForTask(resolveFileChangeset(approvals, QStringLiteral("project-1"),
                         test::reviewedChangeset("run-1"), approve)),
            PendingFileChangesApprovalNotFound);
    }
    EXPECT_TRUE(runs.resolveApprovalRequests().empty());
}

TEST_F(FileChangesResolutionTest, AFailedListingOrResolutionIsThrownAndNotRetried)
{
    // The listing fails at the transport level, so there is no approval to choose and no resolve
    // request may follow.
    runs.pendingApprovals.push(test::UnaryReply<llm::ListPendingRunApprovalsResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    EXPECT_ANY_THROW(testing::waitForTask(
        resolveFileChangeset(approvals, QStringLiteral("project-1"), test::reviewedChangeset("run-1"), true)));
    EXPECT_TRUE(runs.resolveApprovalRequests().empty());

    runs.pendingApprovals.push(test::UnaryReply<llm::ListPendingRunApprovalsResponse>::success(
        pendingReply({runApproval("mine", "run-1")})));
    // Here the call itself succeeds with an OK status and only the body says no, so the success
    // field has to be checked as well as the status.
    llm::ResolveRunApprovalResponse refused;
    refused.set_success(false);
    runs.resolveApproval.push(test::UnaryReply<llm::ResolveRunApprovalResponse>::success(refused));
    EXPECT_ANY_THROW(testing::waitForTask(
        resolveFileChangeset(approvals, QStringLiteral("project-1"), test::reviewedChangeset("run-1"), false)));
    // The failed listing above sent no resolve request, so a count of one means the refused
    // resolution was sent once and not repeated.
    EXPECT_EQ(runs.resolveApprovalRequests().size(), 1u);
}

} // namespace
} // namespace tolvane
