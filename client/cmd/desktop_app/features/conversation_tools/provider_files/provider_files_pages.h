#pragma once

// The files of a provider's store as the dialog has paged through them: in the order received,
// one entry per id, with the cursor of the next page. A next cursor handed out twice since the
// last refresh fails the page before anything of it is kept, so a server that repeats itself
// fails visibly instead of looping.
//
//   ProviderFilesPages pages;
//   pages.add(co_await gateway->list(policy, pages.cursor()));   // throws on a repeated cursor

#include "brivanta/facade/llm/runs.pb.h"

#include <set>
#include <string>
#include <vector>

namespace tolvane {

class ProviderFilesPages {
public:
    // Throws LlmReplyError ("重复游标") and keeps everything as it was when the page's next cursor
    // was seen before.
    void add(const brivanta::facade::llm::ProviderFilePage& page);
    void remove(const std::string& fileId);
    void clear() { *this = ProviderFilesPages(); }

    const std::vector<brivanta::facade::llm::ProviderManagedFile>& files() const { return files_; }
    const std::string& cursor() const { return cursor_; }
    bool hasMore() const { return !cursor_.empty(); }

private:
    std::vector<brivanta::facade::llm::ProviderManagedFile> files_;
    std::string cursor_;
    std::set<std::string> seenCursors_;
};

} // namespace tolvane
