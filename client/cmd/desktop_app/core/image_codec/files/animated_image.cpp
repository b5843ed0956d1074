#include "core/image_codec/files/animated_image.h"

#include "core/image_codec/raster/raster_budget.h"
#include "core/image_codec/raster/raster_image.h"

#include <QImageReader>

#include <algorithm>
#include <optional>

namespace tolvane {

namespace {

AnimatedImage decode(const QByteArray& bytes, const std::function<QRect(QSize)>& partOf)
{
    BoundedPictureReader picture(bytes);
    QImageReader& reader = picture.reader();
    AnimatedImage animated;
    animated.format = reader.format();
    // Animated GIF and WebP keep their frames; a multi-page file that is no animation (TIFF) gives
    // its first page.
    const bool moving = animated.format == "gif" || reader.supportsAnimation();
    // Refused on what the file declares, before a frame is decoded: a few hundred bytes of GIF can
    // announce frames of a 8000 × 8000 canvas.
    const DeclaredRaster declared = declaredRaster(reader, bytes);
    if (moving && declared.frames > kMaxAnimationFrames) {
        throw RasterFrameCountError(kMaxAnimationFrames);
    }
    checkRasterBudget(declared.canvas, moving ? declared.frames : 1, moving ? declared.frames : 1);
    checkFrameSize(declared.canvas);
    std::optional<QRect> part;
    if (partOf) {
        // Turned upright only after decoding, a clip rectangle would stand in the stored picture.
        const bool upright = reader.transformation() == QImageIOHandler::TransformationNone;
        if (!moving && upright && declared.canvas.isValid() && reader.supportsOption(QImageIOHandler::ClipRect)) {
            part = partOf(declared.canvas);
            reader.setClipRect(*part);
        }
    }
    qint64 total = 0;
    while (true) {
        QImage image;
        if (!picture.read(&image)) {
            if (const std::optional<QSize> refused = picture.refusedFrame()) {
                throw RasterFrameSizeError(*refused);
            }
            break;
        }
        // A file may declare less than its decoder makes of it.
        if (animated.frames.size() == kMaxAnimationFrames) {
            throw RasterFrameCountError(kMaxAnimationFrames);
        }
        total += rasterBytes(image.size(), 1);
        if (total > kRasterBudgetBytes) {
            throw RasterBudgetError(std::max<qint64>(declared.frames, animated.frames.size() + 1), image.size());
        }
        if (partOf) {
            // A decoder that reads no rectangle gives the whole frame, which is cut here.
            const bool readAsPart = part && image.size() != declared.canvas;
            if (!part) {
                part = partOf(image.size());
            }
            if (!readAsPart && image.size() != part->size()) {
                image = image.copy(*part);
            }
        }
        const int delayMs = std::max(0, reader.nextImageDelay());
        animated.frames.append(GifFrame{toRaster(std::move(image)), (delayMs + 5) / 10});
        if (!moving || !reader.canRead()) {
            break;
        }
    }
    if (animated.frames.isEmpty()) {
        throw RasterDecodeError(picture.errorString().toStdString());
    }
    animated.loopCount = gifLoopFromReader(reader.loopCount());
    return animated;
}

}  // namespace

AnimatedImage decodeAnimated(const QByteArray& bytes)
{
    return decode(bytes, {});
}

AnimatedImage decodeAnimatedPart(const QByteArray& bytes, const std::function<QRect(QSize)>& partOf)
{
    return decode(bytes, partOf);
}

}  // namespace tolvane
