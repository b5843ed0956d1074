// The fake node agent must behave like the real one on the wire: mutual TLS with the test
// authority only, so that tests of the connection can rely on it.

#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/test_proto/echo_service.h"

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

#include <gtest/gtest.h>

namespace tolvane::test {
namespace {

struct ClientSetup {
    const char* name;
    std::string trustedCa;
    // Left empty, the client offers no certificate and no key.
    PemIdentity identity;
    std::string authority;   // empty: the address itself (127.0.0.1) is checked
    bool connects;
};

// Makes one call on a channel of its own, so every setup goes through its own handshake.
grpc::Status echoOnce(const FakeNodeAgentServer& server, const ClientSetup& setup)
{
    grpc::SslCredentialsOptions ssl;
    ssl.pem_root_certs = setup.trustedCa;
    ssl.pem_cert_chain = setup.identity.certificate;
    ssl.pem_private_key = setup.identity.privateKey;
    grpc::ChannelArguments arguments;
    // The override changes the name that the server's certificate is checked against, not the
    // address that is dialled.
    if (!setup.authority.empty()) {
        arguments.SetSslTargetNameOverride(setup.authority);
    }
    auto channel = grpc::CreateCustomChannel(server.address(), grpc::SslCredentials(ssl), arguments);
    auto stub = EchoService::NewStub(channel);
    grpc::ClientContext context;
    // Bounds a call that hangs. It would then end as DEADLINE_EXCEEDED, which the test does not
    // accept as a refusal.
    context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(10));
    EchoRequest request;
    EchoResponse response;
    return stub->Echo(&context, request, &response);
}

TEST(FakeNodeAgentServerTest, AcceptsOnlyClientsOfTheTestAuthority)
{
    // Declared before the server and so destroyed after it: the server holds a pointer to the
    // service.
    EchoServiceImpl echo;
    FakeNodeAgentServer server;
    server.addService(&echo);
    server.start();
    const TestPki& pki = server.pki();
    const TestCertificateAuthority otherServerCa("Other server CA");

    // Each refused setup differs from the first one in a single point, so its failure can be put
    // down to that point.
    const ClientSetup setups[] = {
        {"test client", pki.ca.certificatePem(), pki.client, pki.serverName, true},
        {"by IP address", pki.ca.certificatePem(), pki.client, "", true},
        {"no client certificate", pki.ca.certificatePem(), {}, pki.serverName, false},
        {"client of a foreign CA", pki.ca.certificatePem(), pki.foreignClient, pki.serverName, false},
        {"client trusts another CA", otherServerCa.certificatePem(), pki.client, pki.serverName, false},
        {"wrong server name", pki.ca.certificatePem(), pki.client, "other.tolvane.test", false},
    };
    for (const auto& setup : setups) {
        const grpc::Status status = echoOnce(server, setup);
        EXPECT_EQ(status.ok(), setup.connects) << setup.name << ": " << status.error_message();
        if (!setup.connects) {
            // A failed handshake shows up as UNAVAILABLE, whereas a status sent by the handler
            // would mean that the client had got in.
            EXPECT_EQ(status.error_code(), grpc::StatusCode::UNAVAILABLE) << setup.name;
        }
    }
    // Two of the six setups connect, so the refused four never reached the handler.
    EXPECT_EQ(echo.finishedCalls(), 2);
}

TEST(FakeNodeAgentServerTest, ServersListenOnTheirOwnFreePorts)
{
    FakeNodeAgentServer first;
    FakeNodeAgentServer second;
    first.start();
    second.start();
    EXPECT_GT(first.port(), 0);
    // Both servers are running at this moment, so a fixed port could not pass.
    EXPECT_NE(first.port(), second.port());
    EXPECT_EQ(first.address(), "127.0.0.1:" + std::to_string(first.port()));
}

} // namespace
} // namespace tolvane::test
