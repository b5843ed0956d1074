#pragma once

// The texts that explain a failed run or tool call to the user, each ending in its diagnostic id,
// and the translation keys of the tool-approval risk reasons (the run workspace shows those).
//
//   label->setText(localizedStreamFailureMessage(message.failure));   // "...（诊断编号：BV-2004）"

#include "features/chat/domain/agent_failure_info.h"
#include "features/chat/domain/run_approval_details.h"

#include <QString>

#include <optional>

namespace tolvane {

// No failure, no code, unspecified and success all count as an internal error.
brivanta::client::common::ErrorCode normalizedFailureCode(std::optional<brivanta::client::common::ErrorCode> code);

QString localizedStreamFailureMessage(const std::optional<AgentFailureInfo>& failure);
QString localizedToolFailureMessage(std::optional<brivanta::client::common::ErrorCode> code);
QString runToolApprovalRiskReasonI18nKey(RunToolApprovalRiskReason reason);

}  // namespace tolvane
