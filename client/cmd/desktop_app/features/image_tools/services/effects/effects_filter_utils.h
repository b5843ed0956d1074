#pragma once

// The effects page's live preview: a 4 × 5 colour matrix and a Gaussian blur (separate σx and
// σy, outside the picture transparent) built from the page's settings, and their application to
// a scaled-down copy of the picture. The preview only approximates the saved result (gamma is an
// offset, sharpening extra contrast).
//
//   ColorMatrix m = EffectsFilterUtils::buildColorFilter("none", 10, 15, 100, 1.0, 0, 10, 0);
//   QImage shown = EffectsFilterUtils::applyBlur(EffectsFilterUtils::applyColorMatrix(small, m),
//                                                EffectsFilterUtils::buildBlurFilter("gaussian", 30));

#include <QImage>
#include <QList>
#include <QString>

#include <array>

namespace tolvane {

// Row by row: output channel k (R, G, B, A) = m0 R + m1 G + m2 B + m3 A + m4, on the 0..255 scale.
using ColorMatrix = std::array<double, 20>;

struct BlurPass {
    double sigmaX = 0;
    double sigmaY = 0;
};

// Passes applied one after the other; one pass of σ 0 shows no blur.
struct BlurFilter {
    QList<BlurPass> passes;
};

class EffectsFilterUtils {
public:
    EffectsFilterUtils() = delete;

    static ColorMatrix buildColorFilter(const QString& filterKey, double brightness, double contrast,
                                        double filterIntensity, double gamma, double hue, double saturation,
                                        double sharpen);
    static BlurFilter buildBlurFilter(const QString& blurKey, double amount);

    // The series cosine and sine of the hue angle, as the matrices use them.
    static double seriesCos(double radians);
    static double seriesSin(double radians);

    static ColorMatrix identity();
    // A copy of `image` (any format) with the matrix applied, as ARGB32.
    static QImage applyColorMatrix(const QImage& image, const ColorMatrix& matrix);
    // The blur in pixels of `image`; `scale` turns logical σ into the image's pixels.
    static QImage applyBlur(const QImage& image, const BlurFilter& filter, double scale = 1.0);
};

}  // namespace tolvane
