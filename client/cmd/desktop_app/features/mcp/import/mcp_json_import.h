#pragma once

// Adds the servers of an import one after another, in document order, each waiting for the one
// before. `stillWanted` is asked before each server: once the page is gone the import stops and
// the servers added so far stay.
//
//   const int added = co_await importMCPServers(servers, parsed, [page = QPointer(this)] { return !page.isNull(); });

#include "features/mcp/import/standard_mcp_json.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

class MCPServersNotifier;

// The number of servers the node agent accepted.
QCoro::Task<int> importMCPServers(MCPServersNotifier& servers, std::vector<ParsedMCPServer> parsed,
    std::function<bool()> stillWanted);

} // namespace tolvane
