#include "core/image_codec/encoding/png_stripes.h"

#include "core/image_codec/encoding/png_chunks.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace tolvane {

namespace {

constexpr int kWindowBytes = 32768;
constexpr qint64 kStripeBytes = qint64(1) << 20;
constexpr int kMostThreads = 16;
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
    std::vector<Bytef> deflated;
    uLong adler = 1;
    qint64 filteredBytes = 0;
    bool ok = false;
};

void deflateStripe(const Rows& rows, int level, bool last, Stripe& stripe)
{
    std::vector<uchar> current, above;
    std::vector<Bytef> filtered;
    // The dictionary: the filtered rows just before the stripe, up to the deflate window.
    const int rowsInWindow = int((kWindowBytes + rows.bytes) / (rows.bytes + 1));
    for (int y = std::max(0, stripe.first - rowsInWindow); y < stripe.first; ++y) {
        appendFiltered(rows, y, filtered, current, above);
    }
    const std::size_t dictionaryBytes = std::min<std::size_t>(filtered.size(), kWindowBytes);
    const std::size_t dictionaryAt = filtered.size() - dictionaryBytes;
    const std::size_t dataAt = filtered.size();
    filtered.reserve(dataAt + std::size_t(stripe.end - stripe.first) * std::size_t(rows.bytes + 1));
    for (int y = stripe.first; y < stripe.end; ++y) {
        appendFiltered(rows, y, filtered, current, above);
    }
    const Bytef* data = filtered.data() + dataAt;
    const std::size_t length = filtered.size() - dataAt;
    stripe.filteredBytes = qint64(length);
    stripe.adler = adler32(adler32(0, nullptr, 0), data, uInt(length));

    z_stream z{};
    // Raw deflate, as libpng's: level as asked, the filtered strategy it picks for filtered rows.
    if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK) {
        return;
    }
    if (dictionaryBytes > 0 && deflateSetDictionary(&z, filtered.data() + dictionaryAt, uInt(dictionaryBytes)) != Z_OK) {
        deflateEnd(&z);
        return;
    }
    stripe.deflated.resize(deflateBound(&z, uLong(length)) + 16);
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = uInt(length);
    z.next_out = stripe.deflated.data();
    z.avail_out = uInt(stripe.deflated.size());
    const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    stripe.ok = (last ? result == Z_STREAM_END : result == Z_OK) && z.avail_in == 0;
    stripe.deflated.resize(z.total_out);
    deflateEnd(&z);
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
    const int threadCount = std::min<int>(kMostThreads, int(std::thread::hardware_concurrency()));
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
        for (std::size_t k; (k = next.fetch_add(1)) < stripes.size();) {
            try {
                deflateStripe(rows, level, k + 1 == stripes.size(), stripes[k]);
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
