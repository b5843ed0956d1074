#pragma once

// Whether an approval request carries complete, self-consistent host metadata. The approval
// dialog offers "approve" only when hasValidHostMetadata holds; denying is always possible.

#include "brivanta/facade/llm/runs.pb.h"
#include "brivanta/facade/notification/notification.pb.h"

namespace tolvane::approval_evidence {

// Raw and secret values excluded, and the counts agree with the validation kind.
bool hasConsistentParameterSafety(const brivanta::facade::llm::RunApprovalParameterSafetySummary& summary);

// A latest decision and its time exactly when there is any earlier decision.
bool hasConsistentHistoryEvidence(const brivanta::facade::llm::RunApprovalHistoryEvidence& evidence);

bool hasValidHostMetadata(const brivanta::facade::notification::ApprovalEvent& event);

} // namespace tolvane::approval_evidence
