#pragma once

// Turns an image file clockwise by 0, 90, 180 or 270 degrees, then mirrors it left to right and
// then top to bottom when asked, on every frame of an animation, and writes the result beside the
// input (suffix "_rotated") or at `outputPath`, the name its run claimed (made with
// ImageOutputEncoder::writtenPath), never replacing a file. Never throws.
//
//   ImageRotateResult r = co_await ImageRotateService::instance().transform({.inputPath = p, .rotation = 90,
//                                                                              .flipHorizontal = true});
//
// Decoding, turning, encoding and writing run on a worker thread.

#include "core/image_codec/raster/raster_image.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tolvane {

struct ImageRotateRequest {
    QString inputPath;
    std::optional<QString> outputPath;
    int rotation = 0;
    bool flipHorizontal = false;
    bool flipVertical = false;
    int quality = 90;
};

struct ImageRotateResult {
    bool success = false;
    std::optional<QString> outputPath;
    int width = 0;
    int height = 0;
    std::optional<QString> error;
};

class ImageRotateService {
public:
    static ImageRotateService& instance();

    // Quarter turns first, then the horizontal and then the vertical mirror.
    static RasterImage transformed(const RasterImage& image, int rotation, bool flipHorizontal, bool flipVertical);
    QCoro::Task<ImageRotateResult> transform(ImageRotateRequest request) const;
};

}  // namespace tolvane
