/*
 * Checks scripted replies over a real gRPC connection with client certificates. A test pushes
 * replies into the queues of a small echo service, then calls it through the fixture's stub; each
 * call takes the next reply and plays it. The queues are shared between the test's thread and the
 * server's handlers. The unary test follows the order of replies and what comes once they run out,
 * the streaming test a reply that pauses midway until it is let go.
 */
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/scripted_replies.h"
#include "tolvane/test/echo.grpc.pb.h"

#include <grpcpp/create_channel.h>
#include <grpcpp/security/credentials.h>

#include <gtest/gtest.h>

#include <thread>

namespace tolvane::test {
namespace {

class ScriptedEcho final : public EchoService::Service {
public:
    grpc::Status Echo(grpc::ServerContext* context, const EchoRequest*, EchoResponse* response) override
    {
        return echo.next().answer(context, response);
    }
    grpc::Status Expand(grpc::ServerContext* context, const EchoRequest*,
        grpc::ServerWriter<EchoResponse>* writer) override
    {
        return expand.next().play(context, writer);
    }

    ReplyQueue<UnaryReply<EchoResponse>> echo;
    ReplyQueue<StreamScript<EchoResponse>> expand;
};

EchoResponse text(const std::string& value)
{
    EchoResponse response;
    response.set_text(value);
    return response;
}

class ScriptedRepliesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&fake);
        server.start();
        const TestPki& pki = server.pki();
        // The fields are filled by position: root certificates, private key, certificate chain.
        // All three are strings, so the compiler would not notice a swap.
        grpc::SslCredentialsOptions ssl{pki.ca.certificatePem(), pki.client.privateKey, pki.client.certificate};
        stub = EchoService::NewStub(grpc::CreateChannel(server.address(), grpc::SslCredentials(ssl)));
    }

    grpc::Status echo(EchoResponse* response)
    {
        grpc::ClientContext context;
        return stub->Echo(&context, EchoRequest(), response);
    }

    std::vector<std::string> expand(grpc::Status* status)
    {
        grpc::ClientContext context;
        auto reader = stub->Expand(&context, EchoRequest());
        std::vector<std::string> texts;
        EchoResponse response;
        // Read returns false once the stream has ended; Finish then yields the status the script
        // closed with.
        while (reader->Read(&response)) {
            texts.push_back(response.text());
        }
        *status = reader->Finish();
        return texts;
    }

    // Must outlive the server that holds a pointer to it, hence declared first.
    ScriptedEcho fake;
    FakeNodeAgentServer server;
    std::unique_ptr<EchoService::Stub> stub;
};

TEST_F(ScriptedRepliesTest, UnaryRepliesComeInOrderThenTheFallback)
{
    fake.echo.push(UnaryReply<EchoResponse>::success(text("first")));
    fake.echo.push(UnaryReply<EchoResponse>::failure(grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "who")));

    EchoResponse response;
    EXPECT_TRUE(echo(&response).ok());
    EXPECT_EQ(response.text(), "first");
    EXPECT_EQ(echo(&response).error_code(), grpc::StatusCode::UNAUTHENTICATED);
    // Both replies are used up and no fallback is set yet.
    EXPECT_EQ(echo(&response).error_code(), grpc::StatusCode::UNIMPLEMENTED);
    fake.echo.setFallback(UnaryReply<EchoResponse>::success(text("always")));
    EXPECT_TRUE(echo(&response).ok());
    EXPECT_EQ(response.text(), "always");
}

TEST_F(ScriptedRepliesTest, GatedStreamHoldsUntilTheTestOpensIt)
{
    auto gate = std::make_shared<ReplyGate>();
    fake.expand.push(StreamScript<EchoResponse>().message(text("a")).waitFor(gate).message(text("b"))
                         .end(grpc::Status(grpc::StatusCode::ABORTED, "stop")));
    grpc::Status status;
    std::vector<std::string> texts;
    std::thread client([&] { texts = expand(&status); });
    // Waits until the handler stands at the gate, so that opening it really releases a held
    // stream.
    while (gate->waiting() == 0) {
        std::this_thread::yield();
    }
    gate->open();
    // The thread writes the texts and the status, so they may be read only after the join.
    client.join();

    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(status.error_code(), grpc::StatusCode::ABORTED);
}

} // namespace
} // namespace tolvane::test
