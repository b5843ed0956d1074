#pragma once

// How live items and pages meet the held transcript, by `sequence`: a final item replaces the
// entry of its sequence, a partial one only a partial entry of it; anything else is inserted after
// every entry of an equal or lower sequence.

#include "features/meeting/state/utterance_lru_cache.h"

#include <optional>

namespace tolvane {

// The index where a new entry went, or none when an entry was replaced.
std::optional<std::size_t> mergeLiveItem(UtteranceList& list, const UtteranceItem& item);
std::size_t sortedInsert(UtteranceList& list, const UtteranceItem& item);
// `loaded` wins for its sequences; partial cached items it lacks are kept; sorted by sequence.
UtteranceList mergeLoadedWithCached(const UtteranceList& loaded, const UtteranceList& cached);
// The page's items after the held ones, sorted by sequence. Nothing is dropped: the node agent's
// pages do not overlap, and a held item of the same sequence may be a live one the page lacks.
UtteranceList appendPage(const UtteranceList& held, const UtteranceList& page);
void sortBySequence(UtteranceList& list);

} // namespace tolvane
