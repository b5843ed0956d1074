/*
 * Pixel effects on RGBA8888 pictures: colour adjustments, preset filters, blurs, sharpening and a
 * border. Colour effects pass a per-pixel function to mapColours, and applyFilter chains them into
 * presets and mixes the outcome with the original through blend. The box, motion and radial blurs
 * differ only in the sample positions they hand to averageOf, while gaussianBlur has its own
 * two-pass loop. Results are new images, except for sharpen, which changes its argument. Rows are
 * addressed as four bytes per pixel in the order red, green, blue, alpha, so inputs must have that
 * format.
 */
#include "features/image_tools/services/effects/effect_processors.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace tolvane::effects {

namespace {

// Clamping comes before rounding, so the cast to a byte cannot wrap: 300 gives 255 and -20 gives
// 0.
inline uint8_t clampRound(double value)
{
    return uint8_t(std::lround(std::clamp(value, 0.0, 255.0)));
}

// The new pixels are uninitialised, so a caller has to write all four channels of every pixel.
RasterImage sameShape(const RasterImage& image)
{
    RasterImage out;
    out.channels = image.channels;
    out.pixels = QImage(image.width(), image.height(), QImage::Format_RGBA8888);
    return out;
}

// Applies `change` to the colour of every pixel of a copy; alpha stays.
template <typename Change>
RasterImage mapColours(const RasterImage& image, Change change)
{
    RasterImage out = image;
    // Copies of a QImage share one buffer. The copy gets its own here, so that writing does not
    // reach the caller's picture.
    out.pixels.detach();
    for (int y = 0; y < out.height(); ++y) {
        uchar* row = out.pixels.scanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            change(row + 4 * x);
        }
    }
    return out;
}

// Source positions of -r .. n - 1 + r: mirrored at both edges, then kept inside for tiny pictures.
std::vector<int> mirroredIndices(int n, int r)
{
    std::vector<int> indices(size_t(n + 2 * r));
    for (int i = -r; i < n + r; ++i) {
        // For n = 5 and r = 2 the list is 2, 1, 0, 1, 2, 3, 4, 4, 3. With a radius larger than the
        // picture the mirrored position can itself fall outside, which the clamp catches: n = 2
        // and i = -5 gives 5, then 1.
        int at = i < 0 ? -i : (i >= n ? 2 * n - 1 - i : i);
        indices[size_t(i + r)] = std::clamp(at, 0, n - 1);
    }
    return indices;
}

// Radius must be at least 1, since 0 would make sigma 0 and the exponent undefined. Radius 3 gives
// sigma 2 and seven weights. Dividing by the sum makes them add up to 1, so evenly coloured areas
// keep their value.
std::vector<float> gaussianWeights(int radius)
{
    const double sigma = 2.0 * radius / 3.0;
    std::vector<float> weights(size_t(2 * radius + 1));
    double sum = 0;
    std::vector<double> raw(weights.size());
    for (int x = -radius; x <= radius; ++x) {
        raw[size_t(x + radius)] = std::exp(-double(x) * x / (2 * sigma * sigma));
        sum += raw[size_t(x + radius)];
    }
    for (size_t i = 0; i < raw.size(); ++i) {
        weights[i] = float(raw[i] / sum);
    }
    return weights;
}

// Adding a half and truncating rounds to nearest for non-negative values; the clamp to 255 comes
// first, so the largest sum is 255.5 and still fits a byte.
inline uint8_t toByte(float value)
{
    return uint8_t(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

}  // namespace

// Brightness shifts first, contrast then scales the distance from 128, and saturation comes last.
// With brightness 20 (offset 51) and contrast 50, a value of 100 becomes (100 + 51 - 128) × 1.5 +
// 128 = 162.5, stored as 163. Contrast -100 turns everything into 128.
RasterImage adjustColors(const RasterImage& image, int brightness, int contrast, int saturation)
{
    const double offset = double(std::lround(brightness * 2.55));
    const double contrastFactor = (contrast + 100) / 100.0;
    const double saturationFactor = (saturation + 100) / 100.0;
    return mapColours(image, [&](uchar* p) {
        double c[3];
        for (int k = 0; k < 3; ++k) {
            c[k] = (p[k] + offset - 128) * contrastFactor + 128;
        }
        if (saturation != 0) {
            // The weights add up to 1, so a grey pixel has m equal to its channels and stays grey.
            // The values are still unclamped here; clamping only at the end keeps what one step
            // pushed out of range available to the next.
            const double m = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
            for (double& v : c) {
                v = m + (v - m) * saturationFactor;
            }
        }
        for (int k = 0; k < 3; ++k) {
            p[k] = clampRound(c[k]);
        }
    });
}

namespace {

// Computes one RGB channel from HSL: it rises from p to q in the first sixth of the circle, holds
// q until one half, falls back by two thirds and stays at p. A single wrap is enough because
// callers pass a hue in 0 to 1 moved by at most a third.
double hueChannel(double p, double q, double t)
{
    if (t < 0) {
        t += 1;
    }
    if (t > 1) {
        t -= 1;
    }
    if (t < 1.0 / 6) {
        return p + (q - p) * 6 * t;
    }
    if (t < 0.5) {
        return q;
    }
    if (t < 2.0 / 3) {
        return p + (q - p) * (2.0 / 3 - t) * 6;
    }
    return p;
}

}  // namespace

// Converts each pixel to HSL, turns the hue and converts back, leaving lightness and saturation as
// they were. Red turned by 120 degrees goes from hue 0 to 1/3 and comes out as pure green.
RasterImage adjustHue(const RasterImage& image, int degrees)
{
    const double shift = degrees / 360.0;
    return mapColours(image, [&](uchar* p) {
        const double r = p[0] / 255.0, g = p[1] / 255.0, b = p[2] / 255.0;
        const double max = std::max({r, g, b});
        const double min = std::min({r, g, b});
        const double l = (max + min) / 2;
        double h = 0, s = 0;
        // Greys have no hue, and d would be 0 as a divisor; they keep saturation 0 and are written
        // back from lightness alone.
        if (max != min) {
            const double d = max - min;
            s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
            if (max == r) {
                h = (g - b) / d + (g < b ? 6 : 0);
            } else if (max == g) {
                h = (b - r) / d + 2;
            } else {
                h = (r - g) / d + 4;
            }
            h /= 6;
        }
        h = std::fmod(h + shift, 1.0);
        // fmod keeps the sign of its argument, so turning red by -90 degrees gives -0.25, which
        // becomes 0.75.
        if (h < 0) {
            h += 1;
        }
        double out[3];
        if (s == 0) {
            out[0] = out[1] = out[2] = l;
        } else {
            const double q = l >= 0.5 ? l + s - l * s : l * (1 + s);
            const double pp = 2 * l - q;
            out[0] = hueChannel(pp, q, h + 1.0 / 3);
            out[1] = hueChannel(pp, q, h);
            out[2] = hueChannel(pp, q, h - 1.0 / 3);
        }
        for (int k = 0; k < 3; ++k) {
            p[k] = clampRound(out[k] * 255);
        }
    });
}

// The exponent is 1 / gamma, so values above 1 brighten: gamma 2 maps 64 to 128. Gamma must be
// positive; 0 and 255 then stay fixed. With the table, the power function runs 256 times and not
// for every channel of every pixel.
std::array<uint8_t, 256> gammaTable(double gamma)
{
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        table[size_t(i)] = clampRound(std::pow(i / 255.0, 1.0 / gamma) * 255);
    }
    return table;
}

RasterImage adjustGamma(const RasterImage& image, double gamma)
{
    const std::array<uint8_t, 256> table = gammaTable(gamma);
    return mapColours(image, [&](uchar* p) {
        for (int k = 0; k < 3; ++k) {
            p[k] = table[p[k]];
        }
    });
}

RasterImage grey(const RasterImage& image)
{
    return mapColours(image, [](uchar* p) {
        // The cast truncates: (100, 150, 200) sums to 140.75 and becomes 140.
        const uchar v = uchar(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]);
        p[0] = p[1] = p[2] = v;
    });
}

RasterImage sepia(const RasterImage& image, double amount)
{
    return mapColours(image, [amount](uchar* p) {
        // All three inputs are read before any is overwritten, since each output mixes all of
        // them. At amount 1 white becomes (255, 255, 239), the first two sums being clamped.
        const double r = p[0], g = p[1], b = p[2];
        p[0] = clampRound(r + (0.393 * r + 0.769 * g + 0.189 * b - r) * amount);
        p[1] = clampRound(g + (0.349 * r + 0.686 * g + 0.168 * b - g) * amount);
        p[2] = clampRound(b + (0.272 * r + 0.534 * g + 0.131 * b - b) * amount);
    });
}

RasterImage tint(const RasterImage& image)
{
    const auto mod1 = [](double v) { return v - std::floor(v); };
    const double pi = std::numbers::pi;
    // The target works out to 273, 146 and 237. Red lies above the byte range, so a white pixel
    // reaches 260.4 in that channel and relies on clampRound.
    const double target[3] = {double(std::lround((mod1(pi) + 1) * 127 + 128)), double(std::lround(mod1(pi) * 127 + 128)),
                              double(std::lround(mod1(1 - pi) * 127 + 128))};
    return mapColours(image, [&](uchar* p) {
        for (int k = 0; k < 3; ++k) {
            p[k] = clampRound(p[k] + (target[k] - p[k]) * 0.3);
        }
    });
}

// Both pictures must have the same dimensions. Below an amount of 1 the alpha comes from the
// original; from 1 on the filtered picture is returned whole. The amount must not be negative, as
// the byte cast has no clamp; within 0 to 1 the mix stays between its two inputs.
RasterImage blend(const RasterImage& original, const RasterImage& filtered, double amount)
{
    if (amount >= 1) {
        return filtered;
    }
    RasterImage out = original;
    out.pixels.detach();
    for (int y = 0; y < out.height(); ++y) {
        uchar* row = out.pixels.scanLine(y);
        const uchar* other = filtered.pixels.constScanLine(y);
        for (int x = 0; x < out.width() * 4; x += 4) {
            for (int k = 0; k < 3; ++k) {
                row[x + k] = uchar(std::lround(row[x + k] + (other[x + k] - row[x + k]) * amount));
            }
        }
    }
    return out;
}

// Each preset is computed at full strength, and amount then decides how much of it shows. A new
// FilterType needs its own case: without one, filtered stays default-constructed and blend would
// read rows it does not have.
RasterImage applyFilter(const RasterImage& image, FilterType filter, double amount)
{
    RasterImage filtered;
    switch (filter) {
    case FilterType::none:
        filtered = image;
        break;
    case FilterType::vintage:
        filtered = sepia(adjustColors(image, 0, -10, -30), 0.5);
        break;
    case FilterType::sepia:
        filtered = sepia(image, 1);
        break;
    case FilterType::noir:
        filtered = adjustColors(grey(image), 0, 35, 0);
        break;
    case FilterType::fade:
        filtered = adjustColors(image, 15, -20, -40);
        break;
    case FilterType::chrome:
        filtered = adjustColors(image, 5, 25, 30);
        break;
    case FilterType::instant:
        filtered = adjustColors(image, 5, 10, -10);
        break;
    case FilterType::mono:
        filtered = grey(image);
        break;
    case FilterType::tonal:
        filtered = tint(image);
        break;
    }
    return blend(image, filtered, std::clamp(amount, 0.0, 1.0));
}

// An amount of 50 gives radius 10. The lower bound of 1 meets what gaussianWeights needs, and
// amounts above 100 stay at 20.
int blurRadiusFor(int amount)
{
    return std::clamp(int(std::lround(amount / 5.0)), 1, 20);
}

// A Gaussian can be split into a horizontal and a vertical pass, so radius 10 costs 42 samples per
// pixel and not 441. Alpha is blurred along with the colours.
RasterImage gaussianBlur(const RasterImage& image, int radius)
{
    const int w = image.width();
    const int h = image.height();
    const std::vector<float> weights = gaussianWeights(radius);
    const int taps = int(weights.size());
    const std::vector<int> xs = mirroredIndices(w, radius);
    const std::vector<int> ys = mirroredIndices(h, radius);

    RasterImage across = sameShape(image);
    // Holds one row extended by the radius on both sides, so the inner loop needs no edge test and
    // runs over plain consecutive floats.
    std::vector<float> padded(size_t(4 * (w + 2 * radius)));
    std::vector<float> sums(size_t(4 * w));
    for (int y = 0; y < h; ++y) {
        const uchar* src = image.pixels.constScanLine(y);
        for (size_t i = 0; i < xs.size(); ++i) {
            for (int k = 0; k < 4; ++k) {
                padded[4 * i + size_t(k)] = src[4 * xs[i] + k];
            }
        }
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (int t = 0; t < taps; ++t) {
            const float weight = weights[size_t(t)];
            // The padded row starts at source position -radius, so moving the start by t pixels
            // lines every output pixel up with its neighbour at t - radius.
            const float* from = padded.data() + 4 * t;
            for (int i = 0; i < 4 * w; ++i) {
                sums[size_t(i)] += weight * from[i];
            }
        }
        uchar* out = across.pixels.scanLine(y);
        for (int i = 0; i < 4 * w; ++i) {
            out[i] = toByte(sums[size_t(i)]);
        }
    }

    RasterImage down = sameShape(image);
    for (int y = 0; y < h; ++y) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (int t = 0; t < taps; ++t) {
            const float weight = weights[size_t(t)];
            // Entry y + t of ys stands for source row y + t - radius, already mirrored, so whole
            // rows can be weighted and added at once.
            const uchar* from = across.pixels.constScanLine(ys[size_t(y + t)]);
            for (int i = 0; i < 4 * w; ++i) {
                sums[size_t(i)] += weight * from[i];
            }
        }
        uchar* out = down.pixels.scanLine(y);
        for (int i = 0; i < 4 * w; ++i) {
            out[i] = toByte(sums[size_t(i)]);
        }
    }
    return down;
}

namespace {

// Each pixel's colour becomes the rounded mean of the pixels `sample` names; alpha stays its own.
RasterImage averageOf(const RasterImage& image, int count, const std::function<QPoint(int x, int y, int k)>& sample)
{
    RasterImage out = sameShape(image);
    const int w = image.width();
    const int h = image.height();
    for (int y = 0; y < h; ++y) {
        uchar* row = out.pixels.scanLine(y);
        const uchar* own = image.pixels.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            int sum[3] = {0, 0, 0};
            for (int k = 0; k < count; ++k) {
                const QPoint at = sample(x, y, k);
                // Samples outside the picture take the nearest edge pixel, so the callbacks may
                // return positions beyond it.
                const uchar* p = image.pixels.constScanLine(std::clamp(at.y(), 0, h - 1)) + 4 * std::clamp(at.x(), 0, w - 1);
                sum[0] += p[0];
                sum[1] += p[1];
                sum[2] += p[2];
            }
            for (int c = 0; c < 3; ++c) {
                row[4 * x + c] = clampRound(double(sum[c]) / count);
            }
            row[4 * x + 3] = own[4 * x + 3];
        }
    }
    return out;
}

}  // namespace

// The second pass averages the output of the first, so each pixel covers a square of 2 × radius +
// 1 with two short runs of samples.
RasterImage boxBlur(const RasterImage& image, int radius)
{
    const int count = 2 * radius + 1;
    const RasterImage across = averageOf(image, count, [radius](int x, int y, int k) { return QPoint(x + k - radius, y); });
    return averageOf(across, count, [radius](int x, int y, int k) { return QPoint(x, y + k - radius); });
}

RasterImage motionBlur(const RasterImage& image, int radius)
{
    return averageOf(image, 2 * radius + 1, [radius](int x, int y, int k) {
        const int step = k - radius;
        // Integer division truncates towards zero, which keeps the slanted line symmetric about
        // the pixel: radius 2 samples (-2, -1), (-1, 0), (0, 0), (1, 0) and (2, 1).
        return QPoint(x + step, y + step / 2);
    });
}

RasterImage radialBlur(const RasterImage& image, int radius)
{
    const double cx = (image.width() - 1) / 2.0;
    const double cy = (image.height() - 1) / 2.0;
    return averageOf(image, radius + 1, [=](int x, int y, int k) {
        // Samples run from the pixel itself to a fifth of the way to the centre: with the centre
        // at 50, a pixel at 0 reaches 10. Radius sets the number of steps and, as the divisor,
        // must be at least 1.
        const double t = 0.2 * k / radius;
        return QPoint(int(std::lround(x + (cx - x) * t)), int(std::lround(y + (cy - y) * t)));
    });
}

RasterImage& sharpen(RasterImage& image, double strength)
{
    // A deep copy is needed because the picture is overwritten row by row while its neighbours
    // must still be read unchanged.
    const RasterImage source{image.pixels.copy(), image.channels};
    const int w = image.width();
    const int h = image.height();
    // The centre weight less the four neighbours leaves 1, so flat areas do not change. At
    // strength 1 a value of 100 among neighbours of 90 becomes 500 - 360 = 140.
    const double centre = 1 + 4 * strength;
    for (int y = 0; y < h; ++y) {
        const uchar* up = source.pixels.constScanLine(std::max(0, y - 1));
        const uchar* mid = source.pixels.constScanLine(y);
        const uchar* down = source.pixels.constScanLine(std::min(h - 1, y + 1));
        uchar* out = image.pixels.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const int left = 4 * std::max(0, x - 1);
            const int right = 4 * std::min(w - 1, x + 1);
            for (int c = 0; c < 3; ++c) {
                const double sum = centre * mid[4 * x + c]
                    - strength * (up[4 * x + c] + down[4 * x + c] + mid[left + c] + mid[right + c]);
                out[4 * x + c] = uchar(std::clamp(sum, 0.0, 255.0));
            }
        }
    }
    return image;
}

RasterImage border(const RasterImage& image, uint32_t argb, int radius, int width)
{
    const int e = std::clamp(width, 1, 50);
    const int w = image.width();
    const int h = image.height();
    RasterImage out;
    out.channels = 4;
    out.pixels = QImage(w + 2 * e, h + 2 * e, QImage::Format_RGBA8888);
    // The whole canvas starts in the border colour, so a picture pixel skipped at a rounded corner
    // shows the border without further drawing.
    out.pixels.fill(QColor::fromRgba(argb));
    // Limited to half the shorter side, so that opposite corners cannot overlap.
    const int r = std::clamp(radius, 0, std::min(w, h) / 2);
    const double r2 = double(r) * r;
    const auto outsideCorner = [&](int x, int y) {
        if (r <= 0) {
            return false;
        }
        const bool left = x < r, right = x >= w - r, top = y < r, bottom = y >= h - r;
        if (!((left || right) && (top || bottom))) {
            return false;
        }
        // The half pixel makes the arcs mirror images on both sides. With r = 10 the corner pixel
        // (0, 0) has a squared distance of 180.5, above 100, and is left out; (9, 0) has 90.5 and
        // is kept.
        const double dx = left ? x - (r - 0.5) : x - (w - r - 0.5);
        const double dy = top ? y - (r - 0.5) : y - (h - r - 0.5);
        return dx * dx + dy * dy > r2;
    };
    for (int y = 0; y < h; ++y) {
        const uchar* from = image.pixels.constScanLine(y);
        uchar* to = out.pixels.scanLine(y + e) + 4 * e;
        for (int x = 0; x < w; ++x) {
            if (outsideCorner(x, y)) {
                continue;
            }
            // Copies alpha too and does not blend, so transparent picture pixels stay transparent
            // inside the border.
            std::copy_n(from + 4 * x, 4, to + 4 * x);
        }
    }
    return out;
}

}  // namespace tolvane::effects
