#pragma once

// Resizes one image file by a mode (fit, fill, stretch), encodes it in the source's format, keeps
// the file within an optional byte window (quality search under the maximum, skipped-data padding
// up to the minimum) and writes it beside the input or at `outputPath`, the name its run claimed
// (made with ImageOutputEncoder::writtenPath), never replacing a file.
// Never throws: every failure is an unsuccessful result with the text for the user.
//
//   ImageResizeResult r = co_await ImageResizeService::instance().resize({.inputPath = p,
//       .targetWidth = 1920, .targetHeight = 1080, .quality = 90, .mode = ResizeMode::fit,
//       .suffix = "_resized", .maximumBytes = 500 * 1024});
//
// Decoding, scaling, encoding and writing run on a worker thread.

#include "core/image_codec/files/animated_image.h"
#include "features/image_tools/local_tools/transform/image_resize_parameters.h"
#include "core/image_codec/encoding/image_output_encoder.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

#include <optional>

namespace tolvane {

struct ImageResizeRequest {
    QString inputPath;
    int targetWidth = 800;
    int targetHeight = 600;
    int quality = 90;
    ResizeMode mode = ResizeMode::fit;
    std::optional<QString> outputPath;
    QString suffix = QStringLiteral("_resized");
    std::optional<qint64> minimumBytes;
    std::optional<qint64> maximumBytes;
};

struct ImageResizeResult {
    bool success = false;
    std::optional<QString> outputPath;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<qint64> fileSize;
    std::optional<QString> error;
};

struct EncodedWithQuality {
    EncodedImageOutput output;
    int quality = 0;
};

class ImageResizeService {
public:
    static ImageResizeService& instance();

    static QSize outputDimensions(ResizeMode mode, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);
    // Nothing when the file is missing or does not decode.
    QCoro::Task<std::optional<QSize>> getImageDimensions(QString path) const;
    QCoro::Task<ImageResizeResult> resize(ImageResizeRequest request) const;

    // The highest quality up to `quality` whose encoding fits `maximum` (JPEG: binary search;
    // PNG: one retry at quality 1; other formats: none).
    static std::optional<EncodedWithQuality> encodeWithinMaximum(const RasterImage& image, const QString& inputPath,
                                                                 std::optional<qint64> maximum, int quality,
                                                                 const std::optional<QString>& outputPath);
    // The same search for every frame of an animation at once.
    static std::optional<EncodedWithQuality> encodeWithinMaximum(const AnimatedImage& image, const QString& inputPath,
                                                                 std::optional<qint64> maximum, int quality,
                                                                 const std::optional<QString>& outputPath);
    static QByteArray applyMinimumSize(const EncodedImageOutput& output, std::optional<qint64> minimum);
};

}  // namespace tolvane
