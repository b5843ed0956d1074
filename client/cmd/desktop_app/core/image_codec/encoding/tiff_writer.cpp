#include "core/image_codec/encoding/tiff_writer.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>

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

// The kTiffPixelOffset bytes before the pixels.
void layHeader(uchar* data, quint32 width, quint32 height)
{
    const quint32 pixelBytes = width * height * 3;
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
}

// Rows [first, end) as red, green and blue, from `out` on.
void layRows(const RasterImage& image, int first, int end, uchar* out)
{
    const int width = image.width();
    for (int y = first; y < end; ++y) {
        const uchar* row = image.pixels.constScanLine(y);
        // Each RGBA pixel goes down whole and the next one overwrites its alpha, one load and one
        // store a pixel; the row's last pixel takes its three bytes only, so nothing passes the end.
        for (int x = 0; x + 1 < width; ++x) {
            std::memcpy(out, row + 4 * x, 4);
            out += 3;
        }
        std::memcpy(out, row + 4 * (width - 1), 3);
        out += 3;
    }
}

}  // namespace

void writeTiffPieces(const RasterImage& image, const std::function<void(QByteArrayView piece)>& put)
{
    const int width = image.isNull() ? 0 : image.width();
    const int height = image.isNull() ? 0 : image.height();
    uchar header[kTiffPixelOffset];
    layHeader(header, quint32(width), quint32(height));
    put(QByteArrayView(header, kTiffPixelOffset));
    if (width == 0 || height == 0) {
        return;
    }
    const qsizetype rowBytes = qsizetype(width) * 3;
    const int rowsPerPiece = int(std::clamp<qsizetype>(kTiffPieceBytes / rowBytes, 1, height));
    // Every byte of a piece is laid before it is handed on: no clearing first.
    const std::unique_ptr<uchar[]> piece(new uchar[std::size_t(rowBytes) * std::size_t(rowsPerPiece)]);
    for (int first = 0; first < height; first += rowsPerPiece) {
        const int end = std::min(height, first + rowsPerPiece);
        layRows(image, first, end, piece.get());
        put(QByteArrayView(piece.get(), rowBytes * (end - first)));
    }
}

QByteArray writeTiff(const RasterImage& image)
{
    QByteArray bytes;
    bytes.reserve(kTiffPixelOffset + (image.isNull() ? 0 : qsizetype(image.width()) * image.height() * 3));
    writeTiffPieces(image, [&bytes](QByteArrayView piece) { bytes.append(piece); });
    return bytes;
}

}  // namespace tolvane
