#pragma once

// Turns a processed picture into file bytes by the extension of where it goes, and names that
// file with the extension of the format really written (WebP and unknown extensions are not
// written as such). A run asks for the written name when it makes the name it claims, so the file
// written is the one it claimed:
//
//   const QString wanted = ImageOutputEncoder::writtenPath(suffixedOutputPath(in, "_cropped", folder));
//   //   "/p/a.webp" -> "/p/a_cropped.png", the name the run claims
//   EncodedImageOutput out = ImageOutputEncoder::encode(picture, in, run.output(), 90);
//   const QString written = out.write("_cropped", in, run.output());  // == run.output()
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

    // Where the bytes belong: `outputPath` with the written extension (ImageOutputEncoder::
    // writtenPath), else beside `sourcePath` as its stem, `suffix` and the written extension.
    QString resolvePath(const QString& suffix, const QString& sourcePath,
                        const std::optional<QString>& outputPath) const;
    // Writes the bytes, never over a file. `claimed` is the output a run claimed free, named with
    // writtenPath: it is written as it is (a file that took it since is a failure), so the file
    // written is the one the run named. Without a claim, the first free name like resolvePath's.
    QString write(const QString& suffix, const QString& sourcePath, const std::optional<QString>& claimed) const;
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
    // The extension a picture wanted at `path` is written with: its own, lower-cased, for JPEG,
    // PNG, GIF and BMP; ".png" for WebP (a PNG stands in); ".jpg" for any other or none.
    static QString writtenExtension(const QString& path);
    // The path a picture wanted at `wanted` is written at: `wanted` itself when its extension is
    // written as such (in whatever case), else with the written extension in its place. The name
    // an output is claimed under, so that the claim covers the file written.
    static QString writtenPath(const QString& wanted);
    // A JPEG as encode writes it, in two steps for a search that encodes one picture at many
    // qualities: the rows the JPEG writer takes, made once (a copy of the whole picture), then
    // the bytes at each quality from them.
    static QImage jpegRows(const RasterImage& image);
    static QByteArray encodeJpegRows(const QImage& rows, int quality);
    // The deflate level for a quality: (100 − q) / 100 × 9 rounded half away from zero, q in 1..100.
    static int pngLevelFor(int quality);
    static int clampQuality(int quality);
};

}  // namespace tolvane
