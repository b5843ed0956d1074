#pragma once

// A fake node agent serving the storage set-up facade, and the profile storage client over it.

#include "features/storage_setup/data/services/profile_storage_grpc_service.h"

#include "core/grpc/tls_channel.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_storage/fake_storage_setup_service.h"

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {

namespace storage_pb = brivanta::facade::storage;

class ProfileStorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&storage);
        server.start();
        channels.channel = test::channelTo(server);
    }

    // Seconds left of the last call's deadline when it reached the fake.
    double deadlineSecondsOfLast(const char* method)
    {
        const auto calls = server.callsTo(StorageSetupGrpcService::methodPath(method));
        if (calls.empty() || !calls.back().deadline) {
            return 0;
        }
        return std::chrono::duration<double>(*calls.back().deadline - std::chrono::system_clock::now()).count();
    }

    test::FakeStorageSetupService storage;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    StorageSetupGrpcService facade{channels};
    std::shared_ptr<ProfileStorageGrpcService> service = std::make_shared<ProfileStorageGrpcService>(facade);
};

}  // namespace tolvane
