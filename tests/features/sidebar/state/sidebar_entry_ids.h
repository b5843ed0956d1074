#pragma once

// The thread ids of sidebar entries, in their order.

#include "features/sidebar/domain/thread_sidebar_entry.h"

#include <string>
#include <vector>

namespace tolvane::test {

inline std::vector<std::string> ids(const std::vector<ThreadSidebarEntry>& entries)
{
    std::vector<std::string> result;
    for (const auto& entry : entries)
        result.push_back(entry.thread.thread_id());
    return result;
}

} // namespace tolvane::test
