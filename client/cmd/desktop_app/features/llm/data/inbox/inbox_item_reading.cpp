#include "features/llm/data/inbox/inbox_item_reading.h"

namespace tolvane {

std::string InboxItemReading::threadToOpen(const llm::ProjectInboxItem& item,
    const std::string& currentThreadId)
{
    if (item.kind() == llm::PROJECT_INBOX_ITEM_KIND_COLLABORATION && item.has_collaboration()) {
        const auto& source = item.collaboration().source_thread_id();
        if (!source.empty() && source != currentThreadId)
            return source;
    }
    return item.thread_id();
}

} // namespace tolvane
