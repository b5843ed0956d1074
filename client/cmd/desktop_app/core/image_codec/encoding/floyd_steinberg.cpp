/*
 * Walks the picture from top to bottom and left to right, corrects each opaque enough pixel by the
 * error gathered for it, and looks up a palette index for the result. What the chosen colour
 * misses is added to neighbours not yet visited, in two row buffers that change places after each
 * row.
 */
#include "core/image_codec/encoding/floyd_steinberg.h"

#include "core/image_codec/encoding/neuquant_lookup.h"

#include <algorithm>
#include <vector>

namespace tolvane {

QByteArray ditherToPalette(const RasterImage& image, const NeuQuant& quantiser,
                           std::optional<int> transparentIndex)
{
    const int width = image.width();
    const int height = image.height();
    const QList<QRgb> palette = quantiser.palette();
    NeuQuantLookup lookup(quantiser);
    QByteArray indices(qsizetype(width) * height, '\0');
    // Errors in sixteenths, with one spare column on each side.
    std::vector<int> current(size_t(width + 2) * 3, 0);
    std::vector<int> next(size_t(width + 2) * 3, 0);
    // No packed colour is negative, so the first pixel always causes a search.
    int lastColour = -1;
    int lastIndex = 0;
    for (int y = 0; y < height; ++y) {
        // After the swap this buffer still holds the errors of a finished row.
        std::fill(next.begin(), next.end(), 0);
        const uchar* row = image.pixels.constScanLine(y);
        uchar* out = reinterpret_cast<uchar*>(indices.data()) + qsizetype(y) * width;
        for (int x = 0; x < width; ++x) {
            const uchar* p = row + 4 * x;
            if (transparentIndex && p[3] < 128) {
                out[x] = uchar(*transparentIndex);
                continue;
            }
            int* error = &current[size_t(x + 1) * 3];
            // Clamping comes before the search, and the error is measured from the clamped value,
            // so an excess beyond 0 to 255 is dropped and not passed on.
            const int r = std::clamp(p[0] + error[0] / 16, 0, 255);
            const int g = std::clamp(p[1] + error[1] / 16, 0, 255);
            const int b = std::clamp(p[2] + error[2] / 16, 0, 255);
            // Flat areas repeat one colour (with no error left to spread): one search serves them.
            const int colour = (r << 16) | (g << 8) | b;
            if (colour != lastColour) {
                lastColour = colour;
                lastIndex = lookup.nearest(r, g, b);
            }
            const int index = lastIndex;
            out[x] = uchar(index);
            const QRgb chosen = palette.at(index);
            const int spread[3] = {r - qRed(chosen), g - qGreen(chosen), b - qBlue(chosen)};
            for (int c = 0; c < 3; ++c) {
                // The shares add up to 16: a miss of 10 adds 70, 30, 50 and 10 sixteenths, 160 in
                // all.
                current[size_t(x + 2) * 3 + c] += spread[c] * 7;
                next[size_t(x) * 3 + c] += spread[c] * 3;
                next[size_t(x + 1) * 3 + c] += spread[c] * 5;
                next[size_t(x + 2) * 3 + c] += spread[c];
            }
        }
        std::swap(current, next);
    }
    return indices;
}

}  // namespace tolvane
