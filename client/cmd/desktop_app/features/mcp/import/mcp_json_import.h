#pragma once

// Adds the servers of an import one after another, in document order, each waiting for the one
// before. `stillWanted` is asked before each server: once the page is gone the import stops and
// the servers added so far stay.
//
//   QCoro::Task<int> importing = importMCPServers(servers, parsed, [page = QPointer(this)] { return !page.isNull(); });
//   const int added = co_await std::move(importing);  // named first: GCC 12 destroys co_await temporaries twice

#include "features/mcp/import/standard_mcp_json.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace tolvane {

class MCPServersNotifier;

// The number of servers the node agent accepted.
QCoro::Task<int> importMCPServers(MCPServersNotifier& servers, std::vector<ParsedMCPServer> parsed,
    std::function<bool()> stillWanted);

} // namespace tolvane
