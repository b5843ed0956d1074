#pragma once

// The automatic review of a tool or lifecycle-hook approval. The approval tiles count a review
// only when isTrustedProjection holds: the rule is the data layer's (RunApprovalRules), applied
// to the fields kept here.

#include "brivanta/facade/llm/permissions.pb.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace tolvane {

enum class RunApprovalReviewerKind { unspecified, hostRules, isolatedAgent };
enum class RunApprovalReviewRecommendation { unspecified, requireUserReview, approve, reject };

// Carry the protocol numbers 1..14; other numbers are left out of the list.
enum class RunApprovalReviewReason {
    permissionAsk = 1,
    permissionDeny,
    allRequiredAccessAllowed,
    highRisk,
    mediumRisk,
    unknownRisk,
    policyRequiresUser,
    incompleteEvidence,
    parameterEvidenceIncomplete,
    priorRejections,
    isolatedAgentSupports,
    isolatedAgentRequiresUser,
    isolatedAgentOpposes,
    isolatedAgentUnavailable,
};

enum class RunApprovalParameterValidationKind { unspecified, notApplicable, boundedStructure, hostPolicyAnalyzed };

struct RunApprovalParameterSafetySummary {
    RunApprovalParameterValidationKind validationKind = RunApprovalParameterValidationKind::unspecified;
    int topLevelFieldCount = 0;
    int totalValueCount = 0;
    int maximumDepth = 0;
    bool rawValuesExcluded = false;
    bool secretValuesExcluded = false;

    bool isTrustedProjection() const;
};

enum class RunApprovalHistoryDecision { unspecified, approved, rejected, cancelled };

// Only evidence of the project-capability scope is kept.
struct RunApprovalHistoryEvidence {
    int approvedCount = 0;
    int rejectedCount = 0;
    int cancelledCount = 0;
    RunApprovalHistoryDecision latestDecision = RunApprovalHistoryDecision::unspecified;
    std::optional<QDateTime> latestResolvedAt;
    int observationLimit = 0;
    bool advisoryOnly = false;

    bool isTrustedProjection() const;
};

struct RunApprovalReview {
    RunApprovalReviewerKind reviewerKind = RunApprovalReviewerKind::unspecified;
    RunApprovalReviewRecommendation recommendation = RunApprovalReviewRecommendation::unspecified;
    QList<RunApprovalReviewReason> reasons;
    QList<brivanta::facade::llm::AgentPermissionRule> permissionEvaluations;
    bool advisoryOnly = false;
    bool hostPolicyFinal = false;
    std::optional<RunApprovalParameterSafetySummary> parameterSafety;
    std::optional<RunApprovalHistoryEvidence> historyEvidence;

    bool isTrustedProjection() const;
};

} // namespace tolvane
