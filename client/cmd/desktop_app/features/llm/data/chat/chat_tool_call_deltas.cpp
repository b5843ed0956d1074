/*
 * Collects streamed tool call deltas into a list by index.
 */
#include "features/llm/data/chat/chat_tool_call_deltas.h"

#include "features/llm/data/common/llm_reply_error.h"

namespace tolvane {

namespace {

constexpr const char* kAskUserTool = "ask_user";

} // namespace

void ChatToolCallDeltas::apply(const llm::StreamToolCallDelta& delta)
{
    if (delta.name() == kAskUserTool)
        return;
    if (delta.index() < 0 || delta.index() >= kMaxToolCalls)
        throw LlmReplyError("tool call delta index out of range");
    const auto index = static_cast<std::size_t>(delta.index());
    if (!delta.name().empty()) {
        // Index 2 on an empty list makes three entries, the first two blank.
        if (entries_.size() <= index)
            entries_.resize(index + 1);
        entries_[index] = ChatToolCallEntry{delta.id(), delta.name()};
        return;
    }
    // An id already present is kept, and an id beyond the list is dropped. A later named delta
    // replaces the whole entry.
    if (index < entries_.size() && entries_[index].id.empty())
        entries_[index].id = delta.id();
}

} // namespace tolvane
