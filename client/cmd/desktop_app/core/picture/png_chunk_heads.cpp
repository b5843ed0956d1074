#include "core/picture/png_chunk_heads.h"

#include <cstring>

namespace tolvane {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qint64 kSignatureBytes = 8;
constexpr qint64 kChunkFrame = 12;  // length, type and CRC around a chunk's body

quint32 bigEndian32(const char* p)
{
    const auto* u = reinterpret_cast<const uchar*>(p);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}

bool headFits(QIODevice& device)
{
    const qint64 size = device.size();
    char head[kSignatureBytes];
    if (!device.seek(0) || device.read(head, kSignatureBytes) != kSignatureBytes
        || std::memcmp(head, kSignature, kSignatureBytes) != 0) {
        return true;  // not a PNG: its own decoder judges it
    }
    for (qint64 at = kSignatureBytes; size - at >= 8;) {
        char chunk[8];
        if (!device.seek(at) || device.read(chunk, 8) != 8) {
            return true;  // unreadable here: the decoder fails on it as it would have
        }
        if (std::memcmp(chunk + 4, "IDAT", 4) == 0 || std::memcmp(chunk + 4, "IEND", 4) == 0) {
            return true;
        }
        const qint64 length = bigEndian32(chunk);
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
