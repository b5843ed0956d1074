#pragma once

// Turns a processed picture into file bytes by the extension of where it goes, and names that
// file with the extension of the format really written (WebP and unknown extensions are not
// written as such):
//
//   EncodedImageOutput out = ImageOutputEncoder::encode(picture, "/p/a.webp", std::nullopt, 90);
//   const QString path = out.resolvePath("_watermarked", "/p/a.webp", std::nullopt);  // /p/a_watermarked.png
//   const QString written = SafeOutputFile::writeBytes(path, out.bytes);
//
// Encoding failures throw ImageEncodeError.

#include "core/image_codec/encoding/gif_writer.h"
#include "core/image_codec/raster/raster_image.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace tolvane {

class ImageEncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct EncodedImageOutput {
    QByteArray bytes;
    QString extension;  // ".jpg", ".jpeg", ".png", ".gif" or ".bmp"

    QString resolvePath(const QString& suffix, const QString& sourcePath,
                        const std::optional<QString>& outputPath) const;
};

class ImageOutputEncoder {
public:
    ImageOutputEncoder() = delete;

    static constexpr int kWebpStandInPngLevel = 6;

    static EncodedImageOutput encode(const RasterImage& image, const QString& sourcePath,
                                     const std::optional<QString>& outputPath, int quality);
    // A picture of several frames, each with its delay, and how often it plays: a GIF keeps every
    // frame, delay and its loop block, a PNG (also the stand-in for WebP) becomes an animated PNG
    // of as many plays, and JPEG and BMP, which hold one picture, take the first frame. One frame
    // is a still.
    static EncodedImageOutput encode(const QList<GifFrame>& frames, GifLoopCount loopCount, const QString& sourcePath,
                                     const std::optional<QString>& outputPath, int quality);

    // The lower-cased extension of a path's last component with its dot; empty when the name has
    // no dot or only a leading one (".profile").
    static QString extensionOf(const QString& path);
    // The deflate level for a quality: (100 − q) / 100 × 9 rounded half away from zero, q in 1..100.
    static int pngLevelFor(int quality);
    static int clampQuality(int quality);
};

}  // namespace tolvane
