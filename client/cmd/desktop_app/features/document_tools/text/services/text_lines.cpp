#include "features/document_tools/text/services/text_lines.h"

#include <QHashFunctions>

#include <bit>

namespace tolvane {

namespace {

static_assert(std::endian::native == std::endian::little, "code units are read four at a time, lowest first");

// Four UTF-16 code units a machine word: a lane is one unit.
constexpr std::uint64_t kLaneOnes = 0x0001'0001'0001'0001;
constexpr std::uint64_t kLaneTops = 0x8000'8000'8000'8000;
constexpr std::uint64_t kFeeds = 0x000A'000A'000A'000A;
constexpr std::uint64_t kMultiplier = 0x9E37'79B9'7F4A'7C15;
constexpr std::uint64_t kFinalMultiplier = 0xD6E8'FEB8'6659'FD93;
// Set in the length a last line without its "\n" is hashed with; no line is that long.
constexpr qsizetype kNoEnd = qsizetype(1) << 48;

std::uint64_t fourUnits(const char16_t* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

std::uint64_t mixed(std::uint64_t hash, std::uint64_t word)
{
    hash = (hash ^ word) * kMultiplier;
    return hash ^ (hash >> 29);
}

std::uint32_t finished(std::uint64_t hash, qsizetype length)
{
    hash ^= std::uint64_t(length) * kMultiplier;
    hash ^= hash >> 32;
    hash *= kFinalMultiplier;
    return std::uint32_t(hash ^ (hash >> 32));
}

}  // namespace

TextLines::TextLines(QStringView text) : text_(text)
{
    if (text.isEmpty()) {
        return;
    }
    // One pass, four units at a time: each word is searched for "\n" and mixed into the hash of
    // the line it belongs to, so a line is read once.
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype end = text.size();
    const std::uint64_t seed = std::uint64_t(QHashSeed::globalSeed());
    qsizetype start = 0;
    qsizetype at = 0;
    std::uint64_t hash = seed;
    const auto endLine = [&](qsizetype feed) {
        starts_.push_back(start);
        hashes_.push_back(finished(hash, feed - start));
        start = feed + 1;
        at = start;
        hash = seed;
    };
    while (at + 4 <= end) {
        const std::uint64_t word = fourUnits(units + at);
        const std::uint64_t x = word ^ kFeeds;
        // The lowest lane that holds a "\n" is marked exactly (lanes above it may be marked too).
        const std::uint64_t feeds = (x - kLaneOnes) & ~x & kLaneTops;
        if (feeds == 0) {
            hash = mixed(hash, word);
            at += 4;
            continue;
        }
        const int before = std::countr_zero(feeds) / 16;
        if (before > 0) {
            hash = mixed(hash, word & ((std::uint64_t(1) << (16 * before)) - 1));
        }
        endLine(at + before);
    }
    // Fewer than four units are left.
    std::uint64_t tail = 0;
    int lanes = 0;
    while (at < end) {
        if (units[at] == u'\n') {
            if (lanes > 0) {
                hash = mixed(hash, tail);
            }
            tail = 0;
            lanes = 0;
            endLine(at);
            continue;
        }
        tail |= std::uint64_t(units[at++]) << (16 * lanes++);
    }
    if (start == end) {
        // The text ends with its last line's "\n".
        starts_.push_back(end);
        return;
    }
    if (lanes > 0) {
        hash = mixed(hash, tail);
    }
    starts_.push_back(start);
    // Marked apart from the same text ended by a "\n".
    hashes_.push_back(finished(hash, (end - start) | kNoEnd));
    starts_.push_back(end + 1);
}

}  // namespace tolvane
