#pragma once

namespace tolvane {

class ChannelProvider;

// The first step of every provider, model, tool, MCP and web search operation: without a channel
// nothing is built or sent. Throws StateError "gRPC service unavailable".
void requireNodeAgentConnection(const ChannelProvider& channels);

} // namespace tolvane
