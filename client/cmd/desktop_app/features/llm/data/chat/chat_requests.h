#pragma once

// The user's turn as the app sends it to start a run: thread and text always, the provider
// override only when one is chosen, web search only when it is on.

#include "brivanta/facade/llm/chat.pb.h"

#include <QString>

#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct ChatTurn {
    std::string threadId;
    QString userMessage;
    std::vector<llm::Attachment> attachments;
    std::string providerIdOverride;
    std::vector<std::string> selectedToolIds;
    llm::ReasoningEffort reasoningEffort = llm::REASONING_EFFORT_UNSPECIFIED;
    bool webSearch = false;
    std::vector<std::string> selectedSkillIds;
    llm::CollaborationMode collaborationMode = llm::COLLABORATION_MODE_DEFAULT;
};

class ChatRequests {
public:
    // Throws LlmRequestError for a blank thread id or a choice outside its enumeration.
    static llm::ChatRequest build(ChatTurn turn);
};

} // namespace tolvane
