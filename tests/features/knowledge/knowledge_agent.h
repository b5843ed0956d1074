/*
 * Gives the knowledge tests a server to talk to and a channel they control. A KnowledgeAgent is
 * running as soon as it is constructed, channelTo opens a channel with that server's own test
 * certificates, and the services under test read the channel through a SwappableChannel. Queue the
 * replies on the agent's fakes before making a call.
 */
#pragma once

// A fake node agent serving the knowledge fakes over mutual TLS, and a channel provider whose
// channel a test can drop ("not connected") or replace ("reconnected").

#include "testing/fake_knowledge/fake_knowledge_admin_service.h"
#include "testing/fake_knowledge/fake_knowledge_constants_service.h"
#include "testing/fake_knowledge/fake_knowledge_ingest_service.h"
#include "testing/fake_knowledge/fake_knowledge_visual_service.h"
#include "testing/fake_knowledge/fake_knowledge_watch_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include "core/grpc/tls_channel.h"
#include "core/services/channel_provider.h"

#include <memory>

namespace tolvane::test {

class SwappableChannel : public ChannelProvider {
public:
    // Starts as null, which stands for no connection until a test assigns a channel.
    std::shared_ptr<GrpcChannel> channel;
    std::shared_ptr<GrpcChannel> currentChannel() const override { return channel; }
};

inline std::shared_ptr<GrpcChannel> channelTo(const FakeNodeAgentServer& server)
{
    const TestPki& pki = server.pki();
    return std::make_shared<GrpcChannel>(createTlsChannel(TlsChannelConfig{server.address(),
        pki.ca.certificatePem(), pki.client.certificate, pki.client.privateKey, server.authority()}));
}

struct KnowledgeAgent {
    KnowledgeAgent()
    {
        // The fakes are registered before the start, since a gRPC server takes its services while
        // it is being built.
        server.addService(&admin);
        server.addService(&constants);
        server.addService(&ingest);
        server.addService(&watch);
        server.addService(&visual);
        server.start();
    }

    std::shared_ptr<GrpcChannel> channel() const { return channelTo(server); }

    FakeKnowledgeAdminService admin;
    FakeKnowledgeConstantsService constants;
    FakeKnowledgeIngestService ingest;
    FakeKnowledgeWatchService watch;
    FakeKnowledgeVisualService visual;
    // Declared last and so destroyed first: the server holds pointers to the fakes above and must
    // be gone before they are.
    FakeNodeAgentServer server;
};

} // namespace tolvane::test
