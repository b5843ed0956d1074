#pragma once

// Describes the colours of one image: the most frequent cells of a 512-cell quantisation (8
// levels per channel) on a 150-pixel-wide nearest-neighbour sample (at most 1:8), mean HSL
// lightness and saturation, how many cells are used, the hue family of the leading colour and the
// warm/cool/neutral split. Raises on failure (FileSystemError, FormatError, StateError).
//
//   ImageColorAnalysis a = co_await ImageColorAnalysisService::instance().analyze(path, 8);

#include <QColor>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QList>
#include <QString>

#include <array>

namespace tolvane {

struct ColorInfo {
    QColor color;
    double ratio = 0;
};

struct ColorStats {
    double avgBrightness = 0;
    double avgSaturation = 0;
    double colorfulness = 0;
    QString dominantHue;
    QString colorTendency;
    double warmRatio = 0;
    double coolRatio = 0;
    double neutralRatio = 0;
};

struct ImageColorAnalysis {
    QList<ColorInfo> dominantColors;
    ColorStats stats;
};

// Hue in degrees (0 ≤ h < 360), saturation and lightness in 0..1.
std::array<double, 3> rgbToHsl(int red, int green, int blue);

class ImageColorAnalysisService {
public:
    static constexpr int kSampleWidth = 150;
    // The sample is at most this many times as tall as it is wide.
    static constexpr int kSampleMostLengths = 8;

    static ImageColorAnalysisService& instance();

    // The counting on an upright decoded picture (blocking).
    static ImageColorAnalysis analyzeImage(const QImage& upright, int colorCount);
    static QString hueWord(double hue);
    QCoro::Task<ImageColorAnalysis> analyze(QString path, int colorCount) const;
};

}  // namespace tolvane
