#pragma once

// A fake node agent serving the four meeting fakes over mutual TLS, with a channel provider
// whose channel a test can drop or replace.

#include "testing/fake_meeting/fake_meeting_services.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include "core/grpc/tls_channel.h"
#include "core/services/channel_provider.h"

#include <memory>

namespace tolvane::test {

class MeetingChannel : public ChannelProvider {
public:
    std::shared_ptr<GrpcChannel> channel;
    std::shared_ptr<GrpcChannel> currentChannel() const override { return channel; }
};

struct MeetingAgent {
    // A test with a live service of its own (a media peer behind it) gives it here.
    explicit MeetingAgent(mt::MeetingLiveService::Service* liveService = nullptr)
    {
        server.addService(&records);
        server.addService(liveService ? liveService : &live);
        server.addService(&postprocess);
        server.addService(&summaries);
        server.start();
        channels.channel = channel();
    }

    std::shared_ptr<GrpcChannel> channel() const
    {
        const TestPki& pki = server.pki();
        return std::make_shared<GrpcChannel>(createTlsChannel(TlsChannelConfig{server.address(),
            pki.ca.certificatePem(), pki.client.certificate, pki.client.privateKey, server.authority()}));
    }

    FakeMeetingRecordService records;
    FakeMeetingLiveService live;
    FakeMeetingPostprocessService postprocess;
    FakeMeetingSummaryService summaries;
    FakeNodeAgentServer server;
    MeetingChannel channels;
};

} // namespace tolvane::test
