#include "features/mcp/data/mcp_key_values.h"

#include "features/llm/data/common/llm_request_error.h"
#include "features/llm/data/mcp/mcp_server_requests.h"

namespace tolvane {

void mcpKeyValues(const std::vector<MCPConfigValue>& values,
    google::protobuf::RepeatedPtrField<brivanta::facade::llm::MCPKeyValue>* target)
{
    // The list may repeat a key exactly, which a map would fold into one entry unnoticed.
    McpKeyValues byKey;
    for (const MCPConfigValue& value : values) {
        if (byKey.contains(value.key))
            throw LlmRequestError(McpServerRequests::kInvalidKey);
        byKey.insert(value.key, value.value);
    }
    McpServerRequests::fillKeyValues(byKey, target);
}

} // namespace tolvane
