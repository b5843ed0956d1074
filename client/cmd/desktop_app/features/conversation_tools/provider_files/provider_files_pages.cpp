/*
 * Merges pages into one list without duplicates and tracks the cursor to ask for next.
 */
#include "features/conversation_tools/provider_files/provider_files_pages.h"

#include "features/llm/data/common/llm_reply_error.h"

#include <algorithm>

namespace tolvane {

namespace llm = brivanta::facade::llm;

void ProviderFilesPages::add(const llm::ProviderFilePage& page)
{
    const std::string& next = page.next_cursor();
    // After cursors "a" and "b", a page naming "a" again would restart the cycle.
    if (!next.empty() && seenCursors_.count(next))
        throw LlmReplyError("重复游标");
    for (const auto& file : page.files()) {
        // An id already listed keeps its first entry and position.
        const bool listed = std::any_of(files_.begin(), files_.end(),
            [&file](const llm::ProviderManagedFile& kept) { return kept.id() == file.id(); });
        if (!listed)
            files_.push_back(file);
    }
    if (!next.empty())
        seenCursors_.insert(next);
    // An empty cursor marks the last page, so hasMore() turns false.
    cursor_ = next;
}

void ProviderFilesPages::remove(const std::string& fileId)
{
    files_.erase(std::remove_if(files_.begin(), files_.end(),
                     [&fileId](const llm::ProviderManagedFile& file) { return file.id() == fileId; }),
        files_.end());
}

} // namespace tolvane
