#pragma once

// The text a page shows for a failed MCP operation; the details are in the log.

#include "features/mcp/data/mcp_feature_failure.h"

#include <QString>

namespace tolvane {

QString mcpFailureMessage(MCPFeatureFailure failure);

} // namespace tolvane
