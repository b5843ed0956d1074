#pragma once

// The transcripts of the 20 meetings used last, kept for the whole run whichever meeting is
// selected, so live items of a meeting that is not shown survive until it is. Reads and writes
// copy; both make the meeting the most recently used.

#include "features/meeting/domain/models/utterance_item.h"

#include <QString>

#include <list>
#include <utility>
#include <vector>

namespace tolvane {

using UtteranceList = std::vector<UtteranceItem>;

class UtteranceLruCache {
public:
    static constexpr std::size_t kCapacity = 20;
    static UtteranceLruCache& instance();

    // Empty (and nothing added) for a meeting that is not held.
    UtteranceList read(const QString& meetingId);
    void write(const QString& meetingId, UtteranceList list);
    bool contains(const QString& meetingId) const;
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    // Least recently used first.
    std::list<std::pair<QString, UtteranceList>> entries_;
};

} // namespace tolvane
