#pragma once

// Cuts a normalized rectangle out of an image file and writes it beside the input (suffix
// "_cropped") or at `outputPath`, the name its run claimed (made with ImageOutputEncoder::
// writtenPath), never replacing a file. The cut is at least one pixel each way
// and never leaves the picture. Never throws.
//
//   ImageCropResult r = co_await ImageCropService::instance().crop(path, std::nullopt, 90, {0.1, 0.1, 0.8, 0.8});
//
// Decoding, cutting, encoding and writing run on a worker thread.

#include "features/image_tools/local_tools/transform/crop_geometry.h"

#include <QCoro/QCoroTask>
#include <QRect>
#include <QString>

#include <optional>

namespace tolvane {

struct ImageCropResult {
    bool success = false;
    std::optional<QString> outputPath;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<QString> error;
};

class ImageCropService {
public:
    static ImageCropService& instance();

    static NormalizedCropRect applyAspectRatio(int imageWidth, int imageHeight, const NormalizedCropRect& rect,
                                               double ratio)
    {
        return tolvane::applyAspectRatio(imageWidth, imageHeight, rect, ratio);
    }
    // The pixel rectangle that a normalized one cuts out of a W × H picture.
    static QRect pixelRect(const NormalizedCropRect& rect, int width, int height);

    QCoro::Task<ImageCropResult> crop(QString inputPath, std::optional<QString> outputPath, int quality,
                                      NormalizedCropRect rect) const;
};

}  // namespace tolvane
