#pragma once

// The fake node agent's run service behind the real approval service, and the approvals and
// changesets the file change tests script.

#include "features/chat/domain/stream_payloads.h"
#include "features/chat/engine/llm_approval_service.h"
#include "features/chat/engine/llm_grpc_service.h"

#include "tests/features/llm/fake_agent_channel.h"
#include "testing/fake_llm/fake_run_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane::test {

// The digest of the changes the scripted changesets show; a file-changes approval is issued for it.
inline const std::string kReviewDigest(32, 'r');

// A file-changes approval carries complete evidence: the review digest, the files and one WRITE
// access to the project workspace.
inline llm::RunApproval runApproval(const std::string& id, const std::string& runId,
    llm::RunApprovalType type = llm::RUN_APPROVAL_TYPE_FILE_CHANGES,
    llm::RunApprovalStatus status = llm::RUN_APPROVAL_STATUS_PENDING, const std::string& reviewDigest = kReviewDigest)
{
    llm::RunApproval approval;
    approval.set_approval_id(id);
    approval.set_project_id("project-1");
    approval.set_run_id(runId);
    approval.set_type(type);
    approval.set_status(status);
    if (type == llm::RUN_APPROVAL_TYPE_FILE_CHANGES) {
        auto* changes = approval.mutable_file_changes();
        changes->set_review_sha256(reviewDigest);
        changes->set_total_files(3);
        auto* access = changes->add_required_accesses()->mutable_file_system();
        access->set_scope(llm::AGENT_FILE_SYSTEM_SCOPE_PROJECT_WORKSPACE);
        access->set_operation(llm::AGENT_FILE_SYSTEM_OPERATION_WRITE);
    }
    return approval;
}

inline FileChangeset reviewedChangeset(const QString& runId, const std::string& reviewDigest = kReviewDigest)
{
    FileChangeset changeset;
    changeset.projectId = QStringLiteral("project-1");
    changeset.runId = runId;
    changeset.reviewSha256 = QByteArray::fromStdString(reviewDigest);
    changeset.totalFiles = 3;
    return changeset;
}

inline llm::ListPendingRunApprovalsResponse pendingReply(const std::vector<llm::RunApproval>& approvals)
{
    llm::ListPendingRunApprovalsResponse reply;
    reply.set_success(true);
    for (const auto& approval : approvals)
        *reply.add_approvals() = approval;
    return reply;
}

inline llm::ResolveRunApprovalResponse resolvedReply(const llm::RunApproval& approval)
{
    llm::ResolveRunApprovalResponse reply;
    reply.set_success(true);
    *reply.mutable_approval() = approval;
    return reply;
}

class FileChangesServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&runs);
        server.start();
        channels.connectTo(server);
    }

    FakeRunService runs;
    FakeNodeAgentServer server;
    tolvane::FakeAgentChannel channels;
    LLMGrpcService service{channels};
    LLMApprovalService& approvals = service.approvals();
};

} // namespace tolvane::test
