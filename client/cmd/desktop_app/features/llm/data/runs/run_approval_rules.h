#pragma once

// Which decisions the app may send on a pending approval. Approvals of actions (tool calls, file
// changes, hooks, connector actions, agent steps) are decided only when their details bind them
// to one exact action; otherwise their evidence is shown as incomplete and nothing is offered.

#include "core/services/capability_routing_scope.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QDateTime>

#include <optional>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class RunApprovalRules {
public:
    static constexpr int kDigestBytes = 32;

    // True for the action types that "approve the rest of this run" may cover.
    static bool isActionType(llm::RunApprovalType type);
    // A review counts only with trusted parameter-safety and history projections.
    static bool isReviewComplete(const llm::RunApprovalReview& review);
    static bool isParameterSafetyTrusted(const llm::RunApprovalParameterSafetySummary& safety);
    // Only evidence of the project-capability scope is trusted.
    static bool isHistoryEvidenceTrusted(const llm::RunApprovalHistoryEvidence& history);
    // The type's binding rule holds (types without such a rule always pass).
    static bool isBound(const llm::RunApproval& approval);
    // Managed-compute egress asks are shown apart and never covered by a run-wide approval.
    static bool asksManagedComputeEgress(const llm::RunApproval& approval);
    // The ask names a retrieval phase, its run, call and scope, a standard LAN candidate with a
    // worker of that phase, and every digest at its full 32 bytes.
    static bool isEgressComplete(const brivanta::facade::route::ManagedComputeEgressRequest& egress);
    // An egress ask is decided only when complete, for its own run and the app's current scope.
    static bool isEgressDecidable(const llm::RunApproval& approval,
        const std::optional<CapabilityRoutingScope>& currentScope);
    // The decisions that the approval's type and evidence allow; empty when the approval cannot
    // be decided here.
    static std::vector<llm::RunApprovalDecision> offeredDecisions(const llm::RunApproval& approval,
        const std::optional<CapabilityRoutingScope>& currentScope);
    // What the user is offered at `now`: nothing for an approval that no longer waits, or whose
    // automatic resolution has passed its deadline; otherwise offeredDecisions.
    static std::vector<llm::RunApprovalDecision> decisionsAt(const llm::RunApproval& approval,
        const std::optional<CapabilityRoutingScope>& currentScope, const QDateTime& now);
};

} // namespace tolvane
