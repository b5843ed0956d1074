#include "features/convert/domain/gif_output_estimate.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tolvane {

namespace {

// Bytes a pixel of a frame takes in a 256-colour GIF, measured on GIFs the node agent's own filter
// chain (palette of the segment, dithered mapping, LZW, only the changed part of each frame
// stored) made of moving test pictures: 0.07 for coloured bars and a counter, 0.13 for moving
// bars over a gradient, 0.3 for drifting gradients, 0.55 for a zooming fractal, 0.7 for footage
// with sensor noise. 0.25 lies within a factor of three of all of them. The frame rate barely
// moves it (a frame at a higher rate differs less from the one before, but each is stored), and
// neither does the palette optimisation.
constexpr double kBytesPerPixelAt256Colours = 0.25;

// Fewer colours make shorter codes: LZW starts at log2(colours) bits a pixel, and the measured
// sizes followed that (64 colours 0.70, 128 colours 0.85 of the size at 256).
double colourFactor(int colors)
{
    const int bits = std::bit_width(unsigned(std::clamp(colors, 2, 256) - 1));
    return bits / 8.0;
}

}  // namespace

std::optional<QSize> gifPictureSize(int width, std::optional<QSize> video)
{
    if (!video || video->width() <= 0 || video->height() <= 0 || width <= 0) {
        return std::nullopt;
    }
    // The scaler's own rounding: a remainder of half the (whole) video width or more rounds up.
    const qint64 scaled = (qint64(width) * video->height() + video->width() / 2) / video->width();
    return QSize(width, int(std::max<qint64>(1, scaled)));
}

qint64 gifFrameCount(double seconds, int fps)
{
    return std::max<qint64>(0, std::llround(seconds * fps));
}

qint64 estimatedGifBytes(QSize picture, qint64 frames, int colors)
{
    const double pixels = double(picture.width()) * picture.height() * double(frames);
    return std::llround(pixels * kBytesPerPixelAt256Colours * colourFactor(colors));
}

}  // namespace tolvane
