#pragma once

// Names both sides of the local channel agree on at build time. The node agent's server
// certificate carries the authority name, and every call uses it as TLS server name and HTTP/2
// :authority; it is never looked up.

namespace tolvane {

inline constexpr const char* kLocalNodeAgentAuthority = "node-agent.tolvane.local";
inline constexpr const char* kLocalGrpcProtocol = "tolvane-local-grpc/v1";
inline constexpr const char* kLocalHost = "127.0.0.1";

} // namespace tolvane
