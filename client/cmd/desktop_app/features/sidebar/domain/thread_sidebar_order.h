#pragma once

// Which threads the sidebar's pinned and recent sections show, and in which order. Both orders
// end on the entry identity, so they are total and a rebuild never reshuffles equal times.
//
//   std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return compareRecent(a, b) < 0; });

#include "features/sidebar/domain/thread_sidebar_entry.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <cstdint>
#include <utility>

namespace tolvane {

// Seconds and nanoseconds since the epoch; a missing stamp is the epoch itself.
using ThreadInstant = std::pair<std::int64_t, std::int32_t>;

// An active root user thread with both ids set.
bool isSidebarTask(const brivanta::facade::llm::Thread& thread);

// The later of the update and the last message.
ThreadInstant recentAt(const brivanta::facade::llm::Thread& thread);
// When it was pinned, else its recent time.
ThreadInstant pinnedAt(const brivanta::facade::llm::Thread& thread);

// Negative puts `a` first: later recent time first, then identity ascending.
int compareRecent(const ThreadSidebarEntry& a, const ThreadSidebarEntry& b);
// Later pin first, then later recent time, then identity ascending.
int comparePinned(const ThreadSidebarEntry& a, const ThreadSidebarEntry& b);

} // namespace tolvane
