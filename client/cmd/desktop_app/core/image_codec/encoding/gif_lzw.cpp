#include "core/image_codec/encoding/gif_lzw.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace tolvane {

namespace {

// giflib's LZ_MAX_CODE: once the next free code reaches it, the table starts over.
constexpr int kLastCode = 4095;
constexpr int kBlockBytes = 255;

// Codes packed least significant bit first, into sub-blocks of at most 255 bytes.
class BlockWriter {
public:
    explicit BlockWriter(qsizetype expectedBytes) { out_.reserve(expectedBytes + expectedBytes / kBlockBytes + 2); }

    void put(int code, int bits)
    {
        held_ |= quint64(code) << heldBits_;
        heldBits_ += bits;
        while (heldBits_ >= 8) {
            byte(uchar(held_));
            held_ >>= 8;
            heldBits_ -= 8;
        }
    }

    // The last partial byte, the last block and the empty block after it.
    QByteArray finish()
    {
        if (heldBits_ > 0) {
            byte(uchar(held_));
        }
        closeBlock();
        out_.append('\0');
        return std::move(out_);
    }

private:
    void byte(uchar value)
    {
        if (filled_ == kBlockBytes) {
            closeBlock();
        }
        block_[filled_++] = char(value);
    }

    void closeBlock()
    {
        if (filled_ > 0) {
            out_.append(char(filled_));
            out_.append(block_, filled_);
            filled_ = 0;
        }
    }

    QByteArray out_;
    char block_[kBlockBytes];
    int filled_ = 0;
    quint64 held_ = 0;
    int heldBits_ = 0;
};

// The strings met so far, each as (prefix code, next index) → its code: one entry for every pair,
// so finding a string is one load, which LZW waits on for every pixel. An entry counts only when
// it carries the present generation: starting over is a new generation, not a pass over the table.
class StringTable {
public:
    explicit StringTable(int codeSize)
        : indexBits_(codeSize),
          size_(size_t(kLastCode + 1) << codeSize),
          // calloc: pages of a large table are only made, zeroed, where strings land.
          entries_(static_cast<quint32*>(std::calloc(size_, sizeof(quint32))))
    {
        if (!entries_) {
            throw std::bad_alloc();
        }
    }

    void clear()
    {
        if (++generation_ == kGenerations) {
            std::memset(entries_.get(), 0, size_ * sizeof(quint32));
            generation_ = 1;
        }
    }

    // The code of the string `prefix` then `index`, or -1; `slot` is where it goes.
    int find(int prefix, int index, size_t& slot) const
    {
        slot = (size_t(prefix) << indexBits_) | size_t(index);
        const quint32 entry = entries_[slot];
        return (entry >> kCodeBits) == generation_ ? int(entry & kCodeMask) : -1;
    }

    void put(size_t slot, int code) { entries_[slot] = (generation_ << kCodeBits) | quint32(code); }

private:
    static constexpr int kCodeBits = 12;
    static constexpr quint32 kCodeMask = (1u << kCodeBits) - 1;
    static constexpr quint32 kGenerations = 1u << (32 - kCodeBits);

    struct Free {
        void operator()(quint32* entries) const { std::free(entries); }
    };

    int indexBits_;
    size_t size_;
    std::unique_ptr<quint32[], Free> entries_;
    quint32 generation_ = 1;  // zeroed entries belong to none
};

}  // namespace

QByteArray gifLzwBlocks(const uchar* indices, qsizetype count, int codeSize)
{
    codeSize = std::clamp(codeSize, 2, 8);
    const int clearCode = 1 << codeSize;
    const int endCode = clearCode + 1;
    const auto mask = uchar(clearCode - 1);
    int nextCode = endCode + 1;
    int bits = codeSize + 1;
    int widerAt = 1 << bits;
    BlockWriter writer(count / 2);
    // As giflib's EGifCompressOutput: a code goes down at the present width, and the width grows
    // once the next free code no longer fits it.
    const auto output = [&](int code) {
        writer.put(code, bits);
        if (nextCode >= widerAt && code <= kLastCode) {
            widerAt = 1 << ++bits;
        }
    };
    StringTable table(codeSize);
    output(clearCode);
    if (count <= 0) {
        output(endCode);
        return writer.finish();
    }
    int current = indices[0] & mask;
    for (qsizetype i = 1; i < count; ++i) {
        const int index = indices[i] & mask;
        size_t slot = 0;
        const int known = table.find(current, index, slot);
        if (known >= 0) {
            current = known;
            continue;
        }
        output(current);
        current = index;
        if (nextCode >= kLastCode) {
            output(clearCode);
            nextCode = endCode + 1;
            bits = codeSize + 1;
            widerAt = 1 << bits;
            table.clear();
        } else {
            table.put(slot, nextCode++);
        }
    }
    output(current);
    output(endCode);
    return writer.finish();
}

}  // namespace tolvane
