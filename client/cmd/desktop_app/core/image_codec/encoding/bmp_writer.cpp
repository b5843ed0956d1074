#include "core/image_codec/encoding/bmp_writer.h"

#include "core/image_codec/encoding/row_bands.h"

#include <QtEndian>

#include <cstring>

namespace tolvane {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kV4HeaderSize = 108;
constexpr quint32 kBiRgb = 0;
constexpr quint32 kBiBitfields = 3;
constexpr quint32 kSrgbSpace = 0x73524742;  // 'sRGB'
constexpr qint32 kPixelsPerMetre = 2835;     // 72 dpi

void put16(char*& at, quint16 value)
{
    qToLittleEndian(value, at);
    at += 2;
}

void put32(char*& at, quint32 value)
{
    qToLittleEndian(value, at);
    at += 4;
}

// The RGBA pixel at `p` as the four bytes B, G, R, A.
quint32 bgraOf(const uchar* p)
{
    quint32 rgba;
    std::memcpy(&rgba, p, 4);
    return (rgba & 0xFF00FF00u) | ((rgba & 0xFFu) << 16) | ((rgba >> 16) & 0xFFu);
}

}  // namespace

QByteArray writeBmp(const RasterImage& image)
{
    const bool alpha = image.channels == 4;
    const int width = image.width();
    const int height = image.height();
    const int bytesPerPixel = alpha ? 4 : 3;
    const qint64 rowSize = (qint64(width) * bytesPerPixel + 3) / 4 * 4;
    const int headerSize = alpha ? kV4HeaderSize : kInfoHeaderSize;
    const qint64 offset = kFileHeaderSize + headerSize;
    const qint64 total = offset + rowSize * height;

    // Every byte is written below (the headers cleared first, each row's padding after it): no
    // clearing pass over a large picture.
    QByteArray bytes(qsizetype(total), Qt::Uninitialized);
    std::memset(bytes.data(), 0, std::size_t(offset));
    char* at = bytes.data();
    *at++ = 'B';
    *at++ = 'M';
    put32(at, quint32(total));
    put32(at, 0);
    put32(at, quint32(offset));

    put32(at, quint32(headerSize));
    put32(at, quint32(width));
    put32(at, quint32(height));  // positive: bottom-up
    put16(at, 1);
    put16(at, quint16(bytesPerPixel * 8));
    put32(at, alpha ? kBiBitfields : kBiRgb);
    put32(at, quint32(rowSize * height));
    put32(at, quint32(kPixelsPerMetre));
    put32(at, quint32(kPixelsPerMetre));
    put32(at, 0);
    put32(at, 0);
    if (alpha) {
        put32(at, 0x00FF0000);
        put32(at, 0x0000FF00);
        put32(at, 0x000000FF);
        put32(at, 0xFF000000);
        put32(at, kSrgbSpace);
        at += 36 + 12;  // endpoints and gamma, unused for sRGB
    }

    const qint64 pixelBytes = qint64(width) * bytesPerPixel;
    char* const pixels = bytes.data() + offset;
    forEachRowBand(height, rowSize * height, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const uchar* source = image.pixels.constScanLine(height - 1 - y);
            char* row = pixels + rowSize * y;
            // One load and one store a pixel, red and blue swapped. Without alpha each pixel goes
            // down whole and the next one overwrites its fourth byte; the row's last pixel takes
            // its three bytes only, so nothing passes into the padding.
            const int whole = alpha ? width : width - 1;
            for (int x = 0; x < whole; ++x) {
                const quint32 bgra = bgraOf(source + 4 * qint64(x));
                std::memcpy(row + qint64(x) * bytesPerPixel, &bgra, 4);
            }
            if (!alpha && width > 0) {
                const quint32 last = bgraOf(source + 4 * qint64(width - 1));
                std::memcpy(row + qint64(width - 1) * 3, &last, 3);
            }
            std::memset(row + pixelBytes, 0, std::size_t(rowSize - pixelBytes));
        }
    });
    return bytes;
}

}  // namespace tolvane
