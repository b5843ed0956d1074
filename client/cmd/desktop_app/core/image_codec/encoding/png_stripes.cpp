#include "core/image_codec/encoding/png_stripes.h"

#include "core/image_codec/encoding/png_chunks.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

namespace tolvane {

namespace {

// Stripes of a quarter megabyte: on a busy machine a thread that is held up holds back the end by
// one short stripe, for half a percent more bytes than stripes of a megabyte.
constexpr qint64 kStripeBytes = qint64(1) << 18;
constexpr int kMostStripeThreads = 16;
constexpr Bytef kPaeth = 4;

struct Rows {
    const QImage& pixels;
    int bpp;       // 3 or 4 bytes a pixel
    qint64 bytes;  // bytes of one packed row, without its filter byte
};

// Row `y` as stored in the file (RGB or RGBA), in `to`, or a pointer into the picture when it is.
const uchar* packedRow(const Rows& rows, int y, std::vector<uchar>& to)
{
    const uchar* source = rows.pixels.constScanLine(y);
    if (rows.bpp == 4) {
        return source;
    }
    to.resize(std::size_t(rows.bytes));
    for (int x = 0, width = rows.pixels.width(); x < width; ++x) {
        std::memcpy(to.data() + 3 * x, source + 4 * x, 3);
    }
    return to.data();
}

// Appends the filter byte and the Paeth-filtered row `y` (the row above is zero for the first).
void appendFiltered(const Rows& rows, int y, std::vector<Bytef>& out, std::vector<uchar>& current, std::vector<uchar>& above)
{
    const uchar* raw = packedRow(rows, y, current);
    const uchar* up = y > 0 ? packedRow(rows, y - 1, above) : nullptr;
    const std::size_t at = out.size();
    out.resize(at + 1 + std::size_t(rows.bytes));
    Bytef* to = out.data() + at;
    *to++ = kPaeth;
    for (qint64 i = 0; i < rows.bytes; ++i) {
        const int a = i >= rows.bpp ? raw[i - rows.bpp] : 0;
        const int b = up ? up[i] : 0;
        const int c = up && i >= rows.bpp ? up[i - rows.bpp] : 0;
        to[i] = Bytef(raw[i] - paethPredictor(a, b, c));
    }
}

struct Stripe {
    int first = 0;
    int end = 0;
    std::vector<uint8_t> deflated;
    uLong adler = 1;
    qint64 filteredBytes = 0;
    bool ok = false;
};

// Where a raw deflate stream's last block starts and where its data ends, in bits from the first
// byte (deflate fills each byte from its lowest bit).
struct FinalBlock {
    qint64 headerBit = 0;
    qint64 endBit = 0;
};

// Walks the blocks of `deflated` (inflating it, the output thrown away) to find its last one.
std::optional<FinalBlock> finalBlockOf(const std::vector<uint8_t>& deflated)
{
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) {
        return std::nullopt;
    }
    std::vector<Bytef> scratch(std::size_t(1) << 16);
    z.next_in = const_cast<Bytef*>(deflated.data());
    z.avail_in = uInt(deflated.size());
    qint64 blockStart = 0;
    std::optional<FinalBlock> found;
    for (;;) {
        z.next_out = scratch.data();
        z.avail_out = uInt(scratch.size());
        // Z_BLOCK stops after each block's end code, before the next header (or the end) is read.
        const int result = inflate(&z, Z_BLOCK);
        if (result != Z_OK && result != Z_BUF_ERROR) {
            break;
        }
        if ((z.data_type & 128) != 0) {
            const qint64 boundary = qint64(z.total_in) * 8 - (z.data_type & 7);
            if ((z.data_type & 64) != 0) {
                found = FinalBlock{blockStart, boundary};
                break;
            }
            blockStart = boundary;
        } else if (result == Z_BUF_ERROR && z.avail_in == 0) {
            break;  // ended inside a block
        }
    }
    inflateEnd(&z);
    return found;
}

// Makes the stripe's stream go on into the next stripe's: its last block is no longer marked as
// the last, and an empty stored block brings it to a byte boundary, as zlib's sync flush does.
bool continueIntoNext(std::vector<uint8_t>& deflated)
{
    const std::optional<FinalBlock> last = finalBlockOf(deflated);
    if (!last || (last->endBit + 7) / 8 != qint64(deflated.size())) {
        return false;
    }
    deflated[std::size_t(last->headerBit / 8)] &= uint8_t(~(1u << (last->headerBit % 8)));
    const int used = int(last->endBit % 8);
    if (used != 0) {
        deflated.back() &= uint8_t((1u << used) - 1);
    }
    // The stored block's header is three zero bits: in the last byte's spare bits when it has
    // three, else in a byte of its own. Its length, zero, and the length's complement follow.
    if (used == 0 || used > 5) {
        deflated.push_back(0);
    }
    for (const uint8_t byte : {0x00, 0x00, 0xFF, 0xFF}) {
        deflated.push_back(byte);
    }
    return true;
}

// libdeflate's level one above the one asked for: at each of zlib's levels that one deflates
// photographs no larger than zlib does (and in less time), where libdeflate's own level of the
// same number is at times a little larger. Stored (level 0) stays stored.
int libdeflateLevelFor(int zlibLevel)
{
    return zlibLevel <= 0 ? 0 : std::min(zlibLevel + 1, 12);
}

struct Compressor {
    explicit Compressor(int level) : handle(libdeflate_alloc_compressor(libdeflateLevelFor(level))) {}
    ~Compressor() { libdeflate_free_compressor(handle); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
    libdeflate_compressor* handle;
};

void deflateStripe(const Rows& rows, libdeflate_compressor* compressor, bool last, Stripe& stripe)
{
    std::vector<uchar> current, above;
    std::vector<Bytef> filtered;
    filtered.reserve(std::size_t(stripe.end - stripe.first) * std::size_t(rows.bytes + 1));
    for (int y = stripe.first; y < stripe.end; ++y) {
        appendFiltered(rows, y, filtered, current, above);
    }
    stripe.filteredBytes = qint64(filtered.size());
    stripe.adler = adler32(adler32(0, nullptr, 0), filtered.data(), uInt(filtered.size()));
    // Each stripe is deflated on its own: the few hundred bytes a stripe loses by not matching
    // into the one before are far fewer than libdeflate saves over zlib.
    stripe.deflated.resize(libdeflate_deflate_compress_bound(compressor, filtered.size()));
    const std::size_t written =
        libdeflate_deflate_compress(compressor, filtered.data(), filtered.size(), stripe.deflated.data(), stripe.deflated.size());
    if (written == 0) {
        return;
    }
    stripe.deflated.resize(written);
    stripe.ok = last || continueIntoNext(stripe.deflated);
}

// The zlib header's level hint, as zlib writes it for `level`.
Bytef headerFlags(int level)
{
    const int hint = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    const int flags = hint << 6;
    return Bytef(flags + 31 - (0x78 * 256 + flags) % 31);
}

}  // namespace

std::optional<QByteArray> deflatePaethStripes(const QImage& pixels, bool withAlpha, int level)
{
    const Rows rows{pixels, withAlpha ? 4 : 3, qint64(pixels.width()) * (withAlpha ? 4 : 3)};
    const int height = pixels.height();
    const int threadCount = std::min<int>(kMostStripeThreads, int(std::thread::hardware_concurrency()));
    if (pixels.format() != QImage::Format_RGBA8888 || rows.bytes * height < kPngStripedBytes || threadCount < 2) {
        return std::nullopt;
    }
    const int rowsPerStripe = int(std::max<qint64>(1, kStripeBytes / (rows.bytes + 1)));
    std::vector<Stripe> stripes;
    for (int first = 0; first < height; first += rowsPerStripe) {
        Stripe stripe;
        stripe.first = first;
        stripe.end = std::min(height, first + rowsPerStripe);
        stripes.push_back(std::move(stripe));
    }
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        const Compressor compressor(level);
        for (std::size_t k; (k = next.fetch_add(1)) < stripes.size();) {
            if (compressor.handle == nullptr) {
                stripes[k].ok = false;
                continue;
            }
            try {
                deflateStripe(rows, compressor.handle, k + 1 == stripes.size(), stripes[k]);
            } catch (const std::bad_alloc&) {
                stripes[k].ok = false;  // reported below as a failed stream
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < std::min<int>(threadCount, int(stripes.size())); ++t) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        thread.join();
    }
    QByteArray stream;
    qsizetype total = 6;
    for (const Stripe& stripe : stripes) {
        if (!stripe.ok) {
            return std::nullopt;
        }
        total += qsizetype(stripe.deflated.size());
    }
    stream.reserve(total);
    stream.append(char(0x78));
    stream.append(char(headerFlags(level)));
    uLong adler = adler32(0, nullptr, 0);
    for (const Stripe& stripe : stripes) {
        stream.append(reinterpret_cast<const char*>(stripe.deflated.data()), qsizetype(stripe.deflated.size()));
        adler = adler32_combine(adler, stripe.adler, z_off_t(stripe.filteredBytes));
    }
    for (int shift = 24; shift >= 0; shift -= 8) {
        stream.append(char((adler >> shift) & 0xFF));
    }
    return stream;
}

}  // namespace tolvane
