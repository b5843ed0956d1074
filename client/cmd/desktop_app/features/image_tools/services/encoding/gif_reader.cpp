/*
 * Reads a GIF from memory into palette indices, palettes and timing per frame, without turning
 * them into colours. giflib pulls the bytes through readBytes and decodes the whole file at once;
 * readIndexedGif then copies what it needs into its own structures before GifCloser releases
 * giflib's memory. The result is all or nothing: a file that fails to decode, has no image or has
 * a frame without any palette gives nullopt.
 */
#include "features/image_tools/services/encoding/gif_reader.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace tolvane {

namespace {

struct Source {
    const QByteArray* bytes;
    qsizetype position = 0;
};

// giflib's read callback. Near the end it returns fewer bytes than asked, 10 if 16 are wanted and
// 10 are left, and then 0; `position` never passes the end of the data.
int readBytes(GifFileType* gif, GifByteType* into, int length)
{
    auto* source = static_cast<Source*>(gif->UserData);
    const qsizetype available = std::min<qsizetype>(length, source->bytes->size() - source->position);
    std::memcpy(into, source->bytes->constData() + source->position, size_t(std::max<qsizetype>(available, 0)));
    source->position += std::max<qsizetype>(available, 0);
    return int(std::max<qsizetype>(available, 0));
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};

// An empty list stands for "no colour map".
QList<QRgb> paletteOf(const ColorMapObject* map)
{
    QList<QRgb> palette;
    if (map == nullptr) {
        return palette;
    }
    for (int i = 0; i < map->ColorCount; ++i) {
        palette.append(qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue));
    }
    return palette;
}

// The loop count spans two blocks: one with the application name, then one with a leading 1 and
// the count, low byte first. Bytes 5 and 1 give 5 + 256 = 261. The bound i + 1 keeps the second
// block in range; nullopt means no count was found, which differs from a stored 0.
std::optional<int> loopCountOf(const SavedImage& image)
{
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = image.ExtensionBlocks[i];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount >= 11
            && std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
            const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
            if (data.ByteCount >= 3 && data.Bytes[0] == 1) {
                return int(data.Bytes[1]) | (int(data.Bytes[2]) << 8);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<IndexedGif> readIndexedGif(const QByteArray& bytes)
{
    if (!bytes.startsWith("GIF8")) {
        return std::nullopt;
    }
    // Must outlive `gif`, which keeps a pointer to it; being declared first, it is destroyed last.
    Source source{&bytes};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, readBytes, &error));
    if (!gif || DGifSlurp(gif.get()) == GIF_ERROR || gif->ImageCount < 1) {
        return std::nullopt;
    }
    IndexedGif out;
    out.screen = QSize(gif->SWidth, gif->SHeight);
    out.globalPalette = paletteOf(gif->SColorMap);
    out.backgroundIndex = gif->SBackGroundColor;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // The first frame that carries a loop count decides; later ones are not looked at.
        if (!out.loopCount) {
            out.loopCount = loopCountOf(image);
        }
        GifIndexedFrame frame;
        const GifImageDesc& desc = image.ImageDesc;
        frame.area = QRect(desc.Left, desc.Top, desc.Width, desc.Height);
        frame.palette = paletteOf(desc.ColorMap);
        // Without either palette the indices would have no colours. If just the frame's own is
        // missing, it stays empty and the global one is there to use.
        if (frame.palette.isEmpty() && out.globalPalette.isEmpty()) {
            return std::nullopt;
        }
        // DGifSlurp has already undone interlacing.
        frame.indices = QByteArray(reinterpret_cast<const char*>(image.RasterBits), qsizetype(desc.Width) * desc.Height);
        GraphicsControlBlock control{};
        // Frames without a control block keep the defaults of GifIndexedFrame.
        if (DGifSavedExtensionToGCB(gif.get(), i, &control) == GIF_OK) {
            frame.delayCs = control.DelayTime;
            frame.transparentIndex = control.TransparentColor;
            frame.disposal = control.DisposalMode;
        }
        out.frames.append(frame);
    }
    return out;
}

}  // namespace tolvane
