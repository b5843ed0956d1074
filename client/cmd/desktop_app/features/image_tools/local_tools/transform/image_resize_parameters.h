#pragma once

// The arithmetic of the resize tool's size fields: a target size from a preset, a percentage or
// one typed side, every side rounded half away from zero and held in 1..999999; and the KiB
// window of the two file-size fields.
//
//   ImageResizeDimensions d = ImageResizeParameters::fromWidth(960, 600, true, 1920, 1080);  // 960 × 540, 50 %
//   ImageResizeFileSizeRange r = ImageResizeFileSizeRange::fromKiB(" 10 ", "");               // ≥ 10240 bytes

#include <QString>

#include <optional>

namespace tolvane {

enum class ResizeMode { fit, fill, stretch };

struct ImageResizeDimensions {
    int width = 0;
    int height = 0;
    double percent = 100;
};

class ImageResizeParameters {
public:
    ImageResizeParameters() = delete;

    static constexpr int kMaxDimension = 999999;

    static int clampDimension(double value);
    // Throws ArgumentError "未知尺寸预设" for an id outside hd, fhd, 2k, 4k, square, avatar.
    static ImageResizeDimensions fromPreset(const QString& id);
    static ImageResizeDimensions fromPercent(int sourceWidth, int sourceHeight, double percent);
    static ImageResizeDimensions fromWidth(double typedWidth, int currentHeight, bool lockAspectRatio,
                                           int sourceWidth, int sourceHeight);
    static ImageResizeDimensions fromHeight(double typedHeight, int currentWidth, bool lockAspectRatio,
                                            int sourceWidth, int sourceHeight);

private:
    static double percentOf(double value, double sourceValue);
};

class ImageResizeFileSizeRange {
public:
    // Throws FormatError with the message for the first bad field.
    static ImageResizeFileSizeRange fromKiB(const QString& minimumText, const QString& maximumText);

    std::optional<qint64> minimumBytes;
    std::optional<qint64> maximumBytes;

private:
    ImageResizeFileSizeRange() = default;
};

}  // namespace tolvane
