#include "core/image_codec/encoding/gif_reader.h"

#include "core/image_codec/encoding/gif_layout.h"
#include "core/image_codec/encoding/gif_lzw_decode.h"
#include "core/image_codec/raster/raster_image.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace tolvane {

namespace {

// The indices of all frames together, one byte a pixel, stay within the decoder's raster budget.
constexpr qint64 kIndexBudgetBytes = qint64(kRasterAllocationLimitMb) * 1024 * 1024;

struct Source {
    const QByteArray* bytes;
    qsizetype position = 0;
};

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

// Frames no larger than the screen, whose indices together fit the budget.
bool withinBudget(QSize screen, const QList<QRect>& frames)
{
    qint64 total = 0;
    for (const QRect& frame : frames) {
        if (frame.width() > screen.width() || frame.height() > screen.height()) {
            return false;
        }
        total += qint64(frame.width()) * frame.height();
        if (total > kIndexBudgetBytes) {
            return false;
        }
    }
    return true;
}

constexpr int kPassStart[] = {0, 4, 2, 1};
constexpr int kPassStep[] = {8, 8, 4, 2};

// How a frame's rows are read: through giflib's line reader, or its LZW data taken whole and
// decoded here (gif_lzw_decode.h), giflib left to read any file that decoder is not sure of.
enum class Rows { giflib, whole };

// Reads one frame's rows through giflib, undoing interlacing.
bool readLines(GifFileType* gif, const GifImageDesc& desc, QByteArray& indices)
{
    auto* rows = reinterpret_cast<GifPixelType*>(indices.data());
    if (!desc.Interlace) {
        for (int y = 0; y < desc.Height; ++y) {
            if (DGifGetLine(gif, rows + qsizetype(y) * desc.Width, desc.Width) == GIF_ERROR) {
                return false;
            }
        }
        return true;
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kPassStart[pass]; y < desc.Height; y += kPassStep[pass]) {
            if (DGifGetLine(gif, rows + qsizetype(y) * desc.Width, desc.Width) == GIF_ERROR) {
                return false;
            }
        }
    }
    return true;
}

// Reads one frame's LZW data whole and decodes it, undoing interlacing; false when the data
// cannot be read or the decoder is not sure of it.
bool readWhole(GifFileType* gif, const GifImageDesc& desc, QByteArray& indices)
{
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR) {
        return false;
    }
    QByteArray data;
    while (block != nullptr) {
        data.append(reinterpret_cast<const char*>(block + 1), block[0]);
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR) {
            return false;
        }
    }
    const qsizetype count = qsizetype(desc.Width) * desc.Height;
    const auto* lzw = reinterpret_cast<const uchar*>(data.constData());
    if (!desc.Interlace) {
        return decodeGifLzw(lzw, data.size(), codeSize, reinterpret_cast<uchar*>(indices.data()), count);
    }
    QByteArray stored(count, Qt::Uninitialized);
    if (!decodeGifLzw(lzw, data.size(), codeSize, reinterpret_cast<uchar*>(stored.data()), count)) {
        return false;
    }
    const char* row = stored.constData();
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kPassStart[pass]; y < desc.Height; y += kPassStep[pass]) {
            std::memcpy(indices.data() + qsizetype(y) * desc.Width, row, std::size_t(desc.Width));
            row += desc.Width;
        }
    }
    return true;
}

// The data blocks of one extension, after its first: the loop count of a NETSCAPE2.0 block.
bool readExtension(GifFileType* gif, int code, GifByteType* block, std::optional<int>& loopCount,
                   GraphicsControlBlock& control, bool& hasControl)
{
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
        hasControl = DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK;
    }
    const bool looping = code == APPLICATION_EXT_FUNC_CODE && block != nullptr && block[0] >= 11
                         && std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0;
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
            return false;
        }
        if (looping && block != nullptr && block[0] >= 3 && block[1] == 1 && !loopCount) {
            loopCount = int(block[2]) | (int(block[3]) << 8);
        }
    }
    return true;
}

std::optional<IndexedGif> readIndexedGifRows(const QByteArray& bytes, Rows rows, bool* unsure)
{
    // The frames' declared sizes are checked before giflib allocates for any of them: a few bytes
    // can announce a frame of 65535 × 65535.
    const std::optional<GifLayout> layout = scanGifLayout(bytes);
    // A screen past the frame bounds is refused as every decoder refuses it, so that no tool makes
    // a file that the others (and other programs) cannot open.
    if (!layout || layout->frames.isEmpty() || !frameWithinBounds(layout->screen)
        || !withinBudget(layout->screen, layout->frames)) {
        return std::nullopt;
    }
    Source source{&bytes};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, readBytes, &error));
    if (!gif) {
        return std::nullopt;
    }
    IndexedGif out;
    out.screen = QSize(gif->SWidth, gif->SHeight);
    out.globalPalette = paletteOf(gif->SColorMap);
    out.backgroundIndex = gif->SBackGroundColor;
    GraphicsControlBlock control{};
    bool hasControl = false;
    qint64 total = 0;
    for (GifRecordType record = UNDEFINED_RECORD_TYPE; record != TERMINATE_RECORD_TYPE;) {
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) {
            return std::nullopt;
        }
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR
                || !readExtension(gif.get(), code, block, out.loopCount, control, hasControl)) {
                return std::nullopt;
            }
        } else if (record == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
                return std::nullopt;
            }
            const GifImageDesc& desc = gif->Image;
            GifIndexedFrame frame;
            frame.area = QRect(desc.Left, desc.Top, desc.Width, desc.Height);
            // giflib's own reading of the descriptor is checked again, before its rows are read.
            total += qint64(desc.Width) * desc.Height;
            if (frame.area.isEmpty() || !withinBudget(out.screen, {frame.area}) || total > kIndexBudgetBytes) {
                return std::nullopt;
            }
            frame.palette = paletteOf(desc.ColorMap);
            if (frame.palette.isEmpty() && out.globalPalette.isEmpty()) {
                return std::nullopt;
            }
            frame.indices = QByteArray(qsizetype(desc.Width) * desc.Height, '\0');
            if (rows == Rows::whole ? !readWhole(gif.get(), desc, frame.indices) : !readLines(gif.get(), desc, frame.indices)) {
                *unsure = rows == Rows::whole;
                return std::nullopt;
            }
            if (hasControl) {
                frame.delayCs = control.DelayTime;
                frame.transparentIndex = control.TransparentColor;
                frame.disposal = control.DisposalMode;
            }
            control = GraphicsControlBlock{};
            hasControl = false;
            out.frames.append(frame);
        }
    }
    if (out.frames.isEmpty()) {
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<IndexedGif> readIndexedGif(const QByteArray& bytes)
{
    bool unsure = false;
    std::optional<IndexedGif> read = readIndexedGifRows(bytes, Rows::whole, &unsure);
    return unsure ? readIndexedGifRows(bytes, Rows::giflib, &unsure) : read;
}

}  // namespace tolvane
