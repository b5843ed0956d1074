/*
 * Builds the whole client-to-server path in one object, so that a suite can go from a state holder
 * down to a served answer. A holder read from the scope asks the service its override points to,
 * the service takes its channel from the swappable provider, and the channel leads to the server
 * where the sample is registered. Changing the provider's channel or queuing an answer on the
 * sample therefore alters what the next fetch sees. The overrides are pointers into the agent
 * object, so it must outlive the scope and stay where it is.
 */
#pragma once

// A fake node agent serving the environment fakes over mutual TLS, services over a channel a test
// can drop ("not connected") or replace ("reconnected"), and a provider scope whose holders ask
// those services.

#include "testing/fake_environment/sample_environment.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/grpc/tls_channel.h"
#include "core/services/channel_provider.h"
#include "core/state/provider_container.h"
#include "features/environment/cpu/state/cpu_provider.h"
#include "features/environment/disk/state/disk_provider.h"
#include "features/environment/gpu/state/gpu_provider.h"
#include "features/environment/memory/state/memory_provider.h"
#include "features/environment/os/state/os_provider.h"
#include "features/environment/software/state/software_provider.h"

#include <QList>

#include <memory>

namespace tolvane::test {

class SwappableEnvironmentChannel : public ChannelProvider {
public:
    // Null stands for "not connected". Assigning here notifies nobody, so a test refreshes a
    // holder to have the new channel used.
    std::shared_ptr<GrpcChannel> channel;
    std::shared_ptr<GrpcChannel> currentChannel() const override { return channel; }
};

inline std::shared_ptr<GrpcChannel> environmentChannelTo(const FakeNodeAgentServer& server)
{
    // Client certificate, key and CA all come from the server's own PKI, so each server needs a
    // channel built for it.
    const TestPki& pki = server.pki();
    return std::make_shared<GrpcChannel>(createTlsChannel(TlsChannelConfig{server.address(),
        pki.ca.certificatePem(), pki.client.certificate, pki.client.privateKey, server.authority()}));
}

struct EnvironmentServices {
    explicit EnvironmentServices(const ChannelProvider& channels)
        : os(channels), cpu(channels), memory(channels), disk(channels), gpu(channels), software(channels)
    {
    }
    OsGrpcService os;
    CpuGrpcService cpu;
    MemoryGrpcService memory;
    DiskGrpcService disk;
    GpuGrpcService gpu;
    SoftwareGrpcService software;
};

// The sample machine (install events unpaced) on a started server.
struct EnvironmentAgent {
    EnvironmentAgent()
    {
        // The sample is registered before the server starts, and the channel is made after, when
        // the server has an address to connect to.
        sample.addTo(server);
        server.start();
        channels.channel = environmentChannelTo(server);
    }

    std::vector<Override> overrides()
    {
        return {osGrpcServiceProvider.overrideWithValue(&services.os),
            cpuGrpcServiceProvider.overrideWithValue(&services.cpu),
            memoryGrpcServiceProvider.overrideWithValue(&services.memory),
            diskGrpcServiceProvider.overrideWithValue(&services.disk),
            gpuGrpcServiceProvider.overrideWithValue(&services.gpu),
            softwareGrpcServiceProvider.overrideWithValue(&services.software),
            nodeAgentConnectorProvider.overrideWithValue(&connector)};
    }

    // Member order matters: `services` is constructed from `channels`, and `sample` is destroyed
    // after the server that serves it.
    SampleEnvironmentAgent sample{std::chrono::milliseconds(0)};
    FakeNodeAgentServer server;
    SwappableEnvironmentChannel channels;
    EnvironmentServices services{channels};
    NodeAgentConnector connector;
};

// The feedback messages a scope published, in order.
struct FeedbackLog {
    // The callback captures this log and the scope by address, so the log must not be moved and
    // the scope must outlive it. A change to an empty state adds nothing.
    explicit FeedbackLog(ProviderContainer& scope)
    {
        subscription = scope.listen(appFeedbackProvider, nullptr, [this, &scope] {
            if (const auto& event = scope.read(appFeedbackProvider).state()) {
                events.append(*event);
            }
        });
    }
    QList<AppFeedbackEvent> events;
    // Declared after `events`, so it is destroyed before the list its callback appends to.
    Subscription subscription;
};

} // namespace tolvane::test
