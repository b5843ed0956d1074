#pragma once

#include <cstdint>
#include <string>

#include "runtime/computer/driver/linux/native_session.h"

namespace computer::linux_desktop {

inline constexpr int64_t MaxCaptureBytes = 3'145'728;
inline constexpr int MaxCaptureMillis = 5000;
inline constexpr int MaxCaptureSide = 2048;

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

struct CapturedImage {
    std::string png;
    int width = 0;
    int height = 0;
};

// The size a window is captured at: twice its size, but at most 2048 pixels on the longer side.
PictureSize captureSize(double width, double height);

// Nearest-neighbour resampling of RGB pixels to `size`.
Pixels resample(const Pixels& source, PictureSize size);

// A PNG of the application's front window, at most `maxBytes` long, taken within `millis`.
// Records the window and its bounds in the session on success only.
NativeStatus captureFrontWindow(NativeSession& session, int64_t maxBytes, int millis, CapturedImage& out);

} // namespace computer::linux_desktop
