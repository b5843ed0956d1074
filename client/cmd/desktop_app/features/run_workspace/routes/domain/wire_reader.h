#pragma once

// Reads the Protocol Buffers binary wire format field by field, without a descriptor.

#include <QByteArrayView>

#include <cstdint>
#include <vector>

namespace tolvane {

enum WireType : int { wireVarint = 0, wireFixed64 = 1, wireLengthDelimited = 2, wireFixed32 = 5 };

struct WireField {
    int number = 0;
    int wireType = 0;
    // The value of a varint field, or the raw little-endian value of a fixed one.
    std::uint64_t scalar = 0;
    // The payload of a length-delimited field.
    QByteArrayView payload;
};

class WireReader {
public:
    explicit WireReader(QByteArrayView bytes) : bytes_(bytes) {}

    bool atEnd() const { return position_ >= bytes_.size(); }
    // Throws CanonicalWireError on a truncated or malformed field, or on a group.
    WireField next();
    std::uint64_t varint();
    std::uint64_t fixed(int width);

private:
    QByteArrayView bytes_;
    qsizetype position_ = 0;
};

// Every field of `bytes`, in wire order.
std::vector<WireField> readWireFields(QByteArrayView bytes);

void appendVarint(QByteArray& out, std::uint64_t value);
void appendTag(QByteArray& out, int fieldNumber, int wireType);
void appendLengthDelimited(QByteArray& out, int fieldNumber, QByteArrayView payload);

}  // namespace tolvane
