#pragma once

// Voice protocol helpers shared by the session and device rules.

#include <google/protobuf/message.h>

#include <string>

namespace tolvane {

// The deterministic binary encoding: two messages with the same content encode alike (map order
// in the plain encoding is not stable).
std::string voiceWireBytes(const google::protobuf::Message& message);

bool sameVoiceWireBytes(const google::protobuf::Message& a, const google::protobuf::Message& b);

// An input turn, output turn or run id as the node agent must send it: non-empty, without
// surrounding white space, at most 128 UTF-16 code units.
bool isValidVoiceIdentifier(const std::string& id);

// Non-empty after trimming white space.
bool isNonBlank(const std::string& text);

} // namespace tolvane
