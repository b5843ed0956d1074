#pragma once

// How many of a knowledge base's files have their derived text and vector index in each state.

#include <QtGlobal>

#include <algorithm>

namespace tolvane {

struct KnowledgeBaseIndexHealth {
    qint64 trackedFileCount = 0;
    qint64 untrackedFileCount = 0;
    qint64 textReadyCount = 0;
    qint64 textPendingCount = 0;
    qint64 textRepairRequiredCount = 0;
    qint64 textSuspendedCount = 0;
    qint64 textNotRequiredCount = 0;
    qint64 textUnknownCount = 0;
    qint64 vectorReadyCount = 0;
    qint64 vectorPendingCount = 0;
    qint64 vectorRepairRequiredCount = 0;
    qint64 vectorSuspendedCount = 0;
    qint64 vectorNotRequiredCount = 0;
    qint64 vectorUnknownCount = 0;

    // The node agent's counts need not add up; a negative remainder reads as none.
    qint64 vectorRequiredCount() const
    {
        return std::max<qint64>(0, trackedFileCount + untrackedFileCount - vectorNotRequiredCount);
    }

    bool operator==(const KnowledgeBaseIndexHealth&) const = default;
};

} // namespace tolvane
