/*
 * Holds one utterance list per meeting in order of use: reading or writing moves a meeting to the
 * back, and entries beyond the capacity are dropped from the front.
 */
#include "features/meeting/state/utterance_lru_cache.h"

#include <algorithm>

namespace tolvane {

UtteranceLruCache& UtteranceLruCache::instance()
{
    static UtteranceLruCache cache;
    return cache;
}

UtteranceList UtteranceLruCache::read(const QString& meetingId)
{
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == meetingId; });
    if (found == entries_.end())
        return {};
    // Relinks the entry at the back without copying its list, so back() on the next line is the
    // entry just found.
    entries_.splice(entries_.end(), entries_, found);
    return entries_.back().second;
}

void UtteranceLruCache::write(const QString& meetingId, UtteranceList list)
{
    // Removing the old entry first keeps one per meeting, so rewriting a held meeting in a full
    // cache pushes no other out.
    entries_.remove_if([&](const auto& e) { return e.first == meetingId; });
    entries_.emplace_back(meetingId, std::move(list));
    while (entries_.size() > kCapacity)
        entries_.pop_front();
}

bool UtteranceLruCache::contains(const QString& meetingId) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == meetingId; });
}

} // namespace tolvane
