/*
 * Works out how much pixel memory a picture would need from what its file declares, and throws
 * typed errors when that passes the limits. declaredRaster supplies the canvas and frame count,
 * rasterBytes turns them into bytes, and the two check functions compare against the total budget
 * and the bounds of a single frame.
 */
#include "core/image_codec/raster/raster_budget.h"

#include "core/image_codec/encoding/gif_layout.h"

#include <QImageReader>

#include <algorithm>
#include <string>

namespace tolvane {

RasterBudgetError::RasterBudgetError(qint64 frames, QSize canvas)
    : RasterDecodeError(std::to_string(frames) + " frame(s) of " + std::to_string(canvas.width()) + "x"
                        + std::to_string(canvas.height()) + " pass the raster budget"),
      frames_(frames),
      canvas_(canvas)
{
}

RasterFrameSizeError::RasterFrameSizeError(QSize canvas)
    : RasterDecodeError("a frame of " + std::to_string(canvas.width()) + "x" + std::to_string(canvas.height())
                        + " passes the frame bounds"),
      canvas_(canvas)
{
}

void checkFrameSize(QSize canvas)
{
    if (!frameWithinBounds(canvas)) {
        throw RasterFrameSizeError(canvas);
    }
}

RasterFrameCountError::RasterFrameCountError(int limit)
    : RasterDecodeError("more than " + std::to_string(limit) + " frames"), limit_(limit)
{
}

DeclaredRaster declaredRaster(QImageReader& reader, const QByteArray& bytes)
{
    DeclaredRaster declared;
    if (reader.format() == "gif") {
        // When the scan gives no layout, the code falls through to the reader's own size and frame
        // count.
        if (const std::optional<GifLayout> layout = scanGifLayout(bytes)) {
            declared.canvas = layout->canvas();
            declared.frames = std::max<qint64>(layout->frames.size(), 1);
            return declared;
        }
    }
    declared.canvas = reader.size();
    // A multi-page file that is not an animation (TIFF) gives its first page only.
    declared.frames = reader.supportsAnimation() ? std::max(reader.imageCount(), 1) : 1;
    return declared;
}

qint64 rasterBytes(QSize canvas, qint64 frames)
{
    if (canvas.isEmpty()) {
        // An unknown canvas counts as zero bytes and so passes checkRasterBudget; a decoder has to
        // count the real frames as well, as decodeAnimated does.
        return 0;
    }
    // A side past the budget on its own would overflow the product below; it passes either way.
    if (canvas.width() > kRasterBudgetBytes || canvas.height() > kRasterBudgetBytes) {
        return kRasterBudgetBytes + 1;
    }
    // The width is widened first so that the product is computed in 64 bits: 1000 x 500 gives
    // 2,000,000 bytes a frame, and 10 frames give 20,000,000.
    const qint64 one = qint64(canvas.width()) * canvas.height() * 4;
    return one > kRasterBudgetBytes || frames > kRasterBudgetBytes ? kRasterBudgetBytes + 1 : one * frames;
}

void checkRasterBudget(QSize canvas, qint64 counted, qint64 frames)
{
    if (rasterBytes(canvas, counted) > kRasterBudgetBytes) {
        throw RasterBudgetError(frames, canvas);
    }
}

}  // namespace tolvane
