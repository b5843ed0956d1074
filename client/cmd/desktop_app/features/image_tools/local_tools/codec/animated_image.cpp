#include "features/image_tools/local_tools/codec/animated_image.h"

#include "features/image_tools/services/raster/raster_budget.h"
#include "features/image_tools/services/raster/raster_image.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace tolvane {

AnimatedImage decodeAnimated(const QByteArray& bytes)
{
    UserImageReader opened(bytes);
    QImageReader& reader = opened.reader();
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
    qint64 total = 0;
    while (true) {
        QImage image;
        if (!reader.read(&image) || image.isNull()) {
            break;
        }
        // A file may declare less than its decoder makes of it.
        if (animated.frames.size() == kMaxAnimationFrames) {
            throw RasterFrameCountError(kMaxAnimationFrames);
        }
        checkFrameSize(image.size());
        total += qint64(image.width()) * image.height() * 4;
        if (total > qint64(kRasterAllocationLimitMb) * 1024 * 1024) {
            throw RasterDecodeError("animation exceeds the allocation limit");
        }
        const int delayMs = std::max(0, reader.nextImageDelay());
        animated.frames.append(GifFrame{toRaster(image), (delayMs + 5) / 10});
        if (!moving || !reader.canRead()) {
            break;
        }
    }
    if (animated.frames.isEmpty()) {
        throw RasterDecodeError(reader.errorString().toStdString());
    }
    animated.loopCount = gifLoopFromReader(reader.loopCount());
    return animated;
}

}  // namespace tolvane
