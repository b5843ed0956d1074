#include "features/convert/data/image/decoded_image.h"

#include "features/image_tools/services/encoding/gif_reader.h"
#include "features/image_tools/services/raster/exif_block.h"
#include "features/image_tools/services/raster/icc_block.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>

#include <algorithm>

namespace tolvane {

namespace {

// Bounds an animation that claims endless frames.
constexpr int kMaxFrames = 10000;

}  // namespace

DecodedImage decodeAllFrames(const QByteArray& bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kRasterAllocationLimitMb);
    DecodedImage decoded;
    while (decoded.frames.size() < kMaxFrames) {
        QImage frame;
        if (!reader.read(&frame) || frame.isNull()) {
            break;
        }
        if (decoded.frames.isEmpty()) {
            decoded.iccProfile = frame.colorSpace().iccProfile();
            for (const QString& key : frame.textKeys()) {
                decoded.texts.append({key, frame.text(key)});
            }
        }
        decoded.frames.append({toRaster(frame), std::max(reader.nextImageDelay(), 0)});
        if (!reader.supportsAnimation() || !reader.canRead()) {
            break;
        }
    }
    if (decoded.frames.isEmpty()) {
        throw RasterDecodeError(reader.errorString().toStdString());
    }
    // The reader says -1 for endless and 0 for a file without a loop block (played once).
    const int loops = reader.loopCount();
    decoded.loopCount = loops < 0 ? 0 : (loops == 0 ? 1 : loops);
    decoded.exif = uprightExif(exifBlockOf(bytes));
    // The stored profile as it is, rather than one the reader may have rebuilt.
    const QByteArray stored = iccProfileOf(bytes);
    if (!stored.isEmpty()) {
        decoded.iccProfile = stored;
    }
    decoded.palette = readIndexedGif(bytes);
    return decoded;
}

}  // namespace tolvane
