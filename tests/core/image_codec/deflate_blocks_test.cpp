/*
 * Feeds literals and matches to DeflateBlocks and checks that zlib inflates the raw stream to the
 * bytes those symbols stand for. Each case gets a new Written, which hands a symbol to the encoder
 * and also expands it by hand into a plain string. The loop then calls flush(true) to end the
 * stream; inflating before that would meet an unfinished one.
 */
#include "core/image_codec/encoding/deflate_blocks.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

namespace tolvane {
namespace {

// What zlib inflates a raw deflate stream to; empty when it refuses the stream.
std::string inflatedRaw(const std::vector<std::uint8_t>& stream, std::size_t expectedSize)
{
    z_stream z{};
    // Negative window bits mean raw deflate, with neither zlib header nor checksum; 15 gives the
    // full 32768-byte window that the longest distance here needs.
    if (inflateInit2(&z, -15) != Z_OK) {
        return {};
    }
    std::string out(expectedSize + 16, '\0');
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = uInt(stream.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int result = inflate(&z, Z_FINISH);
    // Input left over after the end counts as a refusal too. Each case writes at least one byte,
    // so the empty string can't equal the expected bytes.
    const bool whole = result == Z_STREAM_END && z.avail_in == 0;
    out.resize(z.total_out);
    inflateEnd(&z);
    return whole ? out : std::string();
}

// Symbols given to the blocks and the bytes they stand for, kept side by side.
struct Written {
    std::vector<std::uint8_t> stream;
    DeflateBlocks blocks{stream};
    std::string bytes;

    void literal(std::uint8_t byte)
    {
        blocks.literal(byte);
        bytes += char(byte);
    }
    void match(int length, int distance)
    {
        blocks.match(length, distance);
        for (int k = 0; k < length; ++k) {
            // One byte at a time, since a match may overlap its own output: after a single 7,
            // length 3 at distance 1 gives 7 7 7 7.
            bytes += bytes[bytes.size() - std::size_t(distance)];
        }
    }
};

TEST(DeflateBlocksTest, WhatIsWrittenInflatesToItsBytes)
{
    const struct {
        const char* name;
        void (*write)(Written&);
    } cases[] = {
        {"one literal, no distance used", [](Written& w) { w.literal(7); }},
        {"every byte once", [](Written& w) {
             for (int b = 0; b < 256; ++b) {
                 w.literal(std::uint8_t(b));
             }
         }},
        {"every length at distances of every code, back to the window's end", [](Written& w) {
             QRandomGenerator random(1);
             // Distance 32768 is valid from the first match only with this many bytes before it.
             for (int k = 0; k < 32768; ++k) {
                 w.literal(std::uint8_t(random.bounded(256)));
             }
             for (int length = 3; length <= 258; ++length) {
                 for (const int distance : {1, 2, 3, 4, 5, 8, 24, 100, 257, 1201, 4097, 8193, 24577, 32768}) {
                     w.match(length, distance);
                 }
             }
         }},
        {"weights too uneven for fifteen-bit codes", [](Written& w) {
             // Literal n appears 2^n times: its Huffman code would be 20 - n bits deep.
             for (int symbol = 0; symbol < 20; ++symbol) {
                 for (int k = 0; k < 1 << symbol; ++k) {
                     w.literal(std::uint8_t(symbol));
                 }
             }
         }},
        {"many blocks", [](Written& w) {
             QRandomGenerator random(2);
             for (int k = 0; k < 20000; ++k) {
                 // Distances go up to 300, so matches wait until there are more bytes than that to
                 // look back on.
                 if (w.bytes.size() > 300 && random.bounded(3) == 0) {
                     w.match(3 + int(random.bounded(256)), 1 + int(random.bounded(300)));
                 } else {
                     w.literal(std::uint8_t(random.bounded(4)));
                 }
                 if (k % 1000 == 999) {
                     w.blocks.flush(false);
                 }
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Written w;
        c.write(w);
        w.blocks.flush(true);
        EXPECT_EQ(inflatedRaw(w.stream, w.bytes.size()), w.bytes);
    }
}

}  // namespace
}  // namespace tolvane
