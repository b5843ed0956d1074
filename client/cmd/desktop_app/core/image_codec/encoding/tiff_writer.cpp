#include "core/image_codec/encoding/tiff_writer.h"

#include "core/image_codec/encoding/row_bands.h"

#include "core/utils/huge_pages.h"

#include <QtEndian>

#include <cstring>

namespace tolvane {

namespace {

constexpr quint16 kShort = 3;
constexpr quint16 kLong = 4;
constexpr int kBitsOffset = 134;

void putTiff16(uchar* at, quint16 value)
{
    qToLittleEndian(value, at);
}

void putTiff32(uchar* at, quint32 value)
{
    qToLittleEndian(value, at);
}

}  // namespace

QByteArray writeTiff(const RasterImage& image)
{
    const quint32 width = image.isNull() ? 0 : quint32(image.width());
    const quint32 height = image.isNull() ? 0 : quint32(image.height());
    const quint32 pixelBytes = width * height * 3;
    // Every byte is written below, header and pixels: no clearing pass over a large picture first.
    QByteArray bytes(kTiffPixelOffset + qsizetype(pixelBytes), Qt::Uninitialized);
    adviseHugePages(bytes.data(), bytes.size());
    auto* data = reinterpret_cast<uchar*>(bytes.data());
    data[0] = 'I';
    data[1] = 'I';
    putTiff16(data + 2, 42);
    putTiff32(data + 4, 8);
    putTiff16(data + 8, 10);
    int position = 10;
    // Every value goes down as four bytes, so one SHORT lies in the first two.
    const auto writeEntry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
        putTiff16(data + position, tag);
        putTiff16(data + position + 2, type);
        putTiff32(data + position + 4, count);
        putTiff32(data + position + 8, value);
        position += 12;
    };
    writeEntry(256, kLong, 1, width);
    writeEntry(257, kLong, 1, height);
    writeEntry(258, kShort, 3, kBitsOffset);
    writeEntry(259, kShort, 1, 1);
    writeEntry(262, kShort, 1, 2);
    writeEntry(273, kLong, 1, kTiffPixelOffset);
    writeEntry(277, kShort, 1, 3);
    writeEntry(278, kLong, 1, height);
    writeEntry(279, kLong, 1, pixelBytes);
    writeEntry(284, kShort, 1, 1);
    putTiff32(data + 130, 0);
    putTiff16(data + kBitsOffset, 8);
    putTiff16(data + kBitsOffset + 2, 8);
    putTiff16(data + kBitsOffset + 4, 8);
    forEachRowBand(int(height), qint64(pixelBytes), [&](int first, int end) {
        uchar* out = data + kTiffPixelOffset + qint64(first) * width * 3;
        for (int y = first; y < end; ++y) {
            const uchar* row = image.pixels.constScanLine(y);
            // Each RGBA pixel goes down whole and the next one overwrites its alpha, one load and
            // one store a pixel; the row's last pixel takes its three bytes only, so nothing passes
            // the end.
            for (quint32 x = 0; x + 1 < width; ++x) {
                std::memcpy(out, row + 4 * x, 4);
                out += 3;
            }
            if (width > 0) {
                std::memcpy(out, row + 4 * (width - 1), 3);
                out += 3;
            }
        }
    });
    return bytes;
}

}  // namespace tolvane
