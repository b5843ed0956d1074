#include "core/image_codec/encoding/bmp_writer.h"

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

    QByteArray bytes(qsizetype(total), '\0');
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

    for (int y = 0; y < height; ++y) {
        const uchar* source = image.pixels.constScanLine(height - 1 - y);
        char* row = bytes.data() + offset + rowSize * y;
        for (int x = 0; x < width; ++x) {
            const uchar* p = source + 4 * x;
            char* q = row + qint64(x) * bytesPerPixel;
            q[0] = char(p[2]);
            q[1] = char(p[1]);
            q[2] = char(p[0]);
            if (alpha) {
                q[3] = char(p[3]);
            }
        }
    }
    return bytes;
}

}  // namespace tolvane
