#include "core/image_codec/encoding/gif_lzw_decode.h"

#include <array>
#include <cstdint>

namespace tolvane {

namespace {

constexpr int kCodes = 4096;
constexpr int kWidestCode = 12;

}  // namespace

bool decodeGifLzw(const uchar* data, qsizetype size, int codeSize, uchar* out, qsizetype count)
{
    if (codeSize < 2 || codeSize > 8) {
        return false;
    }
    const int clear = 1 << codeSize;
    const int end = clear + 1;
    // Each string as its last index, the string before it and its length; its first index apart,
    // for the string that a code not yet made stands for.
    std::array<std::uint16_t, kCodes> prefix{};
    std::array<std::uint8_t, kCodes> last{};
    std::array<std::uint8_t, kCodes> first{};
    std::array<std::uint16_t, kCodes> length{};
    for (int i = 0; i < clear; ++i) {
        last[std::size_t(i)] = std::uint8_t(i);
        first[std::size_t(i)] = std::uint8_t(i);
        length[std::size_t(i)] = 1;
    }
    int width = codeSize + 1;
    int next = clear + 2;
    int previous = -1;
    std::uint64_t bits = 0;
    int held = 0;
    qsizetype at = 0;
    qsizetype written = 0;
    for (;;) {
        while (held < width) {
            if (at == size) {
                return false;  // no end code
            }
            bits |= std::uint64_t(data[at++]) << held;
            held += 8;
        }
        const int code = int(bits & ((std::uint64_t(1) << width) - 1));
        bits >>= width;
        held -= width;
        if (code == clear) {
            width = codeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end) {
            return written == count;
        }
        if (previous < 0) {
            if (code > clear || written == count) {
                return false;
            }
            out[written++] = std::uint8_t(code);
            previous = code;
            continue;
        }
        if (code > next || next >= kCodes) {
            return false;
        }
        // The new string: the previous one and the first index of this one (of itself, when this
        // code is the one being made).
        const std::size_t made = std::size_t(next);
        prefix[made] = std::uint16_t(previous);
        last[made] = code == next ? first[std::size_t(previous)] : first[std::size_t(code)];
        first[made] = first[std::size_t(previous)];
        length[made] = std::uint16_t(length[std::size_t(previous)] + 1);
        ++next;
        if (next == (1 << width) && width < kWidestCode) {
            ++width;
        }
        const qsizetype stringLength = length[std::size_t(code)];
        if (stringLength > count - written) {
            return false;
        }
        std::size_t c = std::size_t(code);
        for (qsizetype i = written + stringLength - 1; i > written; --i) {
            out[i] = last[c];
            c = prefix[c];
        }
        out[written] = last[c];
        written += stringLength;
        previous = code;
    }
}

}  // namespace tolvane
