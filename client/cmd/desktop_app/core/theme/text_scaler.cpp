/*
 * Builds font-size mappings by wrapping one function in another.
 */
#include "core/theme/text_scaler.h"

#include <algorithm>

namespace tolvane {

TextScaler TextScaler::linear(double factor)
{
    return TextScaler([factor](double size) { return size * factor; });
}

TextScaler systemPreferenceTextScaler(const TextScaler& platform)
{
    // The platform scaler is captured by value, so the result may outlive the argument.
    return TextScaler([platform](double size) {
        if (size == 0) {
            return 0.0;
        }
        // With a platform factor of 4, size 10 gives 40, cut to 30.
        return std::clamp(platform.scale(size), 0.0, 3 * size);
    });
}

TextScaler combineSystemTextScaler(const TextScaler& platform, FontScale scale)
{
    switch (scale) {
    case FontScale::medium:
        return platform;
    }
    return systemPreferenceTextScaler(platform);
}

}  // namespace tolvane
