/*
 * Declares the gRPC handlers that prepare, authorize and connect a cloud session by reading and
 * changing the private state of the node that owns them.
 */
#pragma once

// The node agent's cloud voice calls over FakeVoiceNode's one session (see fake_voice_node.h).

#include "testing/fake_voice/fake_voice_node.h"

namespace tolvane::test {

// Defined in a header because the node's constructor, in another source file, needs the complete
// type to create it.
class FakeVoiceNode::CloudService final : public brivanta::facade::speech::VoiceRealtimeCloudService::Service {
public:
    explicit CloudService(FakeVoiceNode& node) : node_(node) {}

    grpc::Status PrepareCloudVoiceSession(grpc::ServerContext*,
        const brivanta::facade::speech::PrepareCloudVoiceSessionRequest* request,
        brivanta::facade::speech::PrepareCloudVoiceSessionResponse* reply) override;
    grpc::Status AuthorizeCloudVoiceSession(grpc::ServerContext*,
        const brivanta::facade::speech::AuthorizeCloudVoiceSessionRequest* request,
        brivanta::facade::speech::AuthorizeCloudVoiceSessionResponse* reply) override;
    grpc::Status ConnectCloudVoiceSession(grpc::ServerContext*,
        const brivanta::facade::speech::ConnectCloudVoiceSessionRequest* request,
        brivanta::facade::speech::ConnectCloudVoiceSessionResponse* reply) override;

private:
    // Borrowed: the node owns this service through a unique_ptr and so outlives it.
    FakeVoiceNode& node_;
};

} // namespace tolvane::test
