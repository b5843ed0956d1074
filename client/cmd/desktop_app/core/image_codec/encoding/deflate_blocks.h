#pragma once

// Deflate blocks (RFC 1951) of literals and matches found elsewhere, each coded with Huffman
// codes made for its own symbols (dynamic codes), none longer than the format allows.
//
//   DeflateBlocks blocks(out);
//   blocks.literal(2);
//   blocks.match(258, 1201);     // 258 bytes as they stand 1,201 bytes back
//   blocks.flush(true);          // the last block, then the stream's last byte padded

#include <array>
#include <cstdint>
#include <vector>

namespace tolvane {

class DeflateBlocks {
public:
    explicit DeflateBlocks(std::vector<std::uint8_t>& out) : out_(out) {}

    void literal(std::uint8_t byte);
    // `length` from 3 to 258, `distance` from 1 to 32,768.
    void match(int length, int distance);
    // Symbols held for the block being gathered.
    std::size_t held() const { return symbols_.size(); }
    // Writes what is held as one block; after the last one the final byte is padded.
    void flush(bool last);

private:
    struct Symbol {
        std::uint16_t length;    // 0 for a literal
        std::uint16_t distance;  // the literal's byte for a literal
    };

    void put(std::uint32_t bits, int count);

    std::vector<std::uint8_t>& out_;
    std::vector<Symbol> symbols_;
    std::array<std::uint32_t, 286> literalCounts_{};
    std::array<std::uint32_t, 30> distanceCounts_{};
    std::uint64_t pending_ = 0;
    int filled_ = 0;
};

}  // namespace tolvane
