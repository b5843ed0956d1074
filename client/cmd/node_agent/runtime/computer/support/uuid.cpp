#include "runtime/computer/support/uuid.h"

#include <array>
#include <cstring>
#include <stdexcept>

#include <openssl/rand.h>

namespace computer {
namespace {

constexpr std::size_t UuidBytes = 16;

// Each call into the generator costs about as much as several hundred bytes out of it, and every
// observation takes a fresh id: the bytes are drawn in batches of 32 ids.
void randomBytes(unsigned char* out)
{
    thread_local std::array<unsigned char, 32 * UuidBytes> pool{};
    thread_local std::size_t used = pool.size();
    if (used == pool.size()) {
        if (RAND_bytes(pool.data(), static_cast<int>(pool.size())) != 1)
            throw std::runtime_error("secure random source failed");
        used = 0;
    }
    std::memcpy(out, pool.data() + used, UuidBytes);
    std::memset(pool.data() + used, 0, UuidBytes);
    used += UuidBytes;
}

} // namespace

std::string newUuid()
{
    std::array<unsigned char, UuidBytes> b{};
    randomBytes(b.data());
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    // Formatted by hand rather than with printf: every observation takes a fresh id.
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(Hex[b[i] >> 4]);
        text.push_back(Hex[b[i] & 0x0f]);
    }
    return text;
}

} // namespace computer
