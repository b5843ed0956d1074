#pragma once

// The tool calls of the model's current answer as their announcements stream in: a delta with a
// name puts an entry at its position (padding the list with empty entries), a delta with only an
// id completes an entry that has none. Questions to the user are not tool calls here.

#include "brivanta/facade/llm/chat.pb.h"

#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct ChatToolCallEntry {
    std::string id;
    std::string name;

    friend bool operator==(const ChatToolCallEntry&, const ChatToolCallEntry&) = default;
};

class ChatToolCallDeltas {
public:
    // Positions beyond this are refused: a stray index must not make the app pad millions of entries.
    static constexpr int kMaxToolCalls = 256;

    // Throws LlmReplyError for a negative index or one beyond the bound.
    void apply(const llm::StreamToolCallDelta& delta);
    // A new answer starts with no tool calls.
    void clear() { entries_.clear(); }
    const std::vector<ChatToolCallEntry>& entries() const { return entries_; }

private:
    std::vector<ChatToolCallEntry> entries_;
};

} // namespace tolvane
