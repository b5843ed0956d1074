// The app's image decoders on a file's bytes: the still decoder, every frame for a conversion, the
// animation decoder of the local tools, the GIF reader of palettes and indices, and the EXIF and
// ICC readers, all reading through the app's bounded picture reader. A file either is refused
// with a decode error or decodes within the frame bounds and the raster budget: no frame passes
// the bounds, the frames kept, as RGBA pictures, never pass the budget together, and a GIF's
// screen is within the bounds, its frames no larger than it with one index per pixel.
#include "features/convert/data/image/decoded_image.h"
#include "core/image_codec/files/animated_image.h"
#include "core/image_codec/encoding/gif_reader.h"
#include "core/image_codec/raster/exif_block.h"
#include "core/image_codec/raster/icc_block.h"
#include "core/image_codec/raster/raster_budget.h"
#include "core/image_codec/raster/raster_image.h"
#include "fuzz_check.h"

#include <QGuiApplication>

#include <cstdint>

namespace {

using namespace tolvane;

qint64 pictureBytes(const QImage& image)
{
    return qint64(image.width()) * image.height() * 4;
}

void checkRaster(const RasterImage& picture)
{
    TOLVANE_FUZZ_CHECK(!picture.isNull() && picture.pixels.format() == QImage::Format_RGBA8888,
                       "a decoded picture not in the working format");
    TOLVANE_FUZZ_CHECK(picture.channels == 3 || picture.channels == 4, "a decoded picture with another channel count");
    TOLVANE_FUZZ_CHECK(pictureBytes(picture.pixels) <= kRasterBudgetBytes, "a decoded picture over the raster budget");
    TOLVANE_FUZZ_CHECK(frameWithinBounds(picture.pixels.size()), "a decoded picture past the frame bounds");
}

void decodeStill(const QByteArray& bytes)
{
    try {
        checkRaster(decodeRaster(bytes));
    } catch (const RasterDecodeError&) {
    }
}

void decodeFrames(const QByteArray& bytes)
{
    try {
        const DecodedImage image = decodeAllFrames(bytes, FrameScope::allFramesAndPalettes);
        TOLVANE_FUZZ_CHECK(!image.frames.isEmpty(), "a decoded image without a frame");
        qint64 kept = 0;
        for (const DecodedFrame& frame : image.frames) {
            checkRaster(frame.image);
            kept += pictureBytes(frame.image.pixels);
        }
        TOLVANE_FUZZ_CHECK(kept <= kRasterBudgetBytes, "the frames of a conversion pass the raster budget");
    } catch (const RasterDecodeError&) {
    }
}

void decodeAnimation(const QByteArray& bytes)
{
    try {
        const AnimatedImage animation = decodeAnimated(bytes);
        TOLVANE_FUZZ_CHECK(!animation.frames.isEmpty() && animation.frames.size() <= kMaxAnimationFrames,
                           "an animation without frames or with more than it keeps");
        qint64 kept = 0;
        for (const GifFrame& frame : animation.frames) {
            checkRaster(frame.image);
            kept += pictureBytes(frame.image.pixels);
        }
        TOLVANE_FUZZ_CHECK(kept <= kRasterBudgetBytes, "the frames of an animation pass the raster budget");
    } catch (const RasterDecodeError&) {
    }
}

void readIndexed(const QByteArray& bytes)
{
    const std::optional<IndexedGif> gif = readIndexedGif(bytes);
    if (!gif) {
        return;
    }
    TOLVANE_FUZZ_CHECK(frameWithinBounds(gif->screen), "a GIF screen past the frame bounds");
    qint64 indices = 0;
    for (const GifIndexedFrame& frame : gif->frames) {
        // A frame may lie partly off the screen (decoders clip it), but is never larger than it.
        const QRect& area = frame.area;
        TOLVANE_FUZZ_CHECK(area.width() > 0 && area.height() > 0 && area.width() <= gif->screen.width() &&
                               area.height() <= gif->screen.height(),
                           "a GIF frame larger than its screen");
        TOLVANE_FUZZ_CHECK(frame.indices.size() == qint64(frame.area.width()) * frame.area.height(),
                           "a GIF frame without one index per pixel");
        TOLVANE_FUZZ_CHECK(frame.palette.size() <= 256, "a GIF palette of more than 256 colours");
        indices += frame.indices.size();
    }
    TOLVANE_FUZZ_CHECK(indices <= kRasterBudgetBytes, "a GIF's indices pass the raster budget");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The decoders are Qt's image plug-ins, which a GUI application loads.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    decodeStill(bytes);
    decodeFrames(bytes);
    decodeAnimation(bytes);
    readIndexed(bytes);
    const QByteArray exif = exifBlockOf(bytes);
    TOLVANE_FUZZ_CHECK(uprightExif(exif).size() == exif.size(), "setting the orientation changes the EXIF block's size");
    (void)iccProfileOf(bytes);
    return 0;
}
