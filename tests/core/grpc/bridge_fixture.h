/*
 * Gives each test its own server and a channel set up with that server's certificates, and fails
 * the test at teardown if a counted callback ran off the UI thread. The count sees only callbacks
 * that call noteThread, so new callbacks have to call it too.
 */
#pragma once

// A fake node agent serving the echo service over mutual TLS, and a bridge channel to it.

#include "core/grpc/grpc_channel.h"
#include "core/grpc/tls_channel.h"
#include "core/grpc/ui_dispatch.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/test_proto/echo_service.h"

#include <gtest/gtest.h>

#include <memory>

namespace tolvane {

inline constexpr const char* kEchoMethod = "/tolvane.test.EchoService/Echo";
inline constexpr const char* kExpandMethod = "/tolvane.test.EchoService/Expand";
inline constexpr const char* kCollectMethod = "/tolvane.test.EchoService/Collect";
inline constexpr const char* kChatMethod = "/tolvane.test.EchoService/Chat";

using test::EchoRequest;
using test::EchoResponse;
using test::pumpUntil;

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The channel comes last because clientConfig asks the started server for its address.
        server.addService(&echo);
        server.start();
        channel = std::make_shared<GrpcChannel>(createTlsChannel(clientConfig()));
    }

    TlsChannelConfig clientConfig() const
    {
        const auto& pki = server.pki();
        return TlsChannelConfig{server.address(), pki.ca.certificatePem(), pki.client.certificate,
            pki.client.privateKey, server.authority()};
    }

    static EchoRequest request(const std::string& text)
    {
        EchoRequest message;
        message.set_text(text);
        return message;
    }

    // Counts callbacks that ran off the UI thread; every test expects none.
    void noteThread() { offUiThread += isUiThread() ? 0 : 1; }
    void TearDown() override { EXPECT_EQ(offUiThread, 0); }

    // Members go in reverse order: the channel first, then the server, then the service the server
    // was given by pointer. Keep echo above server.
    test::EchoServiceImpl echo;
    test::FakeNodeAgentServer server;
    std::shared_ptr<GrpcChannel> channel;
    int offUiThread = 0;
};

} // namespace tolvane
