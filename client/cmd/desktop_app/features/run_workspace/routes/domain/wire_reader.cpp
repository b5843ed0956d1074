/*
 * Reads and writes the protobuf wire format at the level of single fields, without knowing the
 * message type. Reading moves one position forward through the bytes and throws CanonicalWireError
 * on malformed input; the append functions write the same encoding back.
 */
#include "features/run_workspace/routes/domain/wire_reader.h"

#include "features/run_workspace/routes/domain/canonical_wire.h"

namespace tolvane {

namespace {
constexpr int kMaxFieldNumber = (1 << 29) - 1;
// Ten groups of seven bits are needed to hold 64 bits.
constexpr int kMaxVarintBytes = 10;
}  // namespace

std::uint64_t WireReader::varint()
{
    std::uint64_t value = 0;
    for (int index = 0; index < kMaxVarintBytes; ++index) {
        if (position_ >= bytes_.size()) {
            throw CanonicalWireError("truncated varint");
        }
        const auto byte = static_cast<std::uint8_t>(bytes_[position_++]);
        // Lower groups come first: the bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
        value |= static_cast<std::uint64_t>(byte & 0x7f) << (7 * index);
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
    throw CanonicalWireError("varint longer than ten bytes");
}

std::uint64_t WireReader::fixed(int width)
{
    if (bytes_.size() - position_ < width) {
        throw CanonicalWireError("truncated fixed-width value");
    }
    std::uint64_t value = 0;
    for (int index = 0; index < width; ++index) {
        // Fixed-width values are little-endian, whatever the byte order of the machine.
        value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes_[position_++])) << (8 * index);
    }
    return value;
}

WireField WireReader::next()
{
    // The key packs number and type: 0x4A is 74, so the type is 74 & 7 = 2 and the number 74 >> 3
    // = 9.
    const std::uint64_t key = varint();
    WireField field;
    field.wireType = static_cast<int>(key & 7);
    const std::uint64_t number = key >> 3;
    if (number == 0 || number > static_cast<std::uint64_t>(kMaxFieldNumber)) {
        throw CanonicalWireError("invalid field number");
    }
    field.number = static_cast<int>(number);
    switch (field.wireType) {
    case wireVarint: field.scalar = varint(); break;
    case wireFixed64: field.scalar = fixed(8); break;
    case wireFixed32: field.scalar = fixed(4); break;
    case wireLengthDelimited: {
        const std::uint64_t length = varint();
        // Compared as unsigned before the cast, so a huge length cannot turn negative and pass.
        if (length > static_cast<std::uint64_t>(bytes_.size() - position_)) {
            throw CanonicalWireError("truncated length-delimited field");
        }
        field.payload = bytes_.sliced(position_, static_cast<qsizetype>(length));
        position_ += static_cast<qsizetype>(length);
        break;
    }
    // The group markers 3 and 4 end up here too.
    default: throw CanonicalWireError("unsupported wire type");
    }
    return field;
}

std::vector<WireField> readWireFields(QByteArrayView bytes)
{
    std::vector<WireField> fields;
    WireReader reader(bytes);
    // An error in a later field discards the fields already read.
    while (!reader.atEnd()) {
        fields.push_back(reader.next());
    }
    return fields;
}

void appendVarint(QByteArray& out, std::uint64_t value)
{
    // Seven bits at a time, with the high bit set while more follow: 300 becomes 0xAC 0x02. Zero
    // skips the loop and still writes one byte.
    while (value >= 0x80) {
        out.append(static_cast<char>((value & 0x7f) | 0x80));
        value >>= 7;
    }
    out.append(static_cast<char>(value));
}

void appendTag(QByteArray& out, int fieldNumber, int wireType)
{
    appendVarint(out, (static_cast<std::uint64_t>(fieldNumber) << 3) | static_cast<std::uint64_t>(wireType));
}

void appendLengthDelimited(QByteArray& out, int fieldNumber, QByteArrayView payload)
{
    appendTag(out, fieldNumber, wireLengthDelimited);
    appendVarint(out, static_cast<std::uint64_t>(payload.size()));
    out.append(payload);
}

}  // namespace tolvane
