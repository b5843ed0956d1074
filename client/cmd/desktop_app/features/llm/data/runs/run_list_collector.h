#pragma once

// Gathers the pages of a run listing into one list: ids must be clean, and a run that comes again
// on a later page must be the same run byte for byte (it is then listed once). Page tokens are
// trimmed and never come back. Any fault fails the listing whole with its own state error.

#include "features/llm/data/common/repeat_checked_items.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <set>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class RunListCollector {
public:
    // Throws LlmReplyError (or the caller maps a failed page); true when another page is due,
    // with `nextPageToken()` as its token.
    bool addPage(const llm::ListRunsResponse& page);
    const std::string& nextPageToken() const { return nextPageToken_; }
    const std::vector<llm::Run>& runs() const { return runs_.items(); }
    std::vector<llm::Run> takeRuns() { return runs_.take(); }

private:
    int pages_ = 0;
    std::set<std::string> seenTokens_;
    std::string nextPageToken_;
    RepeatCheckedItems<llm::Run> runs_;
};

} // namespace tolvane
