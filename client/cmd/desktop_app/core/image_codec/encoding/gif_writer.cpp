#include "core/image_codec/encoding/gif_writer.h"

#include "core/image_codec/encoding/floyd_steinberg.h"
#include "core/image_codec/encoding/gif_lzw.h"
#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/image_codec/encoding/neuquant.h"

#include <gif_lib.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace tolvane {

namespace {

constexpr int kTransparentIndex = 255;

int appendGifBytes(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

[[noreturn]] void fail(const char* step, int code)
{
    const char* text = GifErrorString(code);
    throw ImageEncodeError(std::string("GIF ") + step + ": " + (text ? text : "error"));
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
    }
};

using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// A GIF89a encoder that appends to `bytes`.
GifHandle openGif(QByteArray& bytes)
{
    int error = 0;
    GifHandle gif(EGifOpen(&bytes, appendGifBytes, &error));
    if (!gif) {
        fail("open", error);
    }
    EGifSetGifVersion(gif.get(), true);
    return gif;
}

// Writes the trailer; unlike the closer of a failed encode, a failure here is reported.
void closeGif(GifHandle gif)
{
    int error = 0;
    if (EGifCloseFile(gif.release(), &error) == GIF_ERROR) {
        fail("close", error);
    }
}

struct MapFree {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

bool hasTransparency(const RasterImage& image)
{
    if (image.channels != 4) {
        return false;
    }
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.pixels.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (row[4 * x + 3] < 128) {
                return true;
            }
        }
    }
    return false;
}

void putLoopBlock(GifFileType* gif, int loopCount)
{
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    const GifByteType loop[3] = {1, GifByteType(loopCount & 0xff), GifByteType((loopCount >> 8) & 0xff)};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR
        || EGifPutExtensionBlock(gif, sizeof(application), application) == GIF_ERROR
        || EGifPutExtensionBlock(gif, sizeof(loop), loop) == GIF_ERROR
        || EGifPutExtensionTrailer(gif) == GIF_ERROR) {
        fail("loop block", gif->Error);
    }
}

std::unique_ptr<ColorMapObject, MapFree> makeMap(const QList<QRgb>& palette)
{
    int size = 2;
    while (size < palette.size() && size < 256) {
        size *= 2;
    }
    GifColorType colours[256] = {};
    for (int i = 0; i < palette.size() && i < 256; ++i) {
        colours[i] = {GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])), GifByteType(qBlue(palette[i]))};
    }
    std::unique_ptr<ColorMapObject, MapFree> map(GifMakeMapObject(size, colours));
    if (!map) {
        throw ImageEncodeError("GIF: no colour map");
    }
    return map;
}

// The code size of a colour map of `colours` entries as makeMap makes it.
int mapBits(qsizetype colours)
{
    int bits = 1;
    while ((1 << bits) < colours && bits < 8) {
        ++bits;
    }
    return bits;
}

// Frames of fewer pixels than this together are written on the calling thread alone.
constexpr qint64 kParallelLzwPixels = qint64(1) << 18;
constexpr int kMostLzwThreads = 8;

struct PremadeLzw {
    int codeSize = 0;
    std::optional<QByteArray> blocks;
};

// Every frame's LZW data made beforehand on several threads: each frame's stream stands alone, and
// making them is most of writing a GIF whose indices are already chosen. Empty when the frames are
// too few or too small to gain from threads.
std::vector<PremadeLzw> premadeLzw(const IndexedGif& source, const ColorMapObject* global)
{
    qint64 pixels = 0;
    for (const GifIndexedFrame& frame : source.frames) {
        pixels += qint64(frame.area.width()) * frame.area.height();
    }
    const int threadCount = std::min({kMostLzwThreads, int(source.frames.size()), int(std::thread::hardware_concurrency())});
    if (pixels < kParallelLzwPixels || threadCount < 2) {
        return {};
    }
    std::vector<PremadeLzw> made(std::size_t(source.frames.size()));
    for (qsizetype i = 0; i < source.frames.size(); ++i) {
        const GifIndexedFrame& frame = source.frames[i];
        const int bits = !frame.palette.isEmpty() ? mapBits(frame.palette.size()) : global != nullptr ? global->BitsPerPixel : 8;
        made[std::size_t(i)].codeSize = std::max(2, bits);
    }
    std::atomic<qsizetype> next{0};
    const auto work = [&] {
        for (qsizetype i; (i = next.fetch_add(1)) < source.frames.size();) {
            const GifIndexedFrame& frame = source.frames[i];
            const qsizetype count = qsizetype(frame.area.width()) * frame.area.height();
            if (frame.area.isEmpty() || frame.indices.size() < count) {
                continue;  // refused when it is written
            }
            try {
                made[std::size_t(i)].blocks = gifLzwBlocks(reinterpret_cast<const uchar*>(frame.indices.constData()), count,
                                                           made[std::size_t(i)].codeSize);
            } catch (const std::bad_alloc&) {
                // made again when it is written, where the failure is reported
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < threadCount; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // the threads there are share the frames
        }
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    return made;
}

void putIndexedFrame(GifFileType* gif, const GifIndexedFrame& frame, const PremadeLzw* premade = nullptr)
{
    GraphicsControlBlock control{};
    control.DisposalMode = frame.disposal;
    control.UserInputFlag = false;
    control.DelayTime = frame.delayCs;
    control.TransparentColor = frame.transparentIndex >= 0 ? frame.transparentIndex : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_ERROR) {
        fail("control block", gif->Error);
    }
    std::unique_ptr<ColorMapObject, MapFree> map;
    if (!frame.palette.isEmpty()) {
        map = makeMap(frame.palette);
    }
    const QRect& area = frame.area;
    if (frame.indices.size() < qsizetype(area.width()) * area.height()) {
        throw ImageEncodeError("GIF: frame data too short");
    }
    if (!map && gif->Image.ColorMap != nullptr) {
        // giflib keeps a copy of the last frame's map and, given none, drops it without freeing.
        GifFreeMapObject(gif->Image.ColorMap);
        gif->Image.ColorMap = nullptr;
    }
    if (EGifPutImageDesc(gif, area.x(), area.y(), area.width(), area.height(), false, map.get()) == GIF_ERROR) {
        fail("image", gif->Error);
    }
    // The stream EGifPutLine would write, made in one pass and handed over block by block. giflib
    // has already written the code size, from the frame's colour map or else the screen's.
    const ColorMapObject* used = gif->Image.ColorMap != nullptr ? gif->Image.ColorMap : gif->SColorMap;
    const int codeSize = std::max(2, used != nullptr ? used->BitsPerPixel : 8);
    const QByteArray blocks = premade != nullptr && premade->blocks && premade->codeSize == codeSize
                                  ? *premade->blocks
                                  : gifLzwBlocks(reinterpret_cast<const uchar*>(frame.indices.constData()),
                                                 qsizetype(area.width()) * area.height(), codeSize);
    const auto* block = reinterpret_cast<const GifByteType*>(blocks.constData());
    if (EGifPutCode(gif, codeSize, block) == GIF_ERROR) {
        fail("rows", gif->Error);
    }
    for (block += block[0] + 1; block[0] != 0; block += block[0] + 1) {
        if (EGifPutCodeNext(gif, block) == GIF_ERROR) {
            fail("rows", gif->Error);
        }
    }
    if (EGifPutCodeNext(gif, nullptr) == GIF_ERROR) {
        fail("rows", gif->Error);
    }
}

}  // namespace

GifIndexedFrame quantisedGifFrame(const GifFrame& frame)
{
    const RasterImage& image = frame.image;
    const bool transparent = hasTransparency(image);
    const NeuQuant quantiser(learningSample(image, kGifSamplingFactor), transparent ? 255 : 256, kGifSamplingFactor);
    GifIndexedFrame out;
    out.palette = quantiser.palette();
    // Every entry is written: the reserved transparent one (black, alpha 0) and any the quantiser
    // left unused.
    while (out.palette.size() < 256) {
        out.palette.append(qRgba(0, 0, 0, 0));
    }
    out.indices = ditherToPalette(image, quantiser, transparent ? std::optional<int>(kTransparentIndex) : std::nullopt);
    out.area = QRect(QPoint(0, 0), image.pixels.size());
    out.delayCs = frame.delayCs;
    out.transparentIndex = transparent ? kTransparentIndex : -1;
    out.disposal = frame.disposal;
    return out;
}

QByteArray writeIndexedGif(const IndexedGif& source)
{
    if (source.frames.isEmpty()) {
        throw ImageEncodeError("GIF: no frames");
    }
    QByteArray bytes;
    GifHandle gif = openGif(bytes);
    std::unique_ptr<ColorMapObject, MapFree> global;
    if (!source.globalPalette.isEmpty()) {
        global = makeMap(source.globalPalette);
    }
    if (EGifPutScreenDesc(gif.get(), source.screen.width(), source.screen.height(), 8, source.backgroundIndex,
                          global.get())
        == GIF_ERROR) {
        fail("screen", gif->Error);
    }
    if (source.loopCount) {
        putLoopBlock(gif.get(), *source.loopCount);
    }
    const std::vector<PremadeLzw> premade = premadeLzw(source, global.get());
    for (qsizetype i = 0; i < source.frames.size(); ++i) {
        putIndexedFrame(gif.get(), source.frames[i], premade.empty() ? nullptr : &premade[std::size_t(i)]);
    }
    closeGif(std::move(gif));
    return bytes;
}

QByteArray writeGif(const QList<GifFrame>& frames, GifLoopCount loopCount)
{
    if (frames.isEmpty()) {
        throw ImageEncodeError("GIF: no frames");
    }
    QByteArray bytes;
    GifHandle gif = openGif(bytes);
    const int width = frames.first().image.width();
    const int height = frames.first().image.height();
    if (EGifPutScreenDesc(gif.get(), width, height, 8, 0, nullptr) == GIF_ERROR) {
        fail("screen", gif->Error);
    }
    if (loopCount) {
        putLoopBlock(gif.get(), *loopCount);
    }
    // Each frame is quantised as it is written, so its indices are held one frame at a time.
    for (const GifFrame& frame : frames) {
        putIndexedFrame(gif.get(), quantisedGifFrame(frame));
    }
    closeGif(std::move(gif));
    return bytes;
}

}  // namespace tolvane
