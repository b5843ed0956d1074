#pragma once

// The deterministic binary encoding of a message: two messages with the same content encode
// alike, where the plain encoding's map order is not stable. For comparing messages and for
// digests over their content.

#include <google/protobuf/message.h>

#include <string>

namespace tolvane {

std::string deterministicEncoding(const google::protobuf::Message& message);

bool sameDeterministicEncoding(const google::protobuf::Message& a, const google::protobuf::Message& b);

} // namespace tolvane
