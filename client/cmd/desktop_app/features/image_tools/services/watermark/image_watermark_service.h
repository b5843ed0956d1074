#pragma once

// Puts a text or picture watermark into an image file and writes the result as a new file beside
// it (or at `outputPath`), never replacing an existing one. Never fails: every problem comes back
// as an unsuccessful result carrying the message for the user.
//
//   ImageWatermarkResult result = co_await ImageWatermarkService::instance().addTextWatermark({
//       .inputPath = path, .text = "Tolvane", .fontSize = 24, .color = 0xB3FFFFFF,
//       .position = WatermarkPosition::bottomRight, .marginX = 20, .marginY = 20,
//       .shadow = true, .suffix = "_watermarked"});
//
// Reading, drawing, encoding and writing run on a worker thread.

#include "features/image_tools/services/watermark/watermark_layout.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tolvane {

struct ImageWatermarkResult {
    bool success = false;
    std::optional<QString> outputPath;
    std::optional<QString> error;
};

struct TextWatermarkOptions {
    QString inputPath;
    QString text;
    int fontSize = 24;
    quint32 color = 0xB3FFFFFF;  // ARGB
    WatermarkPosition position = WatermarkPosition::bottomRight;
    int marginX = 20;
    int marginY = 20;
    bool shadow = true;
    QString suffix;
    std::optional<QString> outputPath;
};

struct ImageWatermarkOptions {
    QString inputPath;
    QString watermarkPath;
    double scale = 0.2;
    double opacity = 0.7;
    WatermarkPosition position = WatermarkPosition::bottomRight;
    int marginX = 20;
    int marginY = 20;
    QString suffix;
    std::optional<QString> outputPath;
};

class ImageWatermarkService {
public:
    static constexpr int kOutputQuality = 90;

    static ImageWatermarkService& instance();

    QCoro::Task<ImageWatermarkResult> addTextWatermark(TextWatermarkOptions options) const;
    QCoro::Task<ImageWatermarkResult> addImageWatermark(ImageWatermarkOptions options) const;
};

}  // namespace tolvane
