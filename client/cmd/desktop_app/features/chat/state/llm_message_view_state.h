#pragma once

// What a message's bubble may show: where its run stands and whether the assistant action row
// (copy, regenerate, rate) may appear.
//
//   LLMMessageViewState view = LLMMessageViewState::fromMessage(message);
//   if (view.canShowActions) ...

#include "features/chat/state/chat_message.h"

namespace tolvane {

enum class LLMRunLifecycle {
    userSubmitted,
    assistantStreaming,
    agentPlanning,
    toolRunning,
    subAgentRunning,
    finalizing,
    waitingUserApproval,
    waitingUserInput,
    completed,
    failed,
    cancelled,
    connectionInterrupted,
};

LLMRunLifecycle resolveLifecycle(const ChatMessage& message);
// Live, but nothing moves until the user approves or answers.
bool waitsForUser(LLMRunLifecycle lifecycle);

struct LLMMessageViewState {
    bool canShowActions = false;
    bool hasVisibleText = false;

    static LLMMessageViewState fromMessage(const ChatMessage& message);
};

} // namespace tolvane
