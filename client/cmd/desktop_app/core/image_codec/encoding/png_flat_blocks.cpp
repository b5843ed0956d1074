#include "core/image_codec/encoding/png_flat_blocks.h"

#include "core/image_codec/encoding/deflate_blocks.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tolvane {

namespace {

constexpr int kPixelBytes = 4;
constexpr std::uint8_t kUpFilter = 2;
constexpr std::uint32_t kAdlerBase = 65521;
constexpr qsizetype kMinMatch = 3;
constexpr qsizetype kMaxMatch = 258;
constexpr qsizetype kWindow = 32768;
// Where each hash of four bytes was last seen (positions fit: a picture's rows are far below 2 GB).
constexpr int kHashBits = 12;
constexpr std::uint32_t kHashMultiplier = 2654435761u;
// A block's codes are made for its own symbols; the symbols of one are held until it is written.
constexpr std::size_t kBlockSymbols = std::size_t(1) << 15;

// How many bytes from `at` repeat those `distance` before, up to `limit`.
qsizetype matchLength(const std::uint8_t* data, qsizetype at, qsizetype distance, qsizetype limit)
{
    const std::uint8_t* here = data + at;
    const std::uint8_t* there = here - distance;
    qsizetype length = 0;
    while (length + 8 <= limit) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, here + length, 8);
        std::memcpy(&b, there + length, 8);
        if (a != b) {
            return length + std::countr_zero(a ^ b) / 8;
        }
        length += 8;
    }
    while (length < limit && here[length] == there[length]) {
        ++length;
    }
    return length;
}

struct FilteredRows {
    std::vector<std::uint8_t> bytes;
    std::uint32_t adler = 1;
};

// Each row as its filter byte and its bytes less those above; the check sum made along the way.
FilteredRows upFiltered(const QImage& rgba)
{
    const qsizetype rowBytes = qsizetype(rgba.width()) * kPixelBytes;
    FilteredRows rows;
    rows.bytes.resize(std::size_t((rowBytes + 1) * rgba.height()));
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar* row = rgba.constScanLine(y);
        const uchar* above = y > 0 ? rgba.constScanLine(y - 1) : nullptr;
        std::uint8_t* to = rows.bytes.data() + std::size_t(y) * std::size_t(rowBytes + 1);
        to[0] = kUpFilter;
        if (above != nullptr && std::memcmp(row, above, std::size_t(rowBytes)) == 0) {
            // The filter byte, then zeros: each adds the running sum a to b.
            std::memset(to + 1, 0, std::size_t(rowBytes));
            a = (a + kUpFilter) % kAdlerBase;
            b = std::uint32_t((b + a + std::uint64_t(a) * std::uint64_t(rowBytes)) % kAdlerBase);
            continue;
        }
        for (qsizetype i = 0; i < rowBytes; ++i) {
            to[1 + i] = std::uint8_t(row[i] - (above != nullptr ? above[i] : 0));
        }
        const uLong adler = adler32((uLong(b) << 16) | a, to, uInt(rowBytes + 1));
        a = std::uint32_t(adler & 0xFFFF);
        b = std::uint32_t(adler >> 16);
    }
    rows.adler = (b << 16) | a;
    return rows;
}

}  // namespace

QByteArray deflateFlatBlockRows(const QImage& rgba)
{
    const FilteredRows rows = upFiltered(rgba);
    const std::uint8_t* data = rows.bytes.data();
    const auto size = qsizetype(rows.bytes.size());
    const qsizetype rowDistance = qsizetype(rgba.width()) * kPixelBytes + 1;
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(size / 64 + 64));
    // The zlib header as zlib writes it for its fastest level.
    out.push_back(0x78);
    out.push_back(0x01);
    DeflateBlocks blocks(out);
    std::vector<std::int32_t> recent(std::size_t(1) << kHashBits, -1);
    for (qsizetype at = 0; at < size;) {
        const qsizetype limit = std::min(kMaxMatch, size - at);
        qsizetype bestLength = 0;
        qsizetype bestDistance = 0;
        qsizetype seen = 0;
        if (at + 4 <= size) {
            std::uint32_t four;
            std::memcpy(&four, data + at, 4);
            std::int32_t& slot = recent[(four * kHashMultiplier) >> (32 - kHashBits)];
            seen = slot < 0 ? 0 : at - slot;
            slot = std::int32_t(at);
        }
        // The same place a row up, a pixel back and a byte back, and where these four bytes
        // last began: a flat block repeats at the first three, a module's edge at the fourth.
        for (const qsizetype distance : {rowDistance, qsizetype(kPixelBytes), qsizetype(1), seen}) {
            if (distance == 0 || distance > at || distance > kWindow || bestLength == limit) {
                continue;
            }
            const qsizetype length = matchLength(data, at, distance, limit);
            if (length > bestLength) {
                bestLength = length;
                bestDistance = distance;
            }
        }
        if (bestLength >= kMinMatch) {
            blocks.match(int(bestLength), int(bestDistance));
            at += bestLength;
        } else {
            blocks.literal(data[at]);
            ++at;
        }
        if (blocks.held() == kBlockSymbols) {
            blocks.flush(false);
        }
    }
    blocks.flush(true);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(std::uint8_t(rows.adler >> shift));
    }
    return QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size()));
}

}  // namespace tolvane
