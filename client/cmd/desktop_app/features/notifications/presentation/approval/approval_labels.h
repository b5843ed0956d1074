#pragma once

// The words of an approval request: a resource access as "read · project workspace", the key of
// a risk reason, the effective risk and its key pieces, the source and the parameter evidence.
//
//   resourceAccessLabel(access);          // "读取 · 项目工作区"
//   riskReasonKey(reason);                // empty: the reason is not shown

#include "brivanta/facade/llm/permissions.pb.h"
#include "brivanta/facade/llm/runs.pb.h"
#include "brivanta/facade/notification/notification.pb.h"

#include <QString>

namespace tolvane {

QString resourceAccessLabel(const brivanta::facade::llm::AgentResourceAccess& access);
QString riskReasonKey(int reason);

// Low and medium stand; every other value, unspecified included, counts as high.
brivanta::facade::notification::ApprovalRiskLevel effectiveRiskLevel(
    brivanta::facade::notification::ApprovalRiskLevel level);
// "notification.terminal_approval.risk.high.title" and its kin: `part` is "title" or "body".
QString riskTextKey(const brivanta::facade::notification::ApprovalEvent& event, const char* part);

QString approvalSourceLabel(brivanta::facade::notification::ApprovalCallSource source);
QString parameterValidationText(brivanta::facade::llm::RunApprovalParameterValidationKind kind);

} // namespace tolvane
