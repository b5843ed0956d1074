#pragma once

#include <QString>

#include <cstdint>

namespace tolvane {

// Progress of one plan resource; `completed` marks its terminal event. Both byte counts are 0
// where the source has none.
struct PreparationProgress {
    QString resourceId;
    bool completed = false;
    std::int64_t downloadedBytes = 0;
    std::int64_t totalBytes = 0;

    friend bool operator==(const PreparationProgress&, const PreparationProgress&) = default;
};

} // namespace tolvane
