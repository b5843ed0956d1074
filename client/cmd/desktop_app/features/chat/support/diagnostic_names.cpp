/*
 * Maps enumerators to fixed report words through plain switches, with no state and no translation.
 * The switches have no default label, so a compiler that checks enum switches can point out an
 * enumerator without a case. A value that matches no case reaches the return after the switch,
 * which is an empty string everywhere except in phase. Renaming a word here changes the report
 * format and breaks comparison with reports saved earlier.
 */
#include "features/chat/support/diagnostic_names.h"

namespace tolvane::DiagnosticNames {

// The word goes straight into the heading of a message, in front of its id.
QString role(ConversationRole role)
{
    switch (role) {
    case ConversationRole::system:
        return QStringLiteral("system");
    case ConversationRole::user:
        return QStringLiteral("user");
    case ConversationRole::assistant:
        return QStringLiteral("assistant");
    case ConversationRole::tool:
        return QStringLiteral("tool");
    }
    // A value outside the enumerators, such as one cast from a number, ends here, and the heading
    // then shows only the separator and the id.
    return {};
}

// Compound words use underscores here, whereas phase keeps the spelling of its enumerators. A cut
// connection is therefore connection_interrupted on the status line and connectionInterrupted on
// the phase line, and a text search has to try both.
QString status(ConversationStatus status)
{
    switch (status) {
    case ConversationStatus::pending:
        return QStringLiteral("pending");
    case ConversationStatus::streaming:
        return QStringLiteral("streaming");
    case ConversationStatus::completed:
        return QStringLiteral("completed");
    case ConversationStatus::error:
        return QStringLiteral("error");
    case ConversationStatus::cancelled:
        return QStringLiteral("cancelled");
    case ConversationStatus::awaitingApproval:
        return QStringLiteral("awaiting_approval");
    case ConversationStatus::awaitingUserInput:
        return QStringLiteral("awaiting_user_input");
    case ConversationStatus::connectionInterrupted:
        return QStringLiteral("connection_interrupted");
    }
    return {};
}

// Spells each phase exactly as its enumerator. Some words, such as completed, error and cancelled,
// are also status words, so only the label in front tells which of the two a report line means.
QString phase(StreamPhase phase)
{
    switch (phase) {
    case StreamPhase::init:
        return QStringLiteral("init");
    case StreamPhase::intentRouting:
        return QStringLiteral("intentRouting");
    case StreamPhase::intentResult:
        return QStringLiteral("intentResult");
    case StreamPhase::ragRetrieving:
        return QStringLiteral("ragRetrieving");
    case StreamPhase::ragDone:
        return QStringLiteral("ragDone");
    case StreamPhase::ragSkipped:
        return QStringLiteral("ragSkipped");
    case StreamPhase::toolCollecting:
        return QStringLiteral("toolCollecting");
    // The two text phases keep separate words although StreamUiUpdateScheduler::publishAfter
    // treats them alike, so the report shows which one the message was in.
    case StreamPhase::llmStreaming:
        return QStringLiteral("llmStreaming");
    case StreamPhase::llmDelta:
        return QStringLiteral("llmDelta");
    case StreamPhase::toolCalling:
        return QStringLiteral("toolCalling");
    case StreamPhase::toolResult:
        return QStringLiteral("toolResult");
    case StreamPhase::completed:
        return QStringLiteral("completed");
    case StreamPhase::error:
        return QStringLiteral("error");
    case StreamPhase::cancelled:
        return QStringLiteral("cancelled");
    case StreamPhase::interrupted:
        return QStringLiteral("interrupted");
    case StreamPhase::planning:
        return QStringLiteral("planning");
    case StreamPhase::planReady:
        return QStringLiteral("planReady");
    case StreamPhase::stepStart:
        return QStringLiteral("stepStart");
    case StreamPhase::stepDone:
        return QStringLiteral("stepDone");
    case StreamPhase::reflecting:
        return QStringLiteral("reflecting");
    case StreamPhase::awaitingApproval:
        return QStringLiteral("awaitingApproval");
    case StreamPhase::awaitingUserInput:
        return QStringLiteral("awaitingUserInput");
    case StreamPhase::webSearching:
        return QStringLiteral("webSearching");
    case StreamPhase::webSearchDone:
        return QStringLiteral("webSearchDone");
    case StreamPhase::fileChangesReady:
        return QStringLiteral("fileChangesReady");
    // The scheduler publishes nothing for this phase, but it still has a word, because this
    // function covers the whole enumeration and not just the phases that lead to a publication.
    case StreamPhase::heartbeat:
        return QStringLiteral("heartbeat");
    case StreamPhase::subAgentDispatching:
        return QStringLiteral("subAgentDispatching");
    case StreamPhase::subAgentProgress:
        return QStringLiteral("subAgentProgress");
    case StreamPhase::subAgentCompleted:
        return QStringLiteral("subAgentCompleted");
    case StreamPhase::subAgentSummarizing:
        return QStringLiteral("subAgentSummarizing");
    case StreamPhase::contextWindowUpdated:
        return QStringLiteral("contextWindowUpdated");
    case StreamPhase::operationalNotice:
        return QStringLiteral("operationalNotice");
    case StreamPhase::toolSourceReadiness:
        return QStringLiteral("toolSourceReadiness");
    case StreamPhase::connectionInterrupted:
        return QStringLiteral("connectionInterrupted");
    case StreamPhase::routeInvalidation:
        return QStringLiteral("routeInvalidation");
    }
    // Not empty, unlike the other functions: writeStateLines uses the same word for a message with
    // no phase, so the phase line always has a value.
    return QStringLiteral("unknown");
}

// The result ends the run health section, which is written only when execution timing is present.
QString restartRecoveryDecision(RunRestartRecoveryDecision decision)
{
    switch (decision) {
    case RunRestartRecoveryDecision::unspecified:
        // Written out as a word of its own, so an unspecified decision stays distinct from the
        // empty result for a value outside the enumeration.
        return QStringLiteral("unspecified");
    case RunRestartRecoveryDecision::resumedFromCheckpoint:
        return QStringLiteral("resumedFromCheckpoint");
    case RunRestartRecoveryDecision::interruptedCheckpointUnavailable:
        return QStringLiteral("interruptedCheckpointUnavailable");
    case RunRestartRecoveryDecision::interruptedUnsafeToReplay:
        return QStringLiteral("interruptedUnsafeToReplay");
    case RunRestartRecoveryDecision::interruptedSecretInputRequired:
        return QStringLiteral("interruptedSecretInputRequired");
    }
    // The report line then ends right after its label.
    return {};
}

// The report asks for this word only when the cost summary has lines, so a summary without lines
// shows no state at all, not even unspecified.
QString settlementState(RunCostSettlementState state)
{
    switch (state) {
    case RunCostSettlementState::unspecified:
        return QStringLiteral("unspecified");
    case RunCostSettlementState::reserved:
        return QStringLiteral("reserved");
    case RunCostSettlementState::committed:
        return QStringLiteral("committed");
    case RunCostSettlementState::released:
        return QStringLiteral("released");
    case RunCostSettlementState::partial:
        return QStringLiteral("partial");
    case RunCostSettlementState::uncollected:
        return QStringLiteral("uncollected");
    }
    return {};
}

} // namespace tolvane::DiagnosticNames
