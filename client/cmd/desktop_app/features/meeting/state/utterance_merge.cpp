/*
 * Orders utterance lists by sequence and merges live items, cached lists and further pages into
 * them. sortedInsert() relies on a list that is already sorted, and the other functions leave
 * their results in that order.
 */
#include "features/meeting/state/utterance_merge.h"

#include <algorithm>
#include <map>

namespace tolvane {

void sortBySequence(UtteranceList& list)
{
    // Stable, so entries of equal sequence keep their order; appendPage() needs this to keep held
    // items ahead of the page's.
    std::stable_sort(list.begin(), list.end(),
        [](const UtteranceItem& a, const UtteranceItem& b) { return a.sequence < b.sequence; });
}

std::size_t sortedInsert(UtteranceList& list, const UtteranceItem& item)
{
    // upper_bound gives the place after equal sequences: inserting 2 into 1, 2, 3 returns index 2.
    const auto at = std::upper_bound(list.begin(), list.end(), item.sequence,
        [](int sequence, const UtteranceItem& entry) { return sequence < entry.sequence; });
    const auto index = static_cast<std::size_t>(at - list.begin());
    list.insert(at, item);
    return index;
}

std::optional<std::size_t> mergeLiveItem(UtteranceList& list, const UtteranceItem& item)
{
    const auto match = std::find_if(list.begin(), list.end(), [&item](const UtteranceItem& entry) {
        // A late partial item never overwrites a final entry; with only a final 5 held, a partial
        // 5 is inserted after it.
        return entry.sequence == item.sequence && (!item.isPartial || entry.isPartial);
    });
    if (match != list.end()) {
        *match = item;
        return std::nullopt;
    }
    return sortedInsert(list, item);
}

UtteranceList mergeLoadedWithCached(const UtteranceList& loaded, const UtteranceList& cached)
{
    // The map's key order does the sorting.
    std::map<int, UtteranceItem> bySequence;
    for (const auto& item : loaded)
        bySequence.insert_or_assign(item.sequence, item);
    for (const auto& item : cached) {
        if (item.isPartial && !bySequence.contains(item.sequence))
            bySequence.emplace(item.sequence, item);
    }
    UtteranceList merged;
    merged.reserve(bySequence.size());
    for (auto& [sequence, item] : bySequence)
        merged.push_back(std::move(item));
    return merged;
}

UtteranceList appendPage(const UtteranceList& held, const UtteranceList& page)
{
    UtteranceList merged = held;
    merged.insert(merged.end(), page.begin(), page.end());
    sortBySequence(merged);
    return merged;
}

} // namespace tolvane
