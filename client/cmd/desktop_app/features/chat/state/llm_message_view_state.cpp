/*
 * Reduces a message to one lifecycle value and derives from it whether the view offers actions.
 * Status, phase and the streaming flag can each describe progress, so they are asked in that order
 * and the first that decides wins. The functions keep no state and depend only on the message
 * passed in.
 */
#include "features/chat/state/llm_message_view_state.h"

namespace tolvane {

namespace {

// None means that the status alone does not decide: pending and streaming leave the choice to the
// phase. The switch has no default, so a compiler that warns about unhandled enum values points
// out a new status.
std::optional<LLMRunLifecycle> lifecycleOfStatus(MessageStatus status)
{
    switch (status) {
    case MessageStatus::cancelled: return LLMRunLifecycle::cancelled;
    case MessageStatus::awaitingApproval: return LLMRunLifecycle::waitingUserApproval;
    case MessageStatus::awaitingUserInput: return LLMRunLifecycle::waitingUserInput;
    case MessageStatus::connectionInterrupted: return LLMRunLifecycle::connectionInterrupted;
    case MessageStatus::error: return LLMRunLifecycle::failed;
    case MessageStatus::completed: return LLMRunLifecycle::completed;
    case MessageStatus::pending:
    case MessageStatus::streaming: break;
    }
    return std::nullopt;
}

// Phases not listed, connectionInterrupted among them, give none and leave the answer to the
// streaming flag. Because of the default, a phase added later falls in that group without a
// warning.
std::optional<LLMRunLifecycle> lifecycleOfPhase(std::optional<StreamPhase> phase)
{
    if (!phase)
        return std::nullopt;
    switch (*phase) {
    case StreamPhase::planning:
    case StreamPhase::planReady: return LLMRunLifecycle::agentPlanning;
    case StreamPhase::toolCollecting:
    case StreamPhase::toolCalling:
    case StreamPhase::toolResult: return LLMRunLifecycle::toolRunning;
    case StreamPhase::subAgentDispatching:
    case StreamPhase::subAgentProgress:
    case StreamPhase::subAgentCompleted: return LLMRunLifecycle::subAgentRunning;
    case StreamPhase::subAgentSummarizing: return LLMRunLifecycle::finalizing;
    case StreamPhase::awaitingApproval: return LLMRunLifecycle::waitingUserApproval;
    case StreamPhase::awaitingUserInput: return LLMRunLifecycle::waitingUserInput;
    case StreamPhase::completed: return LLMRunLifecycle::completed;
    case StreamPhase::error: return LLMRunLifecycle::failed;
    default: return std::nullopt;
    }
}

// Actions are held back while the run is working or its connection is interrupted. The default
// lets the rest through, including failed, cancelled and both waiting states, so a new lifecycle
// shows actions unless it is listed here.
bool canShowAssistantActions(LLMRunLifecycle lifecycle)
{
    switch (lifecycle) {
    case LLMRunLifecycle::assistantStreaming:
    case LLMRunLifecycle::agentPlanning:
    case LLMRunLifecycle::toolRunning:
    case LLMRunLifecycle::subAgentRunning:
    case LLMRunLifecycle::finalizing:
    case LLMRunLifecycle::connectionInterrupted: return false;
    default: return true;
    }
}

} // namespace

LLMRunLifecycle resolveLifecycle(const ChatMessage& message)
{
    if (message.role == MessageRole::user)
        return LLMRunLifecycle::userSubmitted;
    // Status goes before phase because a phase can be left over from earlier in the run: cancelled
    // with phase toolCalling gives cancelled, while streaming with toolCalling gives toolRunning.
    if (auto byStatus = lifecycleOfStatus(message.status))
        return *byStatus;
    if (auto byPhase = lifecycleOfPhase(message.currentPhase))
        return *byPhase;
    // Reached only with status pending or streaming and an undecided phase; a message whose
    // streaming flag is off then counts as completed.
    return message.isStreaming ? LLMRunLifecycle::assistantStreaming : LLMRunLifecycle::completed;
}

bool waitsForUser(LLMRunLifecycle lifecycle)
{
    return lifecycle == LLMRunLifecycle::waitingUserApproval || lifecycle == LLMRunLifecycle::waitingUserInput;
}

LLMMessageViewState LLMMessageViewState::fromMessage(const ChatMessage& message)
{
    LLMMessageViewState view;
    view.hasVisibleText = !message.content.trimmed().isEmpty();
    // Things worth acting on when there is no text. A failed answer with empty content still gets
    // its actions, while a completed one with neither text nor any of these gets none.
    const bool supplementary = message.hasReferences() || message.hasWebSearchResults()
        || message.hasFileChanges() || message.hasArtifacts()
        || message.status == MessageStatus::error
        || message.status == MessageStatus::connectionInterrupted || message.cancellation.has_value();
    if (message.role == MessageRole::assistant)
        view.canShowActions =
            canShowAssistantActions(resolveLifecycle(message)) && (view.hasVisibleText || supplementary);
    return view;
}

} // namespace tolvane
