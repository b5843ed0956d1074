/*
 * Checks a turn and moves its parts into a chat request. The checks come before the first move, so
 * a refused turn yields no partial request. Optional choices are written only when made, while the
 * effort and the collaboration mode are always set.
 */
#include "features/llm/data/chat/chat_requests.h"

#include "features/llm/data/common/llm_request_error.h"

namespace tolvane {

llm::ChatRequest ChatRequests::build(ChatTurn turn)
{
    requireNotBlank(turn.threadId, "chat turn names no thread");
    // Guards against numbers cast into the enumeration; the unspecified default is a member and
    // passes.
    if (!llm::ReasoningEffort_IsValid(turn.reasoningEffort))
        throw LlmRequestError("chat turn has an unknown reasoning effort");
    if (!llm::CollaborationMode_IsValid(turn.collaborationMode))
        throw LlmRequestError("chat turn has an unknown collaboration mode");

    llm::ChatRequest request;
    request.set_thread_id(std::move(turn.threadId));
    request.set_user_message(turn.userMessage.toStdString());
    for (auto& attachment : turn.attachments)
        *request.add_attachments() = std::move(attachment);
    // An empty override leaves the field unset instead of sending an empty provider id.
    if (!turn.providerIdOverride.empty())
        request.set_provider_id_override(std::move(turn.providerIdOverride));
    for (auto& id : turn.selectedToolIds)
        request.add_selected_tool_ids(std::move(id));
    request.set_reasoning_effort(turn.reasoningEffort);
    // The node agent reads a present mode as a choice, so a turn without web search carries none.
    if (turn.webSearch)
        request.mutable_web_search_mode()->set_enabled(true);
    for (auto& id : turn.selectedSkillIds)
        request.add_selected_skill_ids(std::move(id));
    request.set_collaboration_mode(turn.collaborationMode);
    return request;
}

} // namespace tolvane
