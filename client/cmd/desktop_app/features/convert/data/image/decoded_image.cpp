#include "features/convert/data/image/decoded_image.h"

#include "core/image_codec/encoding/gif_reader.h"
#include "core/image_codec/raster/exif_block.h"
#include "core/image_codec/raster/icc_block.h"
#include "core/image_codec/raster/raster_budget.h"

#include <QColorSpace>
#include <QImageReader>

#include <algorithm>
#include <utility>

namespace tolvane {

namespace {

// The most frames an animation may have: past it the file is refused rather than cut short, so
// that a converted animation never quietly loses its end.
constexpr int kMaxFrames = 10000;

}  // namespace

DecodedImage decodeAllFrames(const QByteArray& bytes, FrameScope scope)
{
    BoundedPictureReader picture(bytes);
    QImageReader& reader = picture.reader();
    const bool allFrames = scope != FrameScope::firstFrame;
    // Refused on what the file declares, before a frame is decoded.
    const DeclaredRaster declared = declaredRaster(reader, bytes);
    const qint64 wanted = allFrames ? std::min<qint64>(declared.frames, kMaxFrames) : 1;
    checkRasterBudget(declared.canvas, wanted, allFrames ? declared.frames : 1);
    if (allFrames && declared.frames > kMaxFrames) {
        throw RasterFrameCountError(kMaxFrames);
    }
    checkFrameSize(declared.canvas);
    DecodedImage decoded;
    if (scope == FrameScope::palettesElseAllFrames && reader.format() == "gif") {
        // Refused above on the same records as a composed decode would be; only the canvases of
        // every frame, which nothing would read, are not made.
        if (std::optional<IndexedGif> indexed = readIndexedGif(bytes)) {
            decoded.loopCount = indexed->loopCount;
            decoded.palette = std::move(indexed);
            return decoded;
        }
    }
    qint64 kept = 0;
    while (decoded.frames.size() < kMaxFrames) {
        // A file may declare less than its decoder makes of it: the next frame is counted at the
        // size of the last one before it is decoded.
        if (!decoded.frames.isEmpty()) {
            const QSize last = decoded.frames.last().image.pixels.size();
            if (kept + rasterBytes(last, 1) > kRasterBudgetBytes) {
                throw RasterBudgetError(std::max<qint64>(declared.frames, decoded.frames.size() + 1), last);
            }
        }
        QImage frame;
        if (!picture.read(&frame)) {
            if (const std::optional<QSize> refused = picture.refusedFrame()) {
                throw RasterFrameSizeError(*refused);
            }
            break;
        }
        kept += rasterBytes(frame.size(), 1);
        if (kept > kRasterBudgetBytes) {
            throw RasterBudgetError(std::max<qint64>(declared.frames, decoded.frames.size() + 1), frame.size());
        }
        if (decoded.frames.isEmpty()) {
            decoded.iccProfile = frame.colorSpace().iccProfile();
            for (const QString& key : frame.textKeys()) {
                decoded.texts.append({key, frame.text(key)});
            }
        }
        decoded.frames.append({toRaster(std::move(frame)), std::max(reader.nextImageDelay(), 0)});
        if (!allFrames || !reader.supportsAnimation() || !reader.canRead()) {
            break;
        }
        // A file that declared fewer frames than it holds.
        if (decoded.frames.size() == kMaxFrames) {
            throw RasterFrameCountError(kMaxFrames);
        }
    }
    if (decoded.frames.isEmpty()) {
        throw RasterDecodeError(picture.errorString().toStdString());
    }
    decoded.loopCount = gifLoopFromReader(reader.loopCount());
    decoded.exif = uprightExif(exifBlockOf(bytes));
    // The stored profile as it is, rather than one the reader may have rebuilt.
    const QByteArray stored = iccProfileOf(bytes);
    if (!stored.isEmpty()) {
        decoded.iccProfile = stored;
    }
    if (scope == FrameScope::allFramesAndPalettes) {
        decoded.palette = readIndexedGif(bytes);
    }
    return decoded;
}

}  // namespace tolvane
