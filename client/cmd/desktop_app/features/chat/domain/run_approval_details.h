#pragma once

// The typed details of an approval, one record per kind of action it decides: a tool call, a
// lifecycle hook, pending file changes, a connector action, and the cost quote of a run.
// Protocol records that other services act on again are kept as deep copies.

#include "features/chat/domain/run_approval_review.h"
#include "features/chat/domain/run_managed_compute_egress.h"

#include "brivanta/common/language.pb.h"
#include "brivanta/facade/llm/connectors.pb.h"
#include "brivanta/facade/llm/permissions.pb.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane {

// Carry the protocol numbers 1..8; other numbers are left out of the list.
enum class RunToolApprovalRiskReason {
    notWhitelisted = 1,
    ruleRequiresApproval,
    shellControlSyntax,
    pathOutsideWorkspace,
    unrestrictedInterpreter,
    executableWorkspaceContent,
    networkAccess,
    workspaceBoundaryUnproven,
};

struct RunToolApprovalDetails {
    QString toolCallId;
    QString toolName;
    int approvalKind = 0;
    int riskLevel = 0;    // the protocol number, not mapped
    int callSource = 0;   // the protocol number, not mapped
    QString arguments;
    QString command;
    QString workspace;
    QList<RunToolApprovalRiskReason> riskReasons;
    std::optional<RunApprovalReview> review;
    std::optional<RunManagedComputeEgress> managedComputeEgress;
};

enum class RunLifecycleHookEventKind {
    unspecified = 0,
    sessionStarted = 1,
    sessionSuspending = 2,
    sessionResumed = 3,
    runStarted = 10,
    runCompleted = 11,
    runFailed = 12,
    runCancelled = 13,
    subAgentStarted = 20,
    subAgentCompleted = 21,
    subAgentFailed = 22,
    toolBeforeExecute = 30,
    toolCompleted = 31,
    toolFailed = 32,
    compactionStarted = 40,
    compactionCompleted = 41,
    compactionFailed = 42,
};

struct RunLifecycleHookApprovalDetails {
    QString invocationId;
    QString hookId;
    QString handlerId;
    RunLifecycleHookEventKind eventKind = RunLifecycleHookEventKind::unspecified;
    QList<brivanta::facade::llm::AgentResourceAccess> requiredAccesses;
    std::optional<RunApprovalReview> review;
};

struct RunFileChangesApprovalDetails {
    QByteArray reviewSha256;
    QList<brivanta::facade::llm::AgentResourceAccess> requiredAccesses;
    int totalFiles = 0;
};

struct RunConnectorActionApprovalDetails {
    QString actionId;
    QByteArray actionSha256;
    QString integrationId;
    brivanta::facade::llm::AgentIntegrationKind kind{};
    brivanta::facade::llm::AgentIntegrationOperation operation{};
    brivanta::facade::llm::ConnectorActionTarget target;
    std::int64_t accountRevision = 0;
    QByteArray capabilitySha256;
    std::int64_t permissionProfileRevision = 0;
    QByteArray permissionProfileSha256;
};

struct RunCostQuoteLine {
    QString abilityId;
    QList<brivanta::common::LocalizedText> labels;
    std::int64_t subtotal = 0;
};

struct RunCostQuote {
    QList<RunCostQuoteLine> lines;
    std::int64_t totalAmount = 0;
    std::int64_t approvedMaxAmount = 0;
    std::int64_t availableBalance = 0;
};

} // namespace tolvane
