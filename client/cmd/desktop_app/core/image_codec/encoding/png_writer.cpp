#include "core/image_codec/encoding/png_writer.h"

#include "core/image_codec/encoding/image_output_encoder.h"
#include "core/image_codec/encoding/png_flat_blocks.h"
#include "core/image_codec/encoding/png_stripes.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

namespace {

struct PngTarget {
    QByteArray* bytes;
    char error[256];
};

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* target = static_cast<PngTarget*>(png_get_io_ptr(png));
    target->bytes->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

void flushNothing(png_structp) {}

void onPngError(png_structp png, png_const_charp message)
{
    auto* target = static_cast<PngTarget*>(png_get_error_ptr(png));
    std::strncpy(target->error, message ? message : "libpng error", sizeof(target->error) - 1);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Plain views of the extras, built before libpng starts.
struct PngChunks {
    const QByteArray* icc;
    png_text* texts;
    int textCount;
    const QByteArray* idat;  // the image data already deflated, or null for libpng to do it
};

constexpr png_size_t kIdatChunkBytes = png_size_t(1) << 20;

// How the rows are filtered and deflated.
struct PngCoding {
    int level;
    int filter;
    int memoryLevel;  // zlib's: its hash table has 2^(memoryLevel + 7) entries
};

// zlib's own choice, and the one for pictures of flat blocks. Deflating slides the hash table
// along with the window every 32 KB of rows; on a code's rows (zeros, and short runs where a
// module row begins) that slide is most of the work at level 1, and a table of 4,096 entries
// finds the same matches as one of 32,768.
constexpr int kDefaultMemoryLevel = 8;
constexpr int kFlatBlocksMemoryLevel = 5;

// Kept free of objects with destructors: libpng leaves by longjmp on errors.
bool writeRows(const QImage& pixels, bool withAlpha, const PngCoding& coding, const PngChunks& chunks, PngTarget* target)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, target, onPngError, onPngWarning);
    if (png == nullptr) {
        std::strncpy(target->error, "libpng could not start", sizeof(target->error) - 1);
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, target, appendBytes, flushNothing);
    png_set_compression_level(png, coding.level);
    png_set_compression_mem_level(png, coding.memoryLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, coding.filter);
    png_set_IHDR(png, info, png_uint_32(pixels.width()), png_uint_32(pixels.height()), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    if (chunks.icc != nullptr && !chunks.icc->isEmpty()) {
        png_set_iCCP(png, info, "ICC Profile", PNG_COMPRESSION_TYPE_BASE,
                     reinterpret_cast<png_const_bytep>(chunks.icc->constData()), png_uint_32(chunks.icc->size()));
    }
    if (chunks.textCount > 0) {
        png_set_text(png, info, chunks.texts, chunks.textCount);
    }
    png_write_info(png, info);
    if (chunks.idat != nullptr) {
        const auto* data = reinterpret_cast<png_const_bytep>(chunks.idat->constData());
        for (png_size_t at = 0, size = png_size_t(chunks.idat->size()); at < size; at += kIdatChunkBytes) {
            png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), data + at, std::min(kIdatChunkBytes, size - at));
        }
        png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
        png_destroy_write_struct(&png, &info);
        return true;
    }
    if (!withAlpha) {
        // The working rows carry a fourth byte; libpng drops it while writing.
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    }
    for (int y = 0; y < pixels.height(); ++y) {
        png_write_row(png, const_cast<png_bytep>(pixels.constScanLine(y)));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// `idat`, when given, is the image data already deflated, for libpng to put in chunks.
QByteArray writeFile(const RasterImage& image, bool withAlpha, const PngCoding& coding, const PngExtras& extras,
                     const QByteArray* idat)
{
    QList<QByteArray> keys;
    QList<QByteArray> values;
    std::vector<png_text> texts;
    for (const auto& [key, value] : extras.texts) {
        // A PNG keyword is 1..79 Latin-1 characters.
        const QByteArray keyword = key.toLatin1().left(79);
        if (keyword.isEmpty()) {
            continue;
        }
        keys.append(keyword);
        values.append(value.toUtf8());
    }
    texts.resize(size_t(keys.size()));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        png_text& text = texts[size_t(i)];
        text.compression = PNG_ITXT_COMPRESSION_NONE;
        text.key = keys[i].data();
        text.text = values[i].data();
        text.text_length = 0;
        text.itxt_length = size_t(values[i].size());
        text.lang = nullptr;
        text.lang_key = nullptr;
    }
    const PngChunks chunks{&extras.iccProfile, texts.data(), int(texts.size()), idat};
    QByteArray bytes;
    if (idat) {
        bytes.reserve(idat->size() + extras.iccProfile.size() + (qsizetype(1) << 12));
    }
    PngTarget target{&bytes, {}};
    if (!writeRows(image.pixels, withAlpha, coding, chunks, &target)) {
        throw ImageEncodeError(std::string("PNG: ") + target.error);
    }
    return bytes;
}

QByteArray encodePng(const RasterImage& image, const PngCoding& coding, const PngExtras& extras)
{
    const std::optional<QByteArray> idat = coding.filter == PNG_FILTER_PAETH
                                               ? deflatePaethStripes(image.pixels, image.channels == 4, coding.level)
                                               : std::nullopt;
    return writeFile(image, image.channels == 4, coding, extras, idat ? &*idat : nullptr);
}

}  // namespace

QByteArray writePng(const RasterImage& image, int level)
{
    return encodePng(image, {level, PNG_FILTER_PAETH, kDefaultMemoryLevel}, PngExtras{});
}

QByteArray writePng(const RasterImage& image, int level, const PngExtras& extras)
{
    return encodePng(image, {level, PNG_FILTER_PAETH, kDefaultMemoryLevel}, extras);
}

QByteArray writeUpFilteredPng(const RasterImage& image, int level)
{
    return encodePng(image, {level, PNG_FILTER_UP, kFlatBlocksMemoryLevel}, PngExtras{});
}

QByteArray writeFlatBlocksPng(const RasterImage& image)
{
    const QByteArray idat = deflateFlatBlockRows(image.pixels);
    return writeFile(image, true, {1, PNG_FILTER_UP, kFlatBlocksMemoryLevel}, PngExtras{}, &idat);
}

}  // namespace tolvane
