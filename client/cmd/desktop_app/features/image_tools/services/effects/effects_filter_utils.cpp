/*
 * Turns effect settings into a 4 × 5 colour matrix and a list of blur passes, and applies either
 * to a QImage. The colour side combines 3 × 3 RGB matrices, and compose then adds the offsets and
 * an alpha row that changes nothing. The blur side spreads the picture into a float buffer that
 * blurAxis rewrites in place, along x and then y, pass after pass. No state is kept between calls;
 * everything travels through arguments and results.
 */
#include "features/image_tools/services/effects/effects_filter_utils.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tolvane {

namespace {

constexpr double kPi = 3.14159265;
constexpr double kTwoPi = 6.2831853;
constexpr double kLuma[3] = {0.2126, 0.7152, 0.0722};

using Mat3 = std::array<std::array<double, 3>, 3>;

// Each row adds up to (1 − s) + s = 1, because the luma weights add up to 1, so greys stay put at
// any s. s = 1 gives the identity, s = 0 three equal luma rows; at s = 1.1 the red-to-red entry is
// −0.1 · 0.2126 + 1.1 = 1.07874.
Mat3 saturationMatrix(double s)
{
    Mat3 m{};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            m[size_t(row)][size_t(col)] = (1 - s) * kLuma[col] + (row == col ? s : 0);
        }
    }
    return m;
}

Mat3 scaled(const Mat3& m, double k)
{
    Mat3 out = m;
    for (auto& row : out) {
        for (double& v : row) {
            v *= k;
        }
    }
    return out;
}

// Pixels are column vectors, so in a · b the matrix b acts first.
Mat3 multiply(const Mat3& a, const Mat3& b)
{
    Mat3 out{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) {
                out[size_t(i)][size_t(j)] += a[size_t(i)][size_t(k)] * b[size_t(k)][size_t(j)];
            }
        }
    }
    return out;
}

// c and s are the cosine and sine of the angle. c = 1, s = 0 gives the identity; in each row the c
// terms and the s terms cancel out, so greys keep their value at any angle.
Mat3 hueMatrix(double c, double s)
{
    return Mat3{{{0.2126 + 0.7874 * c - 0.2126 * s, 0.7152 - 0.7152 * c - 0.7152 * s, 0.0722 - 0.0722 * c + 0.9278 * s},
                 {0.2126 - 0.2126 * c + 0.143 * s, 0.7152 + 0.2848 * c + 0.14 * s, 0.0722 - 0.0722 * c - 0.283 * s},
                 {0.2126 - 0.2126 * c - 0.7874 * s, 0.7152 - 0.7152 * c + 0.7152 * s, 0.0722 + 0.9278 * c + 0.0722 * s}}};
}

ColorMatrix compose(const Mat3& m, double r, double g, double b)
{
    ColorMatrix out{};
    const double offsets[3] = {r, g, b};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            out[size_t(row * 5 + col)] = m[size_t(row)][size_t(col)];
        }
        out[size_t(row * 5 + 4)] = offsets[row];
    }
    // Index 18 is row 3, column 3: alpha passes through, and the rest of its row stays zero.
    out[18] = 1;
    return out;
}

Mat3 identity3()
{
    return Mat3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

ColorMatrix colorAdjustMatrix(double brightness, double contrast, double gamma, double hue, double saturation,
                              double sharpen)
{
    const double theta = hue * kPi / 180;
    const double c = contrast / 100 + 1 + 0.3 * sharpen / 100;
    const double s = saturation / 100 + 1 + 0.1 * sharpen / 100;
    Mat3 m = scaled(saturationMatrix(s), c);
    // As the right-hand factor, the hue rotation acts on a pixel before saturation and contrast.
    if (hue != 0) {
        m = multiply(m, hueMatrix(EffectsFilterUtils::seriesCos(theta), EffectsFilterUtils::seriesSin(theta)));
    }
    // Brightness 10 adds 25.5 and gamma 1.2 takes off 10, a shift of 15.5 on all three channels;
    // contrast does not scale it.
    const double offset = brightness / 100 * 255 + (1 - gamma) * 50;
    return compose(m, offset, offset, offset);
}

ColorMatrix filterMatrix(const QString& key, double intensity)
{
    const double i = intensity / 100;
    if (key == QLatin1String("mono") || key == QLatin1String("noir")) {
        const Mat3 grey{{{kLuma[0], kLuma[1], kLuma[2]}, {kLuma[0], kLuma[1], kLuma[2]}, {kLuma[0], kLuma[1], kLuma[2]}}};
        return compose(grey, 0, 0, 0);
    }
    if (key == QLatin1String("sepia")) {
        // A linear mix of the identity and the sepia weights: the red-to-red entry is 1 at i = 0,
        // 0.6965 at i = 0.5 and 0.393 at i = 1.
        return compose(Mat3{{{0.393 * i + 1 - i, 0.769 * i, 0.189 * i},
                             {0.349 * i, 0.686 * i + 1 - i, 0.168 * i},
                             {0.272 * i, 0.534 * i, 0.131 * i + 1 - i}}},
                       0, 0, 0);
    }
    if (key == QLatin1String("vintage")) {
        return compose(saturationMatrix(0.7), 10 * i, 5 * i, -10 * i);
    }
    if (key == QLatin1String("instant")) {
        return compose(Mat3{{{1.1, 0, 0}, {0, 1.0, 0}, {0, 0, 0.9}}}, 5 * i, 5 * i, -5 * i);
    }
    if (key == QLatin1String("tonal")) {
        return compose(Mat3{{{1 - 0.2 * i, 0, 0.1 * i}, {0, 1 - 0.1 * i, 0.1 * i}, {0.1 * i, 0.2 * i, 1.0}}}, 0, 0, 0);
    }
    if (key == QLatin1String("fade")) {
        // At i = 1 black rises to 15 and white drops to 0.8 · 255 + 15 = 219.
        return compose(scaled(saturationMatrix(1 - 0.4 * i), 1 - 0.2 * i), 15 * i, 15 * i, 15 * i);
    }
    if (key == QLatin1String("chrome")) {
        return compose(scaled(saturationMatrix(1 + 0.3 * i), 1 + 0.25 * i), 5 * i, 0, 0);
    }
    return EffectsFilterUtils::identity();
}

ColorMatrix filterMatrixWithSharpen(const QString& key, double sharpen)
{
    const double k = 1 + 0.3 * sharpen / 100;
    // Keeps 128 fixed while k stretches the rest: sharpen 100 gives k = 1.3 and o = −38.4, and 128
    // · 1.3 − 38.4 = 128.
    const double o = (1 - k) * 128;
    if (key == QLatin1String("mono") || key == QLatin1String("noir")) {
        const Mat3 grey{{{kLuma[0], kLuma[1], kLuma[2]}, {kLuma[0], kLuma[1], kLuma[2]}, {kLuma[0], kLuma[1], kLuma[2]}}};
        return compose(scaled(grey, k), o, o, o);
    }
    return compose(scaled(identity3(), k), o, o, o);
}

// One separable Gaussian pass over premultiplied channels; outside the picture is transparent.
void blurAxis(std::vector<float>& data, int w, int h, double sigma, bool horizontal)
{
    if (sigma <= 0) {
        return;
    }
    const int radius = std::max(1, int(std::ceil(sigma * 3)));
    std::vector<float> weights(size_t(2 * radius + 1));
    double sum = 0;
    for (int x = -radius; x <= radius; ++x) {
        sum += weights[size_t(x + radius)] = float(std::exp(-double(x) * x / (2 * sigma * sigma)));
    }
    for (float& weight : weights) {
        // The full window must add up to 1, or flat areas would change brightness.
        weight = float(weight / sum);
    }
    const int length = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    std::vector<float> line(size_t(4 * length)), out(size_t(4 * length));
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < length; ++i) {
            const size_t at = horizontal ? size_t(4 * (l * w + i)) : size_t(4 * (i * w + l));
            std::copy_n(data.begin() + long(at), 4, line.begin() + 4 * i);
        }
        std::fill(out.begin(), out.end(), 0.0f);
        for (int i = 0; i < length; ++i) {
            // Samples outside the picture are skipped without rescaling the weights, so the border
            // fades: an opaque edge pixel keeps (1 + centre weight) / 2 of its alpha if the window
            // fits on the inner side.
            const int from = std::max(0, i - radius);
            const int to = std::min(length - 1, i + radius);
            for (int j = from; j <= to; ++j) {
                const float weight = weights[size_t(j - i + radius)];
                for (int k = 0; k < 4; ++k) {
                    out[size_t(4 * i + k)] += weight * line[size_t(4 * j + k)];
                }
            }
        }
        for (int i = 0; i < length; ++i) {
            const size_t at = horizontal ? size_t(4 * (l * w + i)) : size_t(4 * (i * w + l));
            std::copy_n(out.begin() + 4 * i, 4, data.begin() + long(at));
        }
    }
}

}  // namespace

// Wraps the angle into −π..π first, because the few terms kept drift away from the cosine as |x|
// grows. The nested form is 1 − x²/2 + x⁴/24 − x⁶/720.
double EffectsFilterUtils::seriesCos(double x)
{
    while (x > kPi) {
        x -= kTwoPi;
    }
    while (x < -kPi) {
        x += kTwoPi;
    }
    if (std::abs(x) < 0.01) {
        return 1;
    }
    const double x2 = x * x;
    return 1 - x2 / 2 * (1 - x2 / 12 * (1 - x2 / 30));
}

double EffectsFilterUtils::seriesSin(double x)
{
    if (x == 0) {
        return 0;
    }
    while (x > kPi) {
        x -= kTwoPi;
    }
    while (x < -kPi) {
        x += kTwoPi;
    }
    const double x2 = x * x;
    return x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42)));
}

ColorMatrix EffectsFilterUtils::identity()
{
    return compose(identity3(), 0, 0, 0);
}

ColorMatrix EffectsFilterUtils::buildColorFilter(const QString& filterKey, double brightness, double contrast,
                                                 double filterIntensity, double gamma, double hue, double saturation,
                                                 double sharpen)
{
    // The slider values enter the matrix under this key; the branches below take the key and one
    // strength.
    if (filterKey == QLatin1String("none")) {
        return colorAdjustMatrix(brightness, contrast, gamma, hue, saturation, sharpen);
    }
    if (sharpen > 0) {
        return filterMatrixWithSharpen(filterKey, sharpen);
    }
    return filterMatrix(filterKey, filterIntensity);
}

// σ is based on b = amount / 10. At 30, motion gets 6 across and 0.9 down; radial gets passes of
// 3.6 and 2.4, which act like one of about 4.3, since the squares of successive σ add up.
BlurFilter EffectsFilterUtils::buildBlurFilter(const QString& blurKey, double amount)
{
    if (amount <= 0) {
        return {{BlurPass{0, 0}}};
    }
    const double b = amount / 10;
    if (blurKey == QLatin1String("motion")) {
        return {{BlurPass{2 * b, 0.3 * b}}};
    }
    if (blurKey == QLatin1String("radial")) {
        return {{BlurPass{1.2 * b, 1.2 * b}, BlurPass{0.8 * b, 0.8 * b}}};
    }
    return {{BlurPass{b, b}}};
}

QImage EffectsFilterUtils::applyColorMatrix(const QImage& image, const ColorMatrix& m)
{
    // ARGB32 holds straight alpha in the QRgb layout the loop uses. scanLine detaches `out`, so
    // the caller's picture does not change.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const double in[4] = {double(qRed(row[x])), double(qGreen(row[x])), double(qBlue(row[x])), double(qAlpha(row[x]))};
            int c[4];
            for (int k = 0; k < 4; ++k) {
                const double* r = m.data() + 5 * k;
                c[k] = int(std::lround(std::clamp(r[0] * in[0] + r[1] * in[1] + r[2] * in[2] + r[3] * in[3] + r[4], 0.0, 255.0)));
            }
            row[x] = qRgba(c[0], c[1], c[2], c[3]);
        }
    }
    return out;
}

QImage EffectsFilterUtils::applyBlur(const QImage& image, const BlurFilter& filter, double scale)
{
    bool any = false;
    for (const BlurPass& pass : filter.passes) {
        any = any || pass.sigmaX > 0 || pass.sigmaY > 0;
    }
    if (!any) {
        return image;
    }
    // Premultiplied, so transparent pixels add no colour to their neighbours; with straight alpha
    // their hidden RGB would bleed into the edges.
    QImage premultiplied = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const int w = premultiplied.width();
    const int h = premultiplied.height();
    std::vector<float> data(size_t(4 * w * h));
    for (int y = 0; y < h; ++y) {
        const uchar* row = premultiplied.constScanLine(y);
        std::copy_n(row, 4 * w, data.begin() + long(4 * w * y));
    }
    for (const BlurPass& pass : filter.passes) {
        blurAxis(data, w, h, pass.sigmaX * scale, true);
        blurAxis(data, w, h, pass.sigmaY * scale, false);
    }
    for (int y = 0; y < h; ++y) {
        uchar* row = premultiplied.scanLine(y);
        for (int i = 0; i < 4 * w; ++i) {
            // The cast cuts off the fraction, so adding 0.5 rounds to nearest; the clamp comes
            // last to fit the value into a byte.
            row[i] = uchar(std::clamp(data[size_t(4 * w * y + i)] + 0.5f, 0.0f, 255.0f));
        }
    }
    return premultiplied;
}

}  // namespace tolvane
