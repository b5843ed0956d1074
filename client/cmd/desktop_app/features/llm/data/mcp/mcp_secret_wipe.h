#pragma once

// MCP secrets (API keys, environment and header values, typed install secrets) live only as long as
// the call that carries them: afterwards the app's own copies are overwritten with zeros and dropped.

#include "brivanta/facade/llm/features.pb.h"

#include <google/protobuf/repeated_ptr_field.h>

#include <utility>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// Overwrites and clears the `value` of every entry; the keys stay.
void wipeMcpKeyValues(google::protobuf::RepeatedPtrField<llm::MCPKeyValue>& entries);
void wipeMcpInstallSecrets(google::protobuf::RepeatedPtrField<llm::MCPInstallSecretInput>& inputs);

// Whether `secret` (UTF-8) holds nothing but white space; reads it without keeping a copy.
bool isBlankSecret(const std::string& secret);

// Runs `wipe` when the scope ends, also when a call throws.
template <class Wipe>
class WipeOnExit {
public:
    explicit WipeOnExit(Wipe wipe) : wipe_(std::move(wipe)) {}
    ~WipeOnExit() { wipe_(); }
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;

private:
    Wipe wipe_;
};

} // namespace tolvane
