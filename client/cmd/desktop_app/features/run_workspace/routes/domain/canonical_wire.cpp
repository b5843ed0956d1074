/*
 * Rebuilds a message's bytes in canonical form straight from the wire, guided by the descriptor
 * and without a decoded message object. collect gathers the fields of one level into a map by
 * field number, applying the decoding rules for repeats, oneofs and merges; canonicalOf then
 * writes that map out and recurses into nested messages, with map fields taking their own path
 * through appendMap. The functions keep no state between calls and report bad input by throwing.
 * The two payload helpers at the end read only the top level and canonicalise nothing.
 */
#include "features/run_workspace/routes/domain/canonical_wire.h"

#include "features/run_workspace/routes/domain/wire_reader.h"

#include <google/protobuf/descriptor.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace tolvane {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

// Deeper than the protocol library itself decodes.
constexpr int kMaxDepth = 100;

// Also thrown for a known field with the wrong wire type and for an undeclared enum number.
[[noreturn]] void failUnknown()
{
    throw CanonicalWireError("canonical seal contains unknown fields");
}

// The wire type of a single element; collect deals with packed runs. Groups end in the default
// branch and throw.
int wireTypeOf(const FieldDescriptor& field)
{
    switch (field.type()) {
    case FieldDescriptor::TYPE_DOUBLE:
    case FieldDescriptor::TYPE_FIXED64:
    case FieldDescriptor::TYPE_SFIXED64: return wireFixed64;
    case FieldDescriptor::TYPE_FLOAT:
    case FieldDescriptor::TYPE_FIXED32:
    case FieldDescriptor::TYPE_SFIXED32: return wireFixed32;
    case FieldDescriptor::TYPE_STRING:
    case FieldDescriptor::TYPE_BYTES:
    case FieldDescriptor::TYPE_MESSAGE: return wireLengthDelimited;
    case FieldDescriptor::TYPE_INT32:
    case FieldDescriptor::TYPE_INT64:
    case FieldDescriptor::TYPE_UINT32:
    case FieldDescriptor::TYPE_UINT64:
    case FieldDescriptor::TYPE_SINT32:
    case FieldDescriptor::TYPE_SINT64:
    case FieldDescriptor::TYPE_BOOL:
    case FieldDescriptor::TYPE_ENUM: return wireVarint;
    default:
        throw CanonicalWireError("unsupported canonical protobuf type: " + std::to_string(field.type()));
    }
}

// The value bytes (no key) of a varint or fixed-width value as the decoded field holds it.
QByteArray scalarValue(const FieldDescriptor& field, std::uint64_t raw)
{
    QByteArray out;
    // Zigzag is left as it is: a sint32 of -1 arrives as raw 1 and is written as 1.
    switch (field.type()) {
    case FieldDescriptor::TYPE_ENUM:
        if (field.enum_type()->FindValueByNumber(static_cast<std::int32_t>(static_cast<std::uint32_t>(raw))) == nullptr) {
            failUnknown();
        }
        [[fallthrough]];
    // Cutting to 32 bits first makes the raw values 0xffffffff and 0xffffffffffffffff both come
    // out as the same ten bytes of -1. Enums share this path.
    case FieldDescriptor::TYPE_INT32:
        // Sign-extended, so a negative value takes ten bytes.
        appendVarint(out, static_cast<std::uint64_t>(
                              static_cast<std::int64_t>(static_cast<std::int32_t>(static_cast<std::uint32_t>(raw)))));
        break;
    case FieldDescriptor::TYPE_UINT32:
    case FieldDescriptor::TYPE_SINT32: appendVarint(out, raw & 0xffffffffULL); break;
    case FieldDescriptor::TYPE_BOOL: appendVarint(out, raw != 0 ? 1 : 0); break;
    case FieldDescriptor::TYPE_INT64:
    case FieldDescriptor::TYPE_UINT64:
    case FieldDescriptor::TYPE_SINT64: appendVarint(out, raw); break;
    default: {
        const int width = wireTypeOf(field) == wireFixed64 ? 8 : 4;
        // Lowest byte first, as the wire has it: 0x01020304 in four bytes becomes 04 03 02 01.
        for (int index = 0; index < width; ++index) {
            out.append(static_cast<char>((raw >> (8 * index)) & 0xff));
        }
        break;
    }
    }
    return out;
}

// What one present field holds before it is written: value bytes of scalars, payloads of
// strings, bytes and messages (a singular message's occurrences are merged by concatenation).
struct Present {
    const FieldDescriptor* field = nullptr;
    std::vector<QByteArray> values;
};

// Declared ahead because the recursion is mutual: canonicalOf calls appendMap, which calls
// canonicalMapEntry, which calls canonicalOf for message values.
QByteArray canonicalOf(const Descriptor& type, QByteArrayView wire, int omitField, int depth);

void collect(const Descriptor& type, QByteArrayView wire, int omitField, std::map<int, Present>& present)
{
    for (const WireField& wireField : readWireFields(wire)) {
        // Skipped before the descriptor lookup and the wire type check, so the omitted field's
        // content is not examined. Field numbers start at 1, so 0 omits nothing.
        if (wireField.number == omitField) {
            continue;
        }
        const FieldDescriptor* field = type.FindFieldByNumber(wireField.number);
        if (field == nullptr) {
            failUnknown();
        }
        const int expected = wireTypeOf(*field);
        Present& slot = present[field->number()];
        slot.field = field;
        // Packed input is accepted whether or not the field is declared packed, and is split into
        // elements: a uint32 payload of 01 02 gives two values, each later written with its own
        // key. An empty payload leaves a slot without values, which writes nothing.
        if (field->is_repeated() && field->is_packable() && wireField.wireType == wireLengthDelimited) {
            WireReader packed(wireField.payload);
            while (!packed.atEnd()) {
                const std::uint64_t raw = expected == wireVarint ? packed.varint()
                                                                  : packed.fixed(expected == wireFixed64 ? 8 : 4);
                slot.values.push_back(scalarValue(*field, raw));
            }
            continue;
        }
        if (wireField.wireType != expected) {
            failUnknown();
        }
        QByteArray value = expected == wireLengthDelimited ? wireField.payload.toByteArray()
                                                           : scalarValue(*field, wireField.scalar);
        if (field->is_repeated()) {
            slot.values.push_back(std::move(value));
            continue;
        }
        // The last member on the wire wins, so its siblings are dropped. The real oneof is asked
        // for because a proto3 optional field sits in a synthetic one. Erasing other entries of a
        // std::map leaves the slot reference valid.
        if (const auto* oneof = field->real_containing_oneof()) {
            for (int index = 0; index < oneof->field_count(); ++index) {
                if (oneof->field(index) != field) {
                    present.erase(oneof->field(index)->number());
                }
            }
        }
        // Joined payloads decode as the merged message: 08 01 and 10 02 become 08 01 10 02, which
        // the recursive call then collects as one. For other types the later value replaces the
        // earlier.
        if (field->type() == FieldDescriptor::TYPE_MESSAGE && !slot.values.empty()) {
            slot.values.front().append(value);
        } else {
            slot.values.assign(1, std::move(value));
        }
    }
}

// Compares as unsigned, since char may be signed and would then put 0x80 before 0x7f.
bool byteLess(const QByteArray& a, const QByteArray& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<std::uint8_t>(x) < static_cast<std::uint8_t>(y);
    });
}

// One entry as a small message of key (1) and value (2); both are written even when absent.
QByteArray canonicalMapEntry(const Descriptor& entryType, QByteArrayView entryWire, int depth,
                             QByteArray& keyBytes)
{
    std::map<int, Present> present;
    collect(entryType, entryWire, 0, present);
    QByteArray out;
    for (int number = 1; number <= 2; ++number) {
        const FieldDescriptor* field = entryType.FindFieldByNumber(number);
        const int wireType = wireTypeOf(*field);
        const auto found = present.find(number);
        QByteArray value;
        if (found != present.end()) {
            // Key and value are singular, so collect leaves exactly one value in a slot that is
            // present.
            value = found->second.values.front();
        } else if (wireType != wireLengthDelimited) {
            // An absent string, bytes or message stays empty instead. An entry with uint32 key 5
            // and no string value therefore becomes 08 05 12 00.
            value = scalarValue(*field, 0);
        }
        if (field->type() == FieldDescriptor::TYPE_MESSAGE) {
            value = canonicalOf(*field->message_type(), value, 0, depth + 1);
        }
        if (number == 1) {
            // Taken in canonical form, so two encodings of the same key count as one key in
            // appendMap.
            keyBytes = value;
        }
        if (wireType == wireLengthDelimited) {
            appendLengthDelimited(out, number, value);
        } else {
            appendTag(out, number, wireType);
            out.append(value);
        }
    }
    return out;
}

void appendMap(QByteArray& out, const FieldDescriptor& field, const std::vector<QByteArray>& entries, int depth)
{
    // A later entry with the same key replaces an earlier one, as decoding does.
    std::map<QByteArray, QByteArray> byKey;
    for (const QByteArray& entry : entries) {
        QByteArray key;
        QByteArray encoded = canonicalMapEntry(*field.message_type(), entry, depth, key);
        byKey[key] = std::move(encoded);
    }
    std::vector<QByteArray> sorted;
    for (auto& [key, encoded] : byKey) {
        sorted.push_back(std::move(encoded));
    }
    // The order is that of the whole encoded entry, not of the key: its length byte comes first,
    // so the string key "b" (0a 01 62) sorts before "aa" (0a 02 61 61).
    std::sort(sorted.begin(), sorted.end(), byteLess);
    for (const QByteArray& encoded : sorted) {
        appendLengthDelimited(out, field.number(), encoded);
    }
}

QByteArray canonicalOf(const Descriptor& type, QByteArrayView wire, int omitField, int depth)
{
    // The top message has depth 0, so depth 100 still passes and 101 throws. This bounds the
    // recursion, whose depth is set by the input.
    if (depth > kMaxDepth) {
        throw CanonicalWireError("canonical seal nests too deeply");
    }
    std::map<int, Present> present;
    collect(type, wire, omitField, present);
    QByteArray out;
    // The map iterates in ascending field number, which gives the output its order; elements of a
    // repeated field keep their wire order.
    for (const auto& [number, slot] : present) {
        const FieldDescriptor& field = *slot.field;
        if (field.is_map()) {
            appendMap(out, field, slot.values, depth);
            continue;
        }
        const int wireType = wireTypeOf(field);
        for (const QByteArray& value : slot.values) {
            if (field.type() == FieldDescriptor::TYPE_MESSAGE) {
                // The omitted number applies to the top message only, so nested messages are
                // written with 0.
                appendLengthDelimited(out, number, canonicalOf(*field.message_type(), value, 0, depth + 1));
            } else if (wireType == wireLengthDelimited) {
                appendLengthDelimited(out, number, value);
            } else {
                appendTag(out, number, wireType);
                out.append(value);
            }
        }
    }
    return out;
}

}  // namespace

QByteArray canonicalWire(const Descriptor& type, QByteArrayView wire, int omitField)
{
    return canonicalOf(type, wire, omitField, 0);
}

// An occurrence with another wire type is passed over, not refused. The payloads are copies and
// may outlive the given bytes.
QList<QByteArray> wireFieldPayloads(QByteArrayView wire, int fieldNumber)
{
    QList<QByteArray> payloads;
    for (const WireField& field : readWireFields(wire)) {
        if (field.number == fieldNumber && field.wireType == wireLengthDelimited) {
            payloads.append(field.payload.toByteArray());
        }
    }
    return payloads;
}

// The result is empty both for an absent field and for one present with an empty payload.
QByteArray mergedWireField(QByteArrayView wire, int fieldNumber)
{
    QByteArray merged;
    for (const QByteArray& payload : wireFieldPayloads(wire, fieldNumber)) {
        merged.append(payload);
    }
    return merged;
}

}  // namespace tolvane
