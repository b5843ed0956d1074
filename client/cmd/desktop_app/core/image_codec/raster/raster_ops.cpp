/*
 * Resizes, fades and composites straight-alpha RGBA pictures by working directly on their scan
 * lines, four bytes to a pixel with alpha last. Resizing fills a new picture and leaves its source
 * alone, while fading and blending change their target in place. blendOver clips the source
 * rectangle to the target and hands the pixels that remain to blendPixel, which checks no bounds
 * itself.
 */
#include "core/image_codec/raster/raster_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace tolvane {

RasterImage blankResizeTarget(const RasterImage& source, int width, int height)
{
    RasterImage out;
    out.channels = source.channels;
    out.pixels = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGBA8888);
    return out;
}

RasterImage resizeBilinear(const RasterImage& source, int width, int height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    RasterImage out = blankResizeTarget(source, width, height);
    const int sw = source.width();
    const int sh = source.height();
    if (sw == width && sh == height) {
        // Every sample falls on a source pixel: the pixels as they are, in a picture of its own
        // (no resolution, texts or colour space of the source), as the interpolation leaves them.
        for (int y = 0; y < height; ++y) {
            // Copied row by row because the two images may pad their scan lines differently.
            std::memcpy(out.pixels.scanLine(y), source.pixels.constScanLine(y), std::size_t(width) * 4);
        }
        return out;
    }
    const double sx = double(sw) / width;
    const double sy = double(sh) / height;
    std::vector<int> x0(width), x1(width);
    std::vector<double> fx(width);
    for (int x = 0; x < width; ++x) {
        // Maps the centre of output column x into source coordinates. Going from 4 columns to 2,
        // sx is 2 and x = 0 gives 0.5 * 2 - 0.5 = 0.5, halfway between source columns 0 and 1. The
        // clamp holds edge samples inside the picture.
        const double at = std::clamp((x + 0.5) * sx - 0.5, 0.0, double(sw - 1));
        x0[x] = int(at);
        // In the last column both neighbours are the same pixel, so no read passes the end of the
        // row.
        x1[x] = std::min(x0[x] + 1, sw - 1);
        fx[x] = at - x0[x];
    }
    for (int y = 0; y < height; ++y) {
        const double at = std::clamp((y + 0.5) * sy - 0.5, 0.0, double(sh - 1));
        const int y0 = int(at);
        const int y1 = std::min(y0 + 1, sh - 1);
        const double fy = at - y0;
        const uchar* top = source.pixels.constScanLine(y0);
        const uchar* bottom = source.pixels.constScanLine(y1);
        uchar* row = out.pixels.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const uchar* a = top + 4 * x0[x];
            const uchar* b = top + 4 * x1[x];
            const uchar* c = bottom + 4 * x0[x];
            const uchar* d = bottom + 4 * x1[x];
            for (int k = 0; k < 4; ++k) {
                const double upper = a[k] + (b[k] - a[k]) * fx[x];
                const double lower = c[k] + (d[k] - c[k]) * fx[x];
                row[4 * x + k] = uchar(std::lround(upper + (lower - upper) * fy));
            }
        }
    }
    return out;
}

void scaleAlpha(RasterImage& image, double opacity)
{
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.pixels.scanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            row[4 * x + 3] = uchar(std::clamp(std::lround(row[4 * x + 3] * opacity), 0L, 255L));
        }
    }
    // The alpha bytes may now be below 255, so a picture decoded without alpha counts as having it
    // from here on.
    image.channels = 4;
}

void blendPixel(uchar* target, int r, int g, int b, int weight)
{
    if (weight <= 0) {
        return;
    }
    if (weight >= 255) {
        target[0] = uchar(r);
        target[1] = uchar(g);
        target[2] = uchar(b);
        target[3] = 255;
        return;
    }
    const int da = target[3];
    // Straight alpha: out = src·sa + dst·da·(1 − sa), divided by the resulting alpha.
    const int dstWeight = da * (255 - weight);  // in 255²
    // Weight 128 over an opaque pixel gives 32640 + 255 * 127 = 65025, which is 255², so the
    // result stays opaque.
    const int outAlpha255 = weight * 255 + dstWeight;  // in 255²
    if (outAlpha255 == 0) {
        return;
    }
    const auto mix = [&](int source, int destination) {
        // Adding half the divisor rounds to the nearest value. The sum stays near 255³, about 16.6
        // million, which fits an int.
        return uchar((source * weight * 255 + destination * dstWeight + outAlpha255 / 2) / outAlpha255);
    };
    target[0] = mix(r, target[0]);
    target[1] = mix(g, target[1]);
    target[2] = mix(b, target[2]);
    target[3] = uchar((outAlpha255 + 127) / 255);
}

void blendOver(RasterImage& target, const RasterImage& source, int x, int y)
{
    // With x = -3 the loop starts at target column 0 and reads source column 3. Pictures that do
    // not overlap leave an empty range.
    const int left = std::max(0, x);
    const int top = std::max(0, y);
    const int right = std::min(target.width(), x + source.width());
    const int bottom = std::min(target.height(), y + source.height());
    for (int ty = top; ty < bottom; ++ty) {
        const uchar* from = source.pixels.constScanLine(ty - y);
        uchar* to = target.pixels.scanLine(ty);
        for (int tx = left; tx < right; ++tx) {
            const uchar* s = from + 4 * (tx - x);
            blendPixel(to + 4 * tx, s[0], s[1], s[2], s[3]);
        }
    }
}

}  // namespace tolvane
