#include "features/mcp/import/mcp_json_import.h"

#include "features/mcp/state/mcp_servers_notifier.h"

namespace tolvane {

QCoro::Task<int> importMCPServers(MCPServersNotifier& servers, std::vector<ParsedMCPServer> parsed,
    std::function<bool()> stillWanted)
{
    int added = 0;
    for (ParsedMCPServer& server : parsed) {
        if (stillWanted && !stillWanted())
            break;
        MCPServerDraft draft;
        draft.name = server.name;
        draft.transportType = server.transportType;
        draft.endpoint = server.endpoint;
        draft.args = server.args;
        draft.env = configValues(server.env);
        draft.headers = configValues(server.headers);
        const std::optional<MCPFeatureFailure> failure = co_await servers.addServer(std::move(draft));
        if (!failure)
            ++added;
    }
    co_return added;
}

} // namespace tolvane
