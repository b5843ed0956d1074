#include "core/picture/png_chunk_heads.h"

#include <QtEndian>

#include <cstring>

namespace tolvane {

namespace {

constexpr qint64 kChunkFrame = 12;  // length, type and CRC around a chunk's body

bool headFits(QIODevice& device)
{
    const qint64 size = device.size();
    if (!device.seek(0) || device.read(kPngSignature.size()) != kPngSignature) {
        return true;  // not a PNG: its own decoder judges it
    }
    for (qint64 at = kPngSignature.size(); size - at >= 8;) {
        char chunk[8];
        if (!device.seek(at) || device.read(chunk, 8) != 8) {
            return true;  // unreadable here: the decoder fails on it as it would have
        }
        if (std::memcmp(chunk + 4, "IDAT", 4) == 0 || std::memcmp(chunk + 4, "IEND", 4) == 0) {
            return true;
        }
        const qint64 length = qFromBigEndian<quint32>(chunk);
        if (length > size - at - kChunkFrame) {
            return false;
        }
        at += kChunkFrame + length;
    }
    return true;
}

}  // namespace

bool pngHeadFits(QIODevice& device)
{
    if (!device.isOpen() || device.isSequential()) {
        return true;
    }
    const qint64 was = device.pos();
    const bool fits = headFits(device);
    device.seek(was);
    return fits;
}

}  // namespace tolvane
