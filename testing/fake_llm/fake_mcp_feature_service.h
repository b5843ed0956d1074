/*
 * Implements the same gRPC service as FakeFeatureService, but covers the MCP calls in full and
 * keeps each call's requests beside its replies. An override does nothing except pass its
 * arguments to the matching ScriptedMcpCall, whose serve() logs the request and then answers from
 * the queue it inherits. As every call object has its own mutex and log, methods don't block one
 * another here, and no order between different methods is recorded.
 */
#pragma once

// Every MCP call of the node agent's feature service (servers, tools, market, plans, audits),
// scripted per test: each call records its request and answers from its queue in order, or with
// the fallback once the queue is empty. Web search and reranker calls answer UNIMPLEMENTED.
//
//   FakeMcpFeatureService mcp;
//   server.addService(&mcp);
//   mcp.installMCPServer.push(UnaryReply<llm::InstallMCPServerResponse>::success(reply));
//   ... mcp.installMCPServer.requests()

#include "testing/fake_node_agent/scripted_replies.h"

#include "brivanta/facade/llm/features.grpc.pb.h"

#include <mutex>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// One scripted method: its replies and the requests that reached it.
template <class Request, class Response>
class ScriptedMcpCall : public ReplyQueue<UnaryReply<Response>> {
public:
    // Runs on the gRPC thread that handles the call. It fills the response through the scripted
    // reply and returns the status the client will see.
    grpc::Status serve(grpc::ServerContext* context, const Request& request, Response* response)
    {
        {
            // Only the append is done under the lock. Were it held during the answer as well,
            // requests() would block until the reply was finished.
            std::lock_guard lock(mutex_);
            // Logging comes first, so the request is visible in requests() by the time the client
            // receives its reply, and it is kept even when the reply is an error.
            requests_.push_back(request);
        }
        // The base class depends on a template parameter, so `this->` is needed for the compiler
        // to find next().
        return this->next().answer(context, response);
    }
    // Returns a copy in the order of logging. With two installs served, it has two entries, even
    // if both requests were equal; with no calls it is empty.
    std::vector<Request> requests() const
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    // Mutable because requests() is const. It protects only requests_, not the inherited reply
    // queue.
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
};

// Adding an MCP method takes two edits: a ScriptedMcpCall member for its request and response
// types, and an override that forwards to it. Without the override the generated base class
// answers and the member is never reached.
class FakeMcpFeatureService final : public llm::FeatureService::Service {
public:
    // Listing is not derived from the other calls: after a scripted add or remove, the list is
    // whatever reply comes next in this queue.
    ScriptedMcpCall<llm::ListMCPServersRequest, llm::ListMCPServersResponse> listMCPServers;
    ScriptedMcpCall<llm::AddMCPServerRequest, llm::AddMCPServerResponse> addMCPServer;
    ScriptedMcpCall<llm::UpdateMCPServerRequest, llm::UpdateMCPServerResponse> updateMCPServer;
    ScriptedMcpCall<llm::RemoveMCPServerRequest, llm::RemoveMCPServerResponse> removeMCPServer;
    ScriptedMcpCall<llm::RefreshMCPToolsRequest, llm::RefreshMCPToolsResponse> refreshMCPTools;
    // Separate from refreshMCPTools, so a client that refreshes and then lists needs a reply on
    // both members.
    ScriptedMcpCall<llm::ListMCPToolsRequest, llm::ListMCPToolsResponse> listMCPTools;
    ScriptedMcpCall<llm::SetMCPToolEnabledRequest, llm::SetMCPToolEnabledResponse> setMCPToolEnabled;
    ScriptedMcpCall<llm::ListMCPMarketEntriesRequest, llm::ListMCPMarketEntriesResponse> listMCPMarketEntries;
    // Preparing and installing are scripted apart. Nothing checks that an install follows a
    // prepare or refers to its plan, so a test does that by comparing the two request logs.
    ScriptedMcpCall<llm::PrepareMCPServerInstallRequest, llm::PrepareMCPServerInstallResponse> prepareMCPServerInstall;
    ScriptedMcpCall<llm::InstallMCPServerRequest, llm::InstallMCPServerResponse> installMCPServer;
    ScriptedMcpCall<llm::PrepareMCPServerUpgradeRequest, llm::PrepareMCPServerUpgradeResponse> prepareMCPServerUpgrade;
    ScriptedMcpCall<llm::UpgradeMCPServerRequest, llm::UpgradeMCPServerResponse> upgradeMCPServer;
    // Cancelling doesn't touch replies still queued for upgradeMCPServer.
    ScriptedMcpCall<llm::CancelMCPServerUpgradeRequest, llm::CancelMCPServerUpgradeResponse> cancelMCPServerUpgrade;
    ScriptedMcpCall<llm::ListMCPInstallAuditsRequest, llm::ListMCPInstallAuditsResponse> listMCPInstallAudits;

    // The request pointer is dereferenced because serve() takes a reference; it is copied into the
    // log before the handler returns.
    grpc::Status ListMCPServers(grpc::ServerContext* context, const llm::ListMCPServersRequest* request,
        llm::ListMCPServersResponse* response) override
    { return listMCPServers.serve(context, *request, response); }
    grpc::Status AddMCPServer(grpc::ServerContext* context, const llm::AddMCPServerRequest* request,
        llm::AddMCPServerResponse* response) override
    { return addMCPServer.serve(context, *request, response); }
    grpc::Status UpdateMCPServer(grpc::ServerContext* context, const llm::UpdateMCPServerRequest* request,
        llm::UpdateMCPServerResponse* response) override
    { return updateMCPServer.serve(context, *request, response); }
    grpc::Status RemoveMCPServer(grpc::ServerContext* context, const llm::RemoveMCPServerRequest* request,
        llm::RemoveMCPServerResponse* response) override
    { return removeMCPServer.serve(context, *request, response); }
    grpc::Status RefreshMCPTools(grpc::ServerContext* context, const llm::RefreshMCPToolsRequest* request,
        llm::RefreshMCPToolsResponse* response) override
    { return refreshMCPTools.serve(context, *request, response); }
    grpc::Status ListMCPTools(grpc::ServerContext* context, const llm::ListMCPToolsRequest* request,
        llm::ListMCPToolsResponse* response) override
    { return listMCPTools.serve(context, *request, response); }
    grpc::Status SetMCPToolEnabled(grpc::ServerContext* context, const llm::SetMCPToolEnabledRequest* request,
        llm::SetMCPToolEnabledResponse* response) override
    { return setMCPToolEnabled.serve(context, *request, response); }
    grpc::Status ListMCPMarketEntries(grpc::ServerContext* context, const llm::ListMCPMarketEntriesRequest* request,
        llm::ListMCPMarketEntriesResponse* response) override
    { return listMCPMarketEntries.serve(context, *request, response); }
    grpc::Status PrepareMCPServerInstall(grpc::ServerContext* context, const llm::PrepareMCPServerInstallRequest* request,
        llm::PrepareMCPServerInstallResponse* response) override
    { return prepareMCPServerInstall.serve(context, *request, response); }
    grpc::Status InstallMCPServer(grpc::ServerContext* context, const llm::InstallMCPServerRequest* request,
        llm::InstallMCPServerResponse* response) override
    { return installMCPServer.serve(context, *request, response); }
    grpc::Status PrepareMCPServerUpgrade(grpc::ServerContext* context, const llm::PrepareMCPServerUpgradeRequest* request,
        llm::PrepareMCPServerUpgradeResponse* response) override
    { return prepareMCPServerUpgrade.serve(context, *request, response); }
    grpc::Status UpgradeMCPServer(grpc::ServerContext* context, const llm::UpgradeMCPServerRequest* request,
        llm::UpgradeMCPServerResponse* response) override
    { return upgradeMCPServer.serve(context, *request, response); }
    grpc::Status CancelMCPServerUpgrade(grpc::ServerContext* context, const llm::CancelMCPServerUpgradeRequest* request,
        llm::CancelMCPServerUpgradeResponse* response) override
    { return cancelMCPServerUpgrade.serve(context, *request, response); }
    grpc::Status ListMCPInstallAudits(grpc::ServerContext* context, const llm::ListMCPInstallAuditsRequest* request,
        llm::ListMCPInstallAuditsResponse* response) override
    { return listMCPInstallAudits.serve(context, *request, response); }
};

} // namespace tolvane::test
