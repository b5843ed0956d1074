#pragma once

// Text scaling below the root view: the platform's scaler, combined with the chosen font scale.

#include "core/theme/app_theme_family.h"

#include <functional>
#include <memory>

namespace tolvane {

// A font-size mapping; the default is no scaling.
class TextScaler {
public:
    using Scale = std::function<double(double)>;

    TextScaler() = default;
    static TextScaler linear(double factor);
    explicit TextScaler(Scale scale) : scale_(std::move(scale)) {}

    double scale(double fontSize) const { return scale_ ? scale_(fontSize) : fontSize; }
    double textScaleFactor() const { return scale(14) / 14; }

private:
    Scale scale_;
};

// The platform's scaling of a size, with 0 kept at 0 and never more than three times the size.
TextScaler systemPreferenceTextScaler(const TextScaler& platform);

// For `medium` the platform's scaler unchanged; the system preference scaler otherwise.
TextScaler combineSystemTextScaler(const TextScaler& platform, FontScale scale);

}  // namespace tolvane
