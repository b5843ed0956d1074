#pragma once

// A decision a run waits for (run a tool, accept file changes or a cost, run a hook, let a
// connector act, answer questions), as the run workspace shows it.
//
//   RunApproval approval = mapRunApproval(message);
//   if (approval.toolExecution && approval.toolExecution->review
//       && approval.toolExecution->review->isTrustedProjection()) ...

#include "features/chat/domain/run_approval_details.h"
#include "features/chat/domain/user_question_item.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace tolvane {

enum class RunApprovalType {
    unspecified,
    manual,
    agentStep,
    fileChanges,
    userInput,
    toolExecution,
    runCost,
    runCostLimit,
    dataProcessing,
    lifecycleHook,
    connectorAction,
};

enum class RunApprovalStatus { unspecified, pending, approving, approved, rejected, cancelled, answered };
enum class RunApprovalRiskLevel { unspecified, safe, low, high };

// Sent as RUN_APPROVAL_DECISION_APPROVE (1) ... ANSWER (4).
enum class RunApprovalDecision { approve = 1, reject, cancel, answer };

struct RunApproval {
    QString approvalId;
    QString projectId;
    QString runId;
    RunApprovalType type = RunApprovalType::unspecified;
    RunApprovalStatus status = RunApprovalStatus::unspecified;
    RunApprovalRiskLevel riskLevel = RunApprovalRiskLevel::unspecified;
    QString title;
    QString description;
    QList<UserQuestionItem> questions;
    QString relatedToolCallId;
    QString relatedArtifactId;
    std::optional<RunCostQuote> costQuote;
    std::optional<RunToolApprovalDetails> toolExecution;
    std::optional<RunLifecycleHookApprovalDetails> lifecycleHook;
    std::optional<RunFileChangesApprovalDetails> fileChanges;
    std::optional<RunConnectorActionApprovalDetails> connectorAction;
    std::optional<MCPElicitationContext> mcpElicitation;
    // Only when an unanswered question goes on without an answer after this long.
    std::optional<std::chrono::milliseconds> autoResolveAfter;
    std::optional<QDateTime> createdAt;   // UTC
};

} // namespace tolvane
