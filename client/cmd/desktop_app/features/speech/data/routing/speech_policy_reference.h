#pragma once

// What a voice session names of the speech routing policy it relies on. A policy is usable only
// with a non-blank id, a version above 0 and a digest of 64 hexadecimal digits (read
// case-insensitively after trimming white space); the session carries the 32 decoded bytes.

#include "brivanta/facade/speech/speech_routing.pb.h"

#include <cstdint>
#include <string>

namespace tolvane {

struct SpeechPolicyReference {
    std::string policyId;
    std::uint64_t version = 0;
    std::string digest;   // 32 raw bytes

    bool operator==(const SpeechPolicyReference&) const = default;
};

// Throws SpeechProtocolError for a policy a voice session cannot rely on.
SpeechPolicyReference speechPolicyReference(const brivanta::facade::speech::SpeechRoutingPolicy& policy);

} // namespace tolvane
