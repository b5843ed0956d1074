/*
 * Gathers literals and matches while counting how often each symbol occurs, then turns them into
 * one dynamic Huffman block on flush. The counts become code lengths, the lengths become canonical
 * codes, and the lengths themselves are run-length coded and sent under a third, smaller Huffman
 * code. A decoder rebuilds the codes from the lengths alone, so both sides must number them in the
 * same way. The bit buffer outlives a block: the next one starts at the very bit where the last
 * one ended, and the final flush alone fills up the byte.
 */
#include "core/image_codec/encoding/deflate_blocks.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <span>
#include <utility>

namespace tolvane {

namespace {

constexpr int kMaxCodeLength = 15;
constexpr int kMaxLengthCodeLength = 7;
constexpr int kEndOfBlock = 256;

// The first length and the extra bits of each length symbol from 257, and of each distance code.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
// An entry tells how many bits follow the symbol to pick one value from its range, as an offset
// from the base at the same index.
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                               33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a block's header gives the lengths of the code of code lengths.
constexpr std::array<int, 19> kLengthCodeOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// Finds the last base not above `value`, which must be at least the first base. Length 12 lies
// between the bases 11 and 13, so the result is 8: symbol 265, with 12 - 11 = 1 as its extra bit.
// Length 258 has a base of its own and gives 28.
template <std::size_t N>
int codeOf(const std::array<int, N>& bases, int value)
{
    return int(std::upper_bound(bases.begin(), bases.end(), value) - bases.begin()) - 1;
}

// A Huffman code goes out from its highest bit, so codes are kept reversed, ready to put.
std::uint32_t reversed(std::uint32_t code, int length)
{
    // Code 110 of length 3 becomes 011, so that put(), which sends the lowest bit first, sends 1,
    // 1, 0.
    std::uint32_t bits = 0;
    for (int k = 0; k < length; ++k) {
        bits = (bits << 1) | ((code >> k) & 1);
    }
    return bits;
}

// The lengths of a Huffman code for symbols of these weights (0: unused).
std::vector<int> huffmanLengths(const std::vector<std::uint64_t>& weights)
{
    // Leaves come first in `nodes`, merged nodes after them; -1 marks a node without a parent,
    // which at the end is the root.
    struct Node {
        std::uint64_t weight;
        int parent;
    };
    std::vector<Node> nodes;
    std::vector<int> leafOf(weights.size(), -1);
    using Entry = std::pair<std::uint64_t, int>;
    // Entries compare by weight, then by node index, so equal weights are merged in a fixed order
    // and the same counts give the same lengths.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> lightest;
    for (std::size_t symbol = 0; symbol < weights.size(); ++symbol) {
        if (weights[symbol] != 0) {
            leafOf[symbol] = int(nodes.size());
            lightest.push({weights[symbol], int(nodes.size())});
            nodes.push_back({weights[symbol], -1});
        }
    }
    while (lightest.size() > 1) {
        const Entry a = lightest.top();
        lightest.pop();
        const Entry b = lightest.top();
        lightest.pop();
        const int parent = int(nodes.size());
        nodes.push_back({a.first + b.first, -1});
        nodes[std::size_t(a.second)].parent = parent;
        nodes[std::size_t(b.second)].parent = parent;
        lightest.push({a.first + b.first, parent});
    }
    std::vector<int> lengths(weights.size(), 0);
    for (std::size_t symbol = 0; symbol < weights.size(); ++symbol) {
        // A symbol's length is the number of steps from its leaf up to the root. Weights 1, 1, 2
        // give 2, 2, 1. A lone symbol would be the root itself and get 0, which is why codeLengths
        // handles that case before calling here.
        for (int node = leafOf[symbol]; node >= 0 && nodes[std::size_t(node)].parent >= 0; node = nodes[std::size_t(node)].parent) {
            ++lengths[symbol];
        }
    }
    return lengths;
}

// Code lengths for symbols counted `counts` times, none longer than `limit`. The code is always
// complete: with fewer than two symbols used, two get one bit each, as every decoder takes it.
std::vector<int> codeLengths(std::span<const std::uint32_t> counts, int limit)
{
    std::vector<std::uint64_t> weights(counts.begin(), counts.end());
    const auto used = std::count_if(weights.begin(), weights.end(), [](std::uint64_t w) { return w != 0; });
    if (used < 2) {
        std::vector<int> lengths(weights.size(), 0);
        const auto first = std::size_t(std::find_if(weights.begin(), weights.end(), [](std::uint64_t w) { return w != 0; }) - weights.begin());
        // With nothing used, symbols 0 and 1 take the two codes. With one used, its partner is
        // symbol 0, or symbol 1 when the used one is 0 itself.
        const std::size_t one = first < weights.size() ? first : 0;
        lengths[one] = 1;
        lengths[one == 0 ? 1 : 0] = 1;
        return lengths;
    }
    for (;;) {
        std::vector<int> lengths = huffmanLengths(weights);
        if (*std::max_element(lengths.begin(), lengths.end()) <= limit) {
            return lengths;
        }
        // Too deep: even the weights out and build again; all equal, the code is at most 9 deep.
        for (std::uint64_t& weight : weights) {
            // Rounding up keeps a used symbol used: 5 goes to 3, 2, then 1 and stays there.
            // Rounding down would turn 1 into 0 and leave a symbol of the block without a code.
            weight = weight == 0 ? 0 : (weight + 1) / 2;
        }
    }
}

// The canonical codes of these lengths (RFC 1951, 3.2.2), reversed.
std::vector<std::uint32_t> canonicalCodes(const std::vector<int>& lengths)
{
    std::array<std::uint32_t, kMaxCodeLength + 1> perLength{};
    for (const int length : lengths) {
        // Unused symbols are left out of the count; counted at length 0, they would shift the
        // first code of every length.
        perLength[std::size_t(length)] += length > 0 ? 1 : 0;
    }
    std::array<std::uint32_t, kMaxCodeLength + 1> next{};
    std::uint32_t code = 0;
    for (int bits = 1; bits <= kMaxCodeLength; ++bits) {
        // The first code of a length follows the last one of the length before, with a zero bit
        // added. Lengths 1, 2, 2 give first codes 0 for one bit and (0 + 1) << 1 = 2 for two bits,
        // hence the codes 0, 10 and 11.
        code = (code + perLength[std::size_t(bits - 1)]) << 1;
        next[std::size_t(bits)] = code;
    }
    std::vector<std::uint32_t> codes(lengths.size(), 0);
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        if (lengths[symbol] > 0) {
            // Codes of one length are handed out in symbol order, the order a decoder assumes.
            codes[symbol] = reversed(next[std::size_t(lengths[symbol])]++, lengths[symbol]);
        }
    }
    return codes;
}

// One symbol of the code-length alphabet with its extra bits.
struct LengthSymbol {
    int symbol;
    std::uint32_t extra;
    int extraBits;
};

// The code lengths run-length coded: 16 repeats the last length 3 to 6 times, 17 and 18 give 3 to
// 10 and 11 to 138 zeros.
std::vector<LengthSymbol> runLengthCoded(const std::vector<int>& lengths)
{
    std::vector<LengthSymbol> coded;
    for (std::size_t at = 0; at < lengths.size();) {
        const int length = lengths[at];
        std::size_t run = 1;
        while (at + run < lengths.size() && lengths[at + run] == length) {
            ++run;
        }
        at += run;
        if (length == 0) {
            // A run of 150 zeros becomes 138 (extra 127) and 12 (extra 1). Of 140 zeros, 2 are
            // left after the first 138 and go out singly below.
            for (; run >= 11; run -= std::min<std::size_t>(run, 138)) {
                coded.push_back({18, std::uint32_t(std::min<std::size_t>(run, 138) - 11), 7});
            }
            if (run >= 3) {
                coded.push_back({17, std::uint32_t(run - 3), 3});
                run = 0;
            }
        } else {
            // Symbol 16 repeats the length before it, so the length itself has to go first. Nine
            // 8s become one 8, a repeat of six (extra 3) and two plain 8s.
            coded.push_back({length, 0, 0});
            for (--run; run >= 3; run -= std::min<std::size_t>(run, 6)) {
                coded.push_back({16, std::uint32_t(std::min<std::size_t>(run, 6) - 3), 2});
            }
        }
        for (; run > 0; --run) {
            coded.push_back({length, 0, 0});
        }
    }
    return coded;
}

// The number of lengths to send once trailing zeros are dropped, though no fewer than `least`, the
// smallest number the block header can express.
std::size_t usedUpTo(const std::vector<int>& lengths, std::size_t least)
{
    std::size_t count = lengths.size();
    while (count > least && lengths[count - 1] == 0) {
        --count;
    }
    return count;
}

}  // namespace

void DeflateBlocks::literal(std::uint8_t byte)
{
    // Length 0 can mark a literal because matches start at 3.
    symbols_.push_back({0, byte});
    ++literalCounts_[byte];
}

void DeflateBlocks::match(int length, int distance)
{
    // The distance is held less one, and flush() adds the one back.
    symbols_.push_back({std::uint16_t(length), std::uint16_t(distance - 1)});
    ++literalCounts_[std::size_t(257 + codeOf(kLengthBase, length))];
    ++distanceCounts_[std::size_t(codeOf(kDistanceBase, distance))];
}

// Appends the low `count` bits, lowest first. `bits` must have nothing set above them, since it is
// ORed in and would spill into what follows. Fewer than 8 bits stay behind after a call, so the
// 64-bit buffer has ample room for the next code.
void DeflateBlocks::put(std::uint32_t bits, int count)
{
    pending_ |= std::uint64_t(bits) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
        out_.push_back(std::uint8_t(pending_));
        pending_ >>= 8;
        filled_ -= 8;
    }
}

void DeflateBlocks::flush(bool last)
{
    // Neither literal() nor match() counts this symbol, yet it ends every block once and needs a
    // code.
    literalCounts_[kEndOfBlock] = 1;
    const std::vector<int> literalLengths = codeLengths(literalCounts_, kMaxCodeLength);
    const std::vector<int> distanceLengths = codeLengths(distanceCounts_, kMaxCodeLength);
    const std::vector<std::uint32_t> literalCodes = canonicalCodes(literalLengths);
    const std::vector<std::uint32_t> distanceCodes = canonicalCodes(distanceLengths);

    const std::size_t literalsGiven = usedUpTo(literalLengths, 257);
    const std::size_t distancesGiven = usedUpTo(distanceLengths, 1);
    std::vector<int> given(literalLengths.begin(), literalLengths.begin() + std::ptrdiff_t(literalsGiven));
    // Both sets of lengths are coded as one sequence, so a run may cross from the literals into
    // the distances; the format allows this.
    given.insert(given.end(), distanceLengths.begin(), distanceLengths.begin() + std::ptrdiff_t(distancesGiven));
    const std::vector<LengthSymbol> header = runLengthCoded(given);
    std::array<std::uint32_t, 19> headerCounts{};
    for (const LengthSymbol& one : header) {
        ++headerCounts[std::size_t(one.symbol)];
    }
    const std::vector<int> headerLengths = codeLengths(headerCounts, kMaxLengthCodeLength);
    const std::vector<std::uint32_t> headerCodes = canonicalCodes(headerLengths);
    std::size_t headerLengthsGiven = kLengthCodeOrder.size();
    // Lengths go out in the order of kLengthCodeOrder, which puts the less likely ones last, so
    // zeros at its end can be dropped. The 4-bit field counts from 4, hence the lower bound.
    while (headerLengthsGiven > 4 && headerLengths[std::size_t(kLengthCodeOrder[headerLengthsGiven - 1])] == 0) {
        --headerLengthsGiven;
    }

    put(last ? 1 : 0, 1);
    put(2, 2);  // dynamic codes
    put(std::uint32_t(literalsGiven - 257), 5);
    put(std::uint32_t(distancesGiven - 1), 5);
    put(std::uint32_t(headerLengthsGiven - 4), 4);
    for (std::size_t k = 0; k < headerLengthsGiven; ++k) {
        put(std::uint32_t(headerLengths[std::size_t(kLengthCodeOrder[k])]), 3);
    }
    for (const LengthSymbol& one : header) {
        // For a plain length `extraBits` is 0, and the second put() adds nothing.
        put(headerCodes[std::size_t(one.symbol)], headerLengths[std::size_t(one.symbol)]);
        put(one.extra, one.extraBits);
    }
    for (const Symbol& symbol : symbols_) {
        if (symbol.length == 0) {
            put(literalCodes[symbol.distance], literalLengths[symbol.distance]);
            continue;
        }
        // The same lookup as in match(), so a symbol sent here was counted there and has a code. A
        // match of 258 at distance 1,201 sends symbol 285 without extra bits, then distance code
        // 20 with 1201 - 1025 = 176 in 9 bits.
        const int lengthCode = codeOf(kLengthBase, symbol.length);
        put(literalCodes[std::size_t(257 + lengthCode)], literalLengths[std::size_t(257 + lengthCode)]);
        put(std::uint32_t(symbol.length - kLengthBase[std::size_t(lengthCode)]), kLengthExtra[std::size_t(lengthCode)]);
        const int distance = symbol.distance + 1;
        const int distanceCode = codeOf(kDistanceBase, distance);
        put(distanceCodes[std::size_t(distanceCode)], distanceLengths[std::size_t(distanceCode)]);
        put(std::uint32_t(distance - kDistanceBase[std::size_t(distanceCode)]), kDistanceExtra[std::size_t(distanceCode)]);
    }
    put(literalCodes[kEndOfBlock], literalLengths[kEndOfBlock]);
    // A block that is not the last leaves its odd bits in `pending_` for the next one; padding
    // here would put stray bits between the blocks.
    if (last && filled_ > 0) {
        put(0, 8 - filled_);
    }
    // Symbols and counts start afresh so the next block gets codes of its own; `pending_` and
    // `filled_` are deliberately left alone.
    symbols_.clear();
    literalCounts_.fill(0);
    distanceCounts_.fill(0);
}

}  // namespace tolvane
