/*
 * Gives tests a FeatureService whose replies are public queues and whose recorded requests are
 * read through const getters. A test pushes replies, the client's RPC reaches an override on a
 * gRPC thread, and the test thread then fetches a copy of the log. One mutex guards all five logs,
 * because handlers and getters can run at the same time. The queues are separate objects outside
 * that mutex.
 */
#pragma once

// The node agent's feature service (MCP servers, market installs, web search and reranker
// settings), scripted per test: each scripted method records what reached it and answers from its
// queue in order; the others answer UNIMPLEMENTED.
//
//   FakeFeatureService features;
//   server.addService(&features);
//   features.addMCPServer.push(UnaryReply<llm::AddMCPServerResponse>::success(reply));
//   ... features.addRequests()

#include "testing/fake_node_agent/scripted_replies.h"

#include "brivanta/facade/llm/features.grpc.pb.h"

#include <mutex>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// Methods not overridden here fall through to the generated base class, which is where
// UNIMPLEMENTED comes from.
class FakeFeatureService final : public llm::FeatureService::Service {
public:
    // Each call takes one reply, so push them in the order the client will call this method; calls
    // to other methods don't disturb that order.
    ReplyQueue<UnaryReply<llm::AddMCPServerResponse>> addMCPServer;
    ReplyQueue<UnaryReply<llm::UpdateMCPServerResponse>> updateMCPServer;
    ReplyQueue<UnaryReply<llm::InstallMCPServerResponse>> installMCPServer;
    ReplyQueue<UnaryReply<llm::UpgradeMCPServerResponse>> upgradeMCPServer;
    ReplyQueue<UnaryReply<llm::GetWebSearchConfigResponse>> getWebSearchConfig;
    ReplyQueue<UnaryReply<llm::SetWebSearchConfigResponse>> setWebSearchConfig;
    ReplyQueue<UnaryReply<llm::RemoveMCPServerResponse>> removeMCPServer;
    ReplyQueue<UnaryReply<llm::PrepareMCPServerUpgradeResponse>> prepareMCPServerUpgrade;
    ReplyQueue<UnaryReply<llm::GetRerankerConfigResponse>> getRerankerConfig;

    // Each getter lists one method's requests in the order they were logged. The order between
    // different methods can't be recovered from them.
    std::vector<llm::AddMCPServerRequest> addRequests() const;
    std::vector<llm::UpdateMCPServerRequest> updateRequests() const;
    std::vector<llm::InstallMCPServerRequest> installRequests() const;
    std::vector<llm::UpgradeMCPServerRequest> upgradeRequests() const;
    // Holds only the writes of the web search settings; reads through GetWebSearchConfig leave no
    // trace.
    std::vector<llm::SetWebSearchConfigRequest> webSearchRequests() const;

    grpc::Status AddMCPServer(grpc::ServerContext* context, const llm::AddMCPServerRequest* request,
        llm::AddMCPServerResponse* response) override;
    grpc::Status UpdateMCPServer(grpc::ServerContext* context, const llm::UpdateMCPServerRequest* request,
        llm::UpdateMCPServerResponse* response) override;
    grpc::Status InstallMCPServer(grpc::ServerContext* context, const llm::InstallMCPServerRequest* request,
        llm::InstallMCPServerResponse* response) override;
    grpc::Status UpgradeMCPServer(grpc::ServerContext* context, const llm::UpgradeMCPServerRequest* request,
        llm::UpgradeMCPServerResponse* response) override;
    grpc::Status GetWebSearchConfig(grpc::ServerContext* context,
        const llm::GetWebSearchConfigRequest* request, llm::GetWebSearchConfigResponse* response) override;
    grpc::Status SetWebSearchConfig(grpc::ServerContext* context,
        const llm::SetWebSearchConfigRequest* request, llm::SetWebSearchConfigResponse* response) override;
    grpc::Status RemoveMCPServer(grpc::ServerContext* context, const llm::RemoveMCPServerRequest* request,
        llm::RemoveMCPServerResponse* response) override;
    grpc::Status PrepareMCPServerUpgrade(grpc::ServerContext* context,
        const llm::PrepareMCPServerUpgradeRequest* request, llm::PrepareMCPServerUpgradeResponse* response) override;
    grpc::Status GetRerankerConfig(grpc::ServerContext* context, const llm::GetRerankerConfigRequest* request,
        llm::GetRerankerConfigResponse* response) override;

private:
    // Copies the request into the log, since gRPC owns the original and frees it after the handler
    // ends. The lock is released on return, before the handler asks for its reply.
    template <class Request>
    void record(std::vector<Request>& log, const Request& request)
    {
        std::lock_guard lock(mutex_);
        log.push_back(request);
    }
    // The returned copy is made before the lock guard is destroyed, so a concurrent record() can't
    // reallocate the vector halfway through.
    template <class Request>
    std::vector<Request> copyOf(const std::vector<Request>& log) const
    {
        std::lock_guard lock(mutex_);
        return log;
    }

    // Mutable so that the const getters can lock it. Any new log has to go through record() and
    // copyOf() to stay under it.
    mutable std::mutex mutex_;
    std::vector<llm::AddMCPServerRequest> addRequests_;
    std::vector<llm::UpdateMCPServerRequest> updateRequests_;
    std::vector<llm::InstallMCPServerRequest> installRequests_;
    std::vector<llm::UpgradeMCPServerRequest> upgradeRequests_;
    std::vector<llm::SetWebSearchConfigRequest> webSearchRequests_;
};

} // namespace tolvane::test
