#pragma once

// Writes a clean copy of a JPEG, PNG or WebP file: re-encoded from its pixels with no EXIF, XMP,
// IPTC or comment, keeping only the ICC profile and ordinary PNG text. With `keepOrientation`
// the EXIF orientation is applied to the pixels first; without it the pixels stay as stored.
// WebP becomes PNG. Never throws; never replaces a file.
//
//   ImageMetadataRemoveResult r = co_await ImageMetadataRemoveService::instance().remove({.inputPath = p,
//       .quality = 95, .keepOrientation = true, .outputFolder = folder, .suffix = "_clean"});
//
// Reading, rewriting, decoding, encoding and writing run on a worker thread.

#include "core/image_codec/raster/raster_image.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace tolvane {

struct ImageMetadataRemoveRequest {
    QString inputPath;
    int quality = 95;
    bool keepOrientation = true;
    QString outputFolder;
    QString suffix = QStringLiteral("_clean");
};

struct ImageMetadataRemoveResult {
    bool success = false;
    std::optional<QString> outputPath;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<QString> error;
};

class ImageMetadataRemoveService {
public:
    static ImageMetadataRemoveService& instance();

    // The stored pixels turned into display orientation for an EXIF orientation value.
    static QImage applyOrientation(const QImage& image, int orientation);
    QCoro::Task<ImageMetadataRemoveResult> remove(ImageMetadataRemoveRequest request) const;
};

}  // namespace tolvane
