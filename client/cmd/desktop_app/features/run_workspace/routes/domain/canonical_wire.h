#pragma once

// The canonical encoding that route seals are computed over, made from the bytes as they were
// received: the protocol library drops an explicit zero of a plain proto3 field and keeps enum
// numbers it does not know inside the field, so re-serialising a decoded message would seal
// something other than what the node agent sealed.
//
//   QByteArray bytes = canonicalWire(*ExecutionResourceLimits::descriptor(), limitsWire, 7);
//
// Present fields (every field that occurs on the wire, explicit zeros included) in field-number
// order; repeated fields one key per element, never packed; map entries sorted by their own
// encoding; singular fields as the library would decode them (last scalar wins, messages merge,
// one member per oneof). Unknown fields and enum numbers the descriptor does not declare fail.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <stdexcept>

namespace google::protobuf {
class Descriptor;
}

namespace tolvane {

class CanonicalWireError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `omitField` (when not 0) is left out, as if cleared: the seal field of a seal check.
// Throws CanonicalWireError.
QByteArray canonicalWire(const google::protobuf::Descriptor& type, QByteArrayView wire, int omitField = 0);

// The payloads of every occurrence of length-delimited field `fieldNumber` at the top level of
// `wire`, in wire order. Throws CanonicalWireError on malformed bytes.
QList<QByteArray> wireFieldPayloads(QByteArrayView wire, int fieldNumber);
// A singular message field as the library decodes it: all its occurrences merged.
QByteArray mergedWireField(QByteArrayView wire, int fieldNumber);

}  // namespace tolvane
