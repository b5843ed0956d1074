#pragma once

// Writes a smaller copy of one image: decoded upright, optionally shrunk to fit a maximum width
// and height (never enlarged), EXIF, XMP, IPTC and comments left behind, re-encoded by the
// input's extension (WebP and unknown ones as JPEG; GIF keeps every frame, its delays and loop).
// Never throws; writes beside the input or at `outputPath`, never replacing a file.
//
//   ImageCompressResult r = co_await ImageCompressService::instance().compress({.inputPath = p, .quality = 80,
//       .maxWidth = 1920, .maxHeight = 1080});
//
// Reading, scaling, encoding and writing run on a worker thread.

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

#include <optional>

namespace tolvane {

struct ImageCompressRequest {
    QString inputPath;
    std::optional<QString> outputPath;
    int quality = 80;
    std::optional<int> maxWidth;
    std::optional<int> maxHeight;
    QString suffix = QStringLiteral("_compressed");
};

struct ImageCompressResult {
    bool success = false;
    std::optional<QString> outputPath;
    std::optional<qint64> compressedSize;
    std::optional<QString> error;
};

class ImageCompressService {
public:
    static ImageCompressService& instance();

    // The size after shrinking to fit; the source size when nothing needs to shrink. A maximum
    // of 0 (or less) sets no limit on that side.
    static QSize fittedSize(QSize source, std::optional<int> maxWidth, std::optional<int> maxHeight);
    // ".jpg"/".jpeg" stay, ".png" and ".gif" stay, everything else becomes ".jpg".
    static QString outputExtensionFor(const QString& inputPath);
    QCoro::Task<ImageCompressResult> compress(ImageCompressRequest request) const;
};

}  // namespace tolvane
