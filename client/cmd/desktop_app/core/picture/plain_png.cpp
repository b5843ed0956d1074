#include "core/picture/plain_png.h"

#include "core/picture/png_chunk_heads.h"
#include "core/picture/png_unfilter.h"

#include "core/utils/huge_pages.h"
#include "core/utils/page_prefault.h"

#include <QtEndian>

#include <libdeflate.h>
#include <zlib.h>

#include <cstring>
#include <vector>

namespace tolvane {

namespace {

constexpr quint32 kLargestChunk = 0x7FFFFFFFu;  // PNG's bound on a chunk's length
constexpr uchar kPixelsPerMetre = 1;

struct Layout {
    int width = 0;
    int height = 0;
    int channels = 0;  // 3 or 4
    int dotsPerMetreX = 0;
    int dotsPerMetreY = 0;
    std::vector<QByteArrayView> imageData;  // the IDAT chunks' data, in order
};

// The chunks checked and read; nothing when one is damaged or not of the plain kind.
std::optional<Layout> layoutOf(QByteArrayView bytes)
{
    if (!bytes.startsWith(kPngSignature)) {
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    const qsizetype size = bytes.size();
    Layout layout;
    bool header = false;
    for (qsizetype at = kPngSignature.size();;) {
        if (size - at < 12) {
            return std::nullopt;
        }
        const quint32 length = qFromBigEndian<quint32>(data + at);
        if (length > kLargestChunk || qsizetype(length) > size - at - 12) {
            return std::nullopt;
        }
        const uchar* type = data + at + 4;
        const uchar* body = data + at + 8;
        if (libdeflate_crc32(0, type, std::size_t(length) + 4) != qFromBigEndian<quint32>(body + length)) {
            return std::nullopt;
        }
        const auto is = [type](const char* name) { return std::memcmp(type, name, 4) == 0; };
        at += 12 + qsizetype(length);
        if (!header) {
            // 8-bit RGB (2) or RGBA (6), the one compression and filter method, not interlaced.
            if (!is("IHDR") || length != 13 || body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[10] != 0
                || body[11] != 0 || body[12] != 0) {
                return std::nullopt;
            }
            const quint32 width = qFromBigEndian<quint32>(body);
            const quint32 height = qFromBigEndian<quint32>(body + 4);
            if (width == 0 || height == 0 || width > quint32(kLargestChunk) || height > quint32(kLargestChunk)) {
                return std::nullopt;
            }
            layout.width = int(width);
            layout.height = int(height);
            layout.channels = body[9] == 6 ? 4 : 3;
            header = true;
        } else if (is("IDAT")) {
            layout.imageData.emplace_back(reinterpret_cast<const char*>(body), qsizetype(length));
        } else if (is("IEND")) {
            // Nothing may follow, as nothing does in a file written whole.
            return layout.imageData.empty() || at != size ? std::nullopt : std::optional<Layout>(std::move(layout));
        } else if (is("pHYs") && layout.imageData.empty() && length == 9 && body[8] == kPixelsPerMetre
                   && layout.dotsPerMetreX == 0) {
            const quint32 x = qFromBigEndian<quint32>(body);
            const quint32 y = qFromBigEndian<quint32>(body + 4);
            if (x == 0 || y == 0 || x > quint32(kLargestChunk) || y > quint32(kLargestChunk)) {
                return std::nullopt;
            }
            layout.dotsPerMetreX = int(x);
            layout.dotsPerMetreY = int(y);
        } else {
            return std::nullopt;  // any other chunk, or a pHYs after the image data
        }
    }
}

// Inflates the image data row by row into `image`; false on any fault of the stream.
bool inflateRows(const Layout& layout, QImage& image)
{
    const int bpp = layout.channels;
    const qsizetype rowBytes = qsizetype(layout.width) * bpp;
    std::vector<uchar> current(std::size_t(rowBytes) + 1), above(std::size_t(rowBytes) + 1, 0);
    // The zlib header and trailer are read here, so that the Adler-32 is worked out by libdeflate
    // rather than by zlib's slower one.
    uchar head[2];
    int headBytes = 0;
    uchar trailer[4];
    int trailerBytes = 0;
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) {
        return false;
    }
    bool ended = false, ok = true;
    int y = 0;
    qsizetype filled = 0;
    quint32 adler = 1;
    for (const QByteArrayView chunk : layout.imageData) {
        const auto* in = reinterpret_cast<const uchar*>(chunk.data());
        qsizetype left = chunk.size();
        while (ok && left > 0 && headBytes < 2) {
            head[headBytes++] = *in++;
            --left;
            // Deflate, a window of at most 32 KB, no preset dictionary, and the check bits right.
            if (headBytes == 2 && ((head[0] & 0x0F) != 8 || (head[0] >> 4) > 7 || (head[1] & 0x20) != 0
                                   || ((head[0] << 8) | head[1]) % 31 != 0)) {
                ok = false;
            }
        }
        while (ok && !ended && left > 0) {
            z.next_in = const_cast<uchar*>(in);
            z.avail_in = uInt(std::min<qsizetype>(left, qsizetype(1) << 30));
            z.next_out = current.data() + filled;
            z.avail_out = uInt(current.size() - std::size_t(filled));
            const int result = inflate(&z, Z_NO_FLUSH);
            const qsizetype used = left - qsizetype(z.avail_in);
            in += used;
            left -= used;
            filled = qsizetype(current.size()) - qsizetype(z.avail_out);
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
                ok = false;
                break;
            }
            if (filled == qsizetype(current.size())) {
                if (y == layout.height) {
                    ok = false;  // more rows than the picture has
                    break;
                }
                adler = libdeflate_adler32(adler, current.data(), current.size());
                uchar* x = current.data() + 1;
                if (!unfilterPngRow(current[0], x, above.data() + 1, rowBytes, bpp)) {
                    ok = false;
                    break;
                }
                // 0xAARRGGBB words, as Qt's reader gives them.
                auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int i = 0; i < layout.width; ++i) {
                    const uchar* p = x + qsizetype(i) * bpp;
                    out[i] = qRgba(p[0], p[1], p[2], bpp == 4 ? p[3] : 0xFF);
                }
                current.swap(above);
                filled = 0;
                ++y;
            }
            if (result == Z_STREAM_END) {
                ended = true;
            } else if (result == Z_BUF_ERROR && left > 0) {
                ok = false;  // no progress with input left: a stream zlib cannot go on with
            }
        }
        while (ok && ended && left > 0) {
            if (trailerBytes == 4) {
                ok = false;  // data past the stream's end
                break;
            }
            trailer[trailerBytes++] = *in++;
            --left;
        }
    }
    inflateEnd(&z);
    return ok && ended && y == layout.height && filled == 0 && trailerBytes == 4 && qFromBigEndian<quint32>(trailer) == adler;
}

}  // namespace

std::optional<QImage> readPlainPng(QByteArrayView bytes, qint64 allocationLimitBytes)
{
    std::optional<Layout> layout = layoutOf(bytes);
    if (!layout) {
        return std::nullopt;
    }
    const qint64 pixelBytes = qint64(layout->width) * layout->height * 4;
    if (allocationLimitBytes > 0 && pixelBytes > allocationLimitBytes) {
        return std::nullopt;
    }
    QImage image(layout->width, layout->height, layout->channels == 4 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) {
        return std::nullopt;
    }
    adviseHugePages(image.bits(), image.sizeInBytes());
    prefaultPages(image.bits(), image.sizeInBytes());
    if (!inflateRows(*layout, image)) {
        return std::nullopt;
    }
    if (layout->dotsPerMetreX > 0) {
        image.setDotsPerMeterX(layout->dotsPerMetreX);
        image.setDotsPerMeterY(layout->dotsPerMetreY);
    }
    return image;
}

}  // namespace tolvane
