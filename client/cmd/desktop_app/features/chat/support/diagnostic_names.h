#pragma once

// The words the support report writes for the app's enumerations: stable, English, the same in
// every language of the UI so that reports compare.

#include "features/chat/domain/run_info.h"
#include "features/chat/domain/stream_event.h"
#include "features/chat/operations/run_cost_summary.h"
#include "features/chat/support/conversation_message.h"

#include <QString>

namespace tolvane::DiagnosticNames {

QString role(ConversationRole role);
QString status(ConversationStatus status);
QString phase(StreamPhase phase);
QString restartRecoveryDecision(RunRestartRecoveryDecision decision);
QString settlementState(RunCostSettlementState state);

} // namespace tolvane::DiagnosticNames
