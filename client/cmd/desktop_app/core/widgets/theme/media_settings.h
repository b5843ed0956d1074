#pragma once

namespace tolvane {

// What the platform asks of animations and decoration: reduced motion makes them instant, high
// contrast replaces translucent and animated decoration by solid fills.
struct MediaSettings {
    bool reducedMotion = false;
    bool highContrast = false;
};

}  // namespace tolvane
