#pragma once

// Text of agent facade messages for the log, with every secret replaced: API keys, skill and MCP
// secret values, MCP environment and header values, pairing codes, passwords (the LAN password
// among them) and typed answers to secret questions never reach a log line, nested at any depth.

#include <google/protobuf/message.h>

#include <string>

namespace tolvane {

std::string redactedDebugString(const google::protobuf::Message& message);

} // namespace tolvane
