/*
 * Takes a picture of the application's front window and makes that window the target of later
 * pointer steps. captureFrontWindow grabs the pixels, confirms that window and bounds are
 * unchanged, scales the picture with captureSize and resample, and encodes it. `out` and the
 * capture record are written at the very end, so a failure leaves `out` empty and the earlier
 * record in place.
 */
#include "runtime/computer/driver/linux/window_capture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

#include "runtime/computer/driver/sim/png.h"

namespace computer::linux_desktop {

PictureSize captureSize(double width, double height)
{
    // A window of 800 x 600 gets min(2.56, 2) = 2 and becomes 1600 x 1200; one of 4096 x 1024 gets
    // 0.5 and becomes 2048 x 512.
    const double scale = std::min(MaxCaptureSide / std::max(width, height), 2.0);
    return {std::max(static_cast<int>(std::ceil(width * scale)), 1), std::max(static_cast<int>(std::ceil(height * scale)), 1)};
}

Pixels resample(const Pixels& source, PictureSize size)
{
    Pixels out{size.width, size.height, {}};
    out.rgb.resize(static_cast<std::size_t>(size.width) * size.height * 3);
    std::size_t at = 0;
    for (int y = 0; y < size.height; ++y) {
        // Samples at pixel centres: shrinking 4 rows to 2 takes rows 0.5 * 4 / 2 = 1 and 1.5 * 4 /
        // 2 = 3. The upper clamp keeps the index inside the source.
        const int sy = std::min(static_cast<int>((y + 0.5) * source.height / size.height), source.height - 1);
        for (int x = 0; x < size.width; ++x) {
            const int sx = std::min(static_cast<int>((x + 0.5) * source.width / size.width), source.width - 1);
            const std::size_t from = (static_cast<std::size_t>(sy) * source.width + sx) * 3;
            out.rgb[at++] = source.rgb[from];
            out.rgb[at++] = source.rgb[from + 1];
            out.rgb[at++] = source.rgb[from + 2];
        }
    }
    return out;
}

NativeStatus captureFrontWindow(NativeSession& session, int64_t maxBytes, int millis, CapturedImage& out)
{
    out = {};
    if (maxBytes < 1 || maxBytes > MaxCaptureBytes || millis < 1 || millis > MaxCaptureMillis)
        return NativeStatus::Unsupported;
    if (NativeStatus alive = aliveStatus(session); alive != NativeStatus::Ok)
        return alive;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    WindowBounds bounds;
    const WindowId window = session.display->frontWindow(session.process.pid, bounds);
    if (window == 0)
        return NativeStatus::Gone;

    Pixels pixels;
    // The deadline is looked at once, here: a slow grab is not interrupted, but its picture is
    // dropped.
    if (!session.display->grab(window, bounds, pixels) || std::chrono::steady_clock::now() >= deadline)
        return NativeStatus::Failed;
    // Nothing may have moved while the picture was taken.
    if (NativeStatus alive = aliveStatus(session); alive != NativeStatus::Ok)
        return alive;
    WindowBounds after;
    if (session.display->frontWindow(session.process.pid, after) != window || after != bounds)
        return NativeStatus::Gone;

    const PictureSize size = captureSize(bounds.width, bounds.height);
    if (size.width > MaxCaptureSide || size.height > MaxCaptureSide)
        return NativeStatus::Failed;
    std::string png;
    // Also catches a failed allocation in resample, which then ends as Failed like an encoder
    // error.
    try {
        png = sim::encodePng(size.width, size.height, resample(pixels, size).rgb);
    } catch (const std::exception&) {
        return NativeStatus::Failed;
    }
    if (png.empty() || static_cast<int64_t>(png.size()) > maxBytes)
        return NativeStatus::Failed;
    out = {std::move(png), size.width, size.height};
    // Keeps the window's own bounds, not the picture's size, because pointer steps are given as
    // fractions of the window.
    session.captureWindow = window;
    session.captureBounds = bounds;
    return NativeStatus::Ok;
}

} // namespace computer::linux_desktop
