/*
 * Lets a test script the LifecycleHookService and inspect what the client sent. The public queues
 * feed the overrides one reply per call, and the three getters return the logged preview, save and
 * audit requests. The calls are independent: a scripted save changes neither the configs nor the
 * audits listed afterwards, so a test that expects the change has to queue those replies itself.
 */
#pragma once

// The node agent's lifecycle-hook service, scripted per test: each method answers from its queue
// in order, and the previews and saves that reached it are kept.
//
//   FakeLifecycleHookService hooks;
//   server.addService(&hooks);
//   hooks.preview.push(UnaryReply<llm::PreviewLifecycleHookConfigResponse>::success(reply));

#include "testing/fake_node_agent/scripted_replies.h"

#include "brivanta/facade/llm/hooks.grpc.pb.h"

#include <mutex>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// Register it by pointer and keep it alive until the server has shut down.
class FakeLifecycleHookService final : public llm::LifecycleHookService::Service {
public:
    // Queue names are shorter than the RPC names: this one feeds ListLifecycleHookHandlers, and
    // `configs` and `audits` feed the other two listings.
    ReplyQueue<UnaryReply<llm::ListLifecycleHookHandlersResponse>> handlers;
    ReplyQueue<UnaryReply<llm::PreviewLifecycleHookConfigResponse>> preview;
    ReplyQueue<UnaryReply<llm::SaveLifecycleHookConfigResponse>> save;
    ReplyQueue<UnaryReply<llm::ListLifecycleHookConfigsResponse>> configs;
    ReplyQueue<UnaryReply<llm::ListLifecycleHookAuditsResponse>> audits;

    std::vector<llm::PreviewLifecycleHookConfigRequest> previewRequests() const;
    std::vector<llm::SaveLifecycleHookConfigRequest> saveRequests() const;
    // Requests for audits are recorded too, one entry per call, repeated queries included.
    std::vector<llm::ListLifecycleHookAuditsRequest> auditRequests() const;

    grpc::Status ListLifecycleHookHandlers(grpc::ServerContext* context,
        const llm::ListLifecycleHookHandlersRequest* request,
        llm::ListLifecycleHookHandlersResponse* response) override;
    grpc::Status PreviewLifecycleHookConfig(grpc::ServerContext* context,
        const llm::PreviewLifecycleHookConfigRequest* request,
        llm::PreviewLifecycleHookConfigResponse* response) override;
    grpc::Status SaveLifecycleHookConfig(grpc::ServerContext* context,
        const llm::SaveLifecycleHookConfigRequest* request, llm::SaveLifecycleHookConfigResponse* response) override;
    grpc::Status ListLifecycleHookConfigs(grpc::ServerContext* context,
        const llm::ListLifecycleHookConfigsRequest* request,
        llm::ListLifecycleHookConfigsResponse* response) override;
    grpc::Status ListLifecycleHookAudits(grpc::ServerContext* context,
        const llm::ListLifecycleHookAuditsRequest* request,
        llm::ListLifecycleHookAuditsResponse* response) override;

private:
    // Guards the three vectors below, which gRPC threads append to while the test thread reads
    // them.
    mutable std::mutex mutex_;
    std::vector<llm::PreviewLifecycleHookConfigRequest> previewRequests_;
    std::vector<llm::SaveLifecycleHookConfigRequest> saveRequests_;
    std::vector<llm::ListLifecycleHookAuditsRequest> auditRequests_;
};

} // namespace tolvane::test
