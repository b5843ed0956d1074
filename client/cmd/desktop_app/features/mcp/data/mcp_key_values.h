#pragma once

// The environment variables and headers the user typed for a new server. Keys are trimmed and
// must be unique and non-blank once trimmed; values are secrets and are sent exactly as typed.

#include "brivanta/facade/llm/features.pb.h"

#include <QString>

#include <vector>

namespace tolvane {

struct MCPConfigValue {
    QString key;
    QString value;
};

// Fills `target` sorted by trimmed key (UTF-16 code units). Throws LlmRequestError "MCP
// configuration contains an invalid key" for a blank or repeated key; `target` is then untouched.
void mcpKeyValues(const std::vector<MCPConfigValue>& values,
    google::protobuf::RepeatedPtrField<brivanta::facade::llm::MCPKeyValue>* target);

} // namespace tolvane
