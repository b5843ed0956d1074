/*
 * Reads fuzz inputs from disk and packs or unpacks them with zlib in memory. readInputFile picks
 * gunzip by the file name alone, and each failure surfaces as a std::runtime_error.
 */
#include "fuzz_inputs.h"

#include <zlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tolvane::fuzz {

namespace {

// 64 * 1,048,576 = 67,108,864 bytes; an output of exactly this size still passes.
constexpr size_t kMaxUnpacked = size_t{64} << 20;
constexpr int kGzipWindow = 15 + 16;  // zlib's way of asking for a gzip header and trailer

bool endsWith(const std::string& text, const std::string& tail)
{
    // The size test comes first, as the subtraction would wrap around for a text shorter than the
    // tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

std::string gzip(const std::string& bytes)
{
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: deflateInit2");
    // Room for the worst case lets a single deflate call with Z_FINISH complete; any result but
    // Z_STREAM_END counts as failure.
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("gzip: deflate");
    return out;
}

std::string gunzip(const std::string& packed)
{
    z_stream z{};
    if (inflateInit2(&z, kGzipWindow) != Z_OK)
        throw std::runtime_error("gunzip: inflateInit2");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    char chunk[1 << 16];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        // Input that is cut short or empty ends here too: with no progress possible inflate
        // returns Z_BUF_ERROR, which is thrown as damaged data instead of looping.
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&z);
            throw std::runtime_error("gunzip: damaged data");
        }
        out.append(chunk, sizeof chunk - z.avail_out);
        // Checked after each 64 KiB chunk, so a small file that unpacks enormously is stopped soon
        // after the limit.
        if (out.size() > kMaxUnpacked) {
            inflateEnd(&z);
            throw std::runtime_error("gunzip: more than 64 MiB");
        }
    }
    inflateEnd(&z);
    return out;
}

std::string readInputFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    // An empty file sets the fail bit on bytes only, so a plain one yields an empty string.
    bytes << in.rdbuf();
    return endsWith(path, ".gz") ? gunzip(bytes.str()) : bytes.str();
}

} // namespace tolvane::fuzz
