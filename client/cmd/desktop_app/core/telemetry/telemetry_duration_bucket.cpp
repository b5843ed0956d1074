/*
 * Maps a duration to a coarse range by scanning ascending upper bounds and taking the first one
 * above it.
 */
#include "core/telemetry/telemetry_duration_bucket.h"

#include <array>
#include <utility>

namespace tolvane {

using namespace brivanta::common;

TelemetryDurationBucket durationBucket(qint64 milliseconds)
{
    // Upper bounds (exclusive) in ascending order; anything beyond is over 10 minutes.
    static constexpr std::array<std::pair<qint64, TelemetryDurationBucket>, 8> kBounds{{
        {100, TELEMETRY_DURATION_BUCKET_UNDER_100_MS},
        {500, TELEMETRY_DURATION_BUCKET_100_TO_500_MS},
        {1000, TELEMETRY_DURATION_BUCKET_500_MS_TO_1_S},
        {3000, TELEMETRY_DURATION_BUCKET_1_TO_3_S},
        {10000, TELEMETRY_DURATION_BUCKET_3_TO_10_S},
        {30000, TELEMETRY_DURATION_BUCKET_10_TO_30_S},
        {120000, TELEMETRY_DURATION_BUCKET_30_S_TO_2_MIN},
        {600000, TELEMETRY_DURATION_BUCKET_2_TO_10_MIN},
    }};
    // The first match wins, so the bounds must stay ascending. 499 gives 100_TO_500_MS, 500 fails
    // the second bound and gives 500_MS_TO_1_S, and 600000 passes every bound and falls through to
    // OVER_10_MIN.
    for (const auto& [bound, bucket] : kBounds) {
        if (milliseconds < bound) {
            return bucket;
        }
    }
    return TELEMETRY_DURATION_BUCKET_OVER_10_MIN;
}

}  // namespace tolvane
