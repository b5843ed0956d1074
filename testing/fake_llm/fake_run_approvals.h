#pragma once

// Pending approvals of every type as the node agent's run service sends them, each with every
// piece of binding evidence the app trusts; tests spoil one piece at a time. All belong to project
// "project-1" and the given run.
//
//   runs.pendingApprovals.push(UnaryReply<...>::success(pendingApprovalsReply({trustedToolApproval("a-1")})));
//   runs.resolveApproval.push(UnaryReply<...>::success(resolvedReply(approval, RUN_APPROVAL_STATUS_APPROVED)));

#include "brivanta/facade/llm/runs.pb.h"
#include "brivanta/facade/route/route.pb.h"

#include <string>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

inline constexpr const char* kFakeApprovalProject = "project-1";
inline constexpr const char* kFakeApprovalRun = "run-1";

llm::RunApproval agentStepApproval(const std::string& id, const std::string& runId = kFakeApprovalRun);
llm::RunApproval trustedToolApproval(const std::string& id, const std::string& runId = kFakeApprovalRun);
llm::RunApproval trustedLifecycleHookApproval(const std::string& id, const std::string& runId = kFakeApprovalRun);
llm::RunApproval trustedFileChangesApproval(const std::string& id, const std::string& runId = kFakeApprovalRun);
llm::RunApproval trustedConnectorActionApproval(const std::string& id, const std::string& runId = kFakeApprovalRun);
// A quote of 120 credits with 500 available and an upper bound of 200.
llm::RunApproval runCostApproval(const std::string& id, const std::string& runId = kFakeApprovalRun);
llm::RunApproval dataProcessingApproval(const std::string& id, const std::string& runId = kFakeApprovalRun);
llm::RunApproval manualApproval(const std::string& id, const std::string& runId = kFakeApprovalRun);
// Questions of the user-input approval are added by the test.
llm::RunApproval userInputApproval(const std::string& id, const std::string& runId = kFakeApprovalRun);
llm::UserQuestionItem userQuestion(const std::string& id, const std::string& text, llm::UserInputKind kind,
    std::vector<std::string> options = {});

// A complete LAN request of `phase` for the given profile and space; its run is `runId`.
brivanta::facade::route::ManagedComputeEgressRequest managedComputeEgressRequest(
    brivanta::facade::route::ManagedComputeInvocationPhase phase, const std::string& runId = kFakeApprovalRun);
// A tool approval of "managed_rag_remote_inference" carrying a rerank request for profile
// "profile" (generation 3) and space "space" (revision 9).
llm::RunApproval managedComputeApproval(const std::string& id, const std::string& runId = kFakeApprovalRun);

llm::ListPendingRunApprovalsResponse pendingApprovalsReply(const std::vector<llm::RunApproval>& approvals);
llm::ResolveRunApprovalResponse resolvedReply(llm::RunApproval approval, llm::RunApprovalStatus status);

} // namespace tolvane::test
