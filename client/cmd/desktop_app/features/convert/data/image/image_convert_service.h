#pragma once

// Re-encodes one image file as PNG, JPG, BMP, GIF or TIFF inside the UI process and writes it as a
// new file that never replaces an existing one. Never fails: every problem is a result with
// `success` false and the text for the user.
//
//   ImageConvertResult r = co_await ImageConvertService::instance().convert(
//       "/p/a.png", false, "/p/a_converted.jpg", 85, ImageOutputFormat::jpg);
//
// Reading, decoding, encoding and writing run on a worker thread.

#include "features/convert/data/image/decoded_image.h"
#include "features/convert/domain/convert_capability_policy.h"
#include "features/convert/domain/image_convert_result.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

namespace tolvane {

// A converted picture's file: where it was written and its size.
struct WrittenImage {
    QString path;
    qint64 bytes = 0;
};

class ImageConvertService {
public:
    static ImageConvertService& instance();

    QCoro::Task<ImageConvertResult> convert(QString inputPath, bool lossless, QString outputPath, int quality,
                                            ImageOutputFormat format) const;

    // The encoded file of a decoded picture (the service's steps 4, without writing).
    static QByteArray encode(const DecodedImage& image, bool lossless, int quality, ImageOutputFormat format);
    // The same written at the first free name at `path` (SafeOutputFile), as convert writes it: a
    // TIFF goes to the file in pieces as its rows are laid out, never held whole.
    static WrittenImage writeEncoded(const DecodedImage& image, bool lossless, int quality, ImageOutputFormat format,
                                     const QString& path);
    // What of the source is decoded for an output: stills take the first frame, PNG output
    // animates, and a GIF output keeps a GIF source's palettes.
    static FrameScope scopeFor(ImageOutputFormat format);
    // ".png", ".jpg", ".bmp", ".gif" or ".tiff".
    static QString extensionFor(ImageOutputFormat format);
    // The path kept when it already ends with the extension (any letter case), else with its own
    // extension replaced by (or extended with) it.
    static QString withExtension(const QString& path, const QString& extension);
};

}  // namespace tolvane
