/*
 * Ranks sidebar entries with three-way comparisons that go on to the next key only on a tie: pin
 * time, then recent time, then identity. Results are -1, 0 or 1, so a sort tests for `< 0`.
 */
#include "features/sidebar/domain/thread_sidebar_order.h"

#include <algorithm>

namespace tolvane {

namespace llm = brivanta::facade::llm;

namespace {

ThreadInstant instantOf(bool present, const google::protobuf::Timestamp& stamp)
{
    return present ? ThreadInstant{stamp.seconds(), stamp.nanos()} : ThreadInstant{0, 0};
}

int laterFirst(const ThreadInstant& a, const ThreadInstant& b)
{
    // Pairs compare seconds before nanoseconds: {5, 10} against {5, 20} gives 1, which puts `b`
    // first.
    return a > b ? -1 : (a < b ? 1 : 0);
}

int identityAscending(const ThreadSidebarEntry& a, const ThreadSidebarEntry& b)
{
    // QString::compare is UTF-16 code-unit order, independent of the locale.
    const int order = a.identity().compare(b.identity());
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

bool isSidebarTask(const llm::Thread& thread)
{
    return !thread.project_id().empty() && !thread.thread_id().empty() && thread.parent_thread_id().empty()
        && thread.kind() == llm::THREAD_KIND_USER && thread.lifecycle_state() == llm::THREAD_LIFECYCLE_STATE_ACTIVE;
}

ThreadInstant recentAt(const llm::Thread& thread)
{
    // A missing stamp counts as {0, 0}, so a stamp after the epoch beats it: an update at 100 s
    // with no last message gives {100, 0}.
    return std::max(instantOf(thread.has_updated_at(), thread.updated_at()),
        instantOf(thread.has_last_message_at(), thread.last_message_at()));
}

ThreadInstant pinnedAt(const llm::Thread& thread)
{
    return thread.has_pinned_at() ? instantOf(true, thread.pinned_at()) : recentAt(thread);
}

int compareRecent(const ThreadSidebarEntry& a, const ThreadSidebarEntry& b)
{
    if (const int order = laterFirst(recentAt(a.thread), recentAt(b.thread)))
        return order;
    return identityAscending(a, b);
}

int comparePinned(const ThreadSidebarEntry& a, const ThreadSidebarEntry& b)
{
    if (const int order = laterFirst(pinnedAt(a.thread), pinnedAt(b.thread)))
        return order;
    return compareRecent(a, b);
}

} // namespace tolvane
