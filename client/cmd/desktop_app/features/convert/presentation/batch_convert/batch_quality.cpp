/*
 * Turns one quality into encoder numbers: a line that falls as quality rises, and two ladders with
 * the same four thresholds.
 */
#include "features/convert/presentation/batch_convert/batch_quality.h"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

int limited(int quality)
{
    return std::clamp(quality, 10, 100);
}

}  // namespace

int batchQualityToCrf(int quality)
{
    // Quality 10 gives 46.7, rounded to 47, and 100 gives 8, the ends of the clamp.
    const double x = 51.0 - 0.43 * limited(quality);
    return std::clamp(int(std::lround(x)), 8, 47);
}

int batchQualityToVideoBitrate(int quality)
{
    const int q = limited(quality);
    return q >= 90 ? 8000 : q >= 75 ? 5000 : q >= 55 ? 3000 : q >= 35 ? 1800 : 1000;
}

int batchQualityToAudioBitrate(int quality)
{
    const int q = limited(quality);
    return q >= 90 ? 320 : q >= 75 ? 256 : q >= 55 ? 192 : q >= 35 ? 128 : 96;
}

}  // namespace tolvane
