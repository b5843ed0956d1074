/*
 * Covers the two ways out for telemetry: the rules for an HTTP endpoint, and the node agent proxy
 * reached over gRPC. Replies pushed to the fake proxy set what the transport sees, and the tests
 * check which exception each gRPC status becomes. The last tests put a reporter on top, to show
 * that a delivered batch leaves the queue and that a missing channel leaves it as it was.
 */
#include "proxy_fixture.h"

#include "core/services/grpc_public_failure.h"
#include "core/telemetry/http_telemetry_transport.h"
#include "core/telemetry/telemetry_preferences.h"
#include "core/telemetry/node_agent_telemetry_transport.h"
#include "core/telemetry/telemetry_transport_exception.h"
#include "testing/coro/wait_for_task.h"

#include "google/rpc/status.pb.h"

namespace tolvane {
namespace {

using test::FakeTelemetryProxy;
using test::UnaryReply;
using testing::waitForTask;

// Plain HTTP passes only for the loopback hosts, with the host name compared without regard to
// case. The path is fixed, and a query, a fragment or user info makes the address invalid.
TEST(HttpTelemetryTransportTest, EndpointRules)
{
    const std::pair<const char*, bool> cases[] = {
        {"https://telemetry.example.net/api/telemetry/events:batch", true},
        {"http://localhost/api/telemetry/events:batch", true},
        {"http://LocalHost:8080/api/telemetry/events:batch", true},
        {"http://127.0.0.1/api/telemetry/events:batch", true},
        {"http://[::1]/api/telemetry/events:batch", true},
        {"http://localhost/api/telemetry/events:batch?x=1", false},
        {"http://user@localhost/api/telemetry/events:batch", false},
        {"https://telemetry.example.net/api/telemetry/events:batch#f", false},
        {"http://localhost/api/telemetry/other", false},
        {"http://telemetry.example.net/api/telemetry/events:batch", false},
        {"ftp://localhost/api/telemetry/events:batch", false},
    };
    for (const auto& [url, valid] : cases) {
        EXPECT_EQ(HttpTelemetryTransport::isValidEndpoint(QUrl(QString::fromLatin1(url))), valid) << url;
    }
    EXPECT_TRUE(HttpTelemetryTransport::isValidEndpoint(HttpTelemetryTransport::productionEndpoint()));
    try {
        // The constructor applies the same rules, so an unusable endpoint fails here and not at
        // the first submission.
        HttpTelemetryTransport bad(QUrl(QStringLiteral("http://example.net/api/telemetry/events:batch")));
        FAIL() << "accepted an invalid endpoint";
    } catch (const TelemetryTransportException& error) {
        EXPECT_EQ(error.code(), QStringLiteral("invalid_endpoint"));
    }
}

// Builds a refusal as a server sends it: the access detail is packed into an Any, that into a
// `google.rpc.Status`, and its bytes become the gRPC error details. The plain status code alone
// would not say that policy is the cause.
grpc::Status restricted()
{
    brivanta::client::common::GrpcAccessFailureDetail detail;
    detail.set_code(brivanta::client::common::ERROR_CODE_OPERATION_RESTRICTED);
    google::rpc::Status details;
    details.set_code(grpc::StatusCode::PERMISSION_DENIED);
    auto* any = details.add_details();
    // Set by hand because the value is filled from serialised bytes; the part after the slash must
    // be the message's full name, by which a reader picks the type.
    any->set_type_url("type.googleapis.com/brivanta.client.common.GrpcAccessFailureDetail");
    any->set_value(detail.SerializeAsString());
    return grpc::Status(grpc::StatusCode::PERMISSION_DENIED, "policy", details.SerializeAsString());
}

TEST_F(TelemetryProxyTest, ProxyFailuresAreClassified)
{
    NodeAgentTelemetryTransport node(channels);
    // Queues one failing reply, submits an empty request and turns the outcome into a string.
    // "public failure" stands for errors outside the telemetry type.
    const auto codeOf = [&](grpc::Status status) -> QString {
        proxy.push(UnaryReply<FakeTelemetryProxy::Response>::failure(std::move(status)));
        try {
            waitForTask(node.submit({}));
        } catch (const TelemetryTransportException& error) {
            return error.code();
        } catch (const GrpcPublicFailure&) {
            return QStringLiteral("public failure");
        }
        return QStringLiteral("no failure");
    };
    // Both statuses mean that the node agent cannot take the batch yet, so they share one code.
    EXPECT_EQ(codeOf(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")), QStringLiteral("node_agent_not_ready"));
    EXPECT_EQ(codeOf(grpc::Status(grpc::StatusCode::FAILED_PRECONDITION, "")),
              QStringLiteral("node_agent_not_ready"));
    EXPECT_EQ(codeOf(restricted()), QStringLiteral("operation_restricted"));
    EXPECT_EQ(codeOf(grpc::Status(grpc::StatusCode::INTERNAL, "boom")), QStringLiteral("public failure"));
    const auto calls = server.callsTo(NodeAgentTelemetryTransport::kSubmitMethod);
    // One call for each status above, which also shows that the transport does not retry by
    // itself.
    ASSERT_EQ(calls.size(), 4u);
    ASSERT_TRUE(calls[0].deadline.has_value());
    // Time has passed since the call, so the remaining time can only have shrunk; a slow run
    // cannot break this upper bound.
    EXPECT_LE(*calls[0].deadline - std::chrono::system_clock::now(), std::chrono::seconds(20));
}

TEST_F(TelemetryProxyTest, StartupOperationReachesTheProxyAndLeavesTheQueue)
{
    auto reporter = proxiedReporter();
    const auto operation = waitForTask(reporter->start());
    // 300 ms falls into the bucket from 100 to 500 ms.
    clock.advance(300);
    waitForTask(reporter->complete(operation));
    // Start and completion are two events, below the ten that flush at once, so the timer has to
    // fire.
    clock.advance(TelemetryReporter::kFlushDelayMs);
    // An arrived batch is not enough: the queue empties only after the reply has come back.
    ASSERT_TRUE(test::pumpUntil([&] { return proxy.batches().size() == 1 && reporter->queuedEvents().empty(); }));

    const auto batch = proxy.batches().front();
    EXPECT_EQ(batch.schema_version(), 1u);
    EXPECT_EQ(batch.batch_id().size(), 16u);
    EXPECT_EQ(batch.installation_id_sha256().size(), 32u);
    EXPECT_EQ(batch.client().app_version(), "1.0.11");
    EXPECT_EQ(batch.client().build_number(), "1");
    EXPECT_EQ(batch.client().platform(), TELEMETRY_PLATFORM_MACOS);
    ASSERT_EQ(batch.events_size(), 2);
    EXPECT_EQ(batch.events(0).event_type(), TELEMETRY_EVENT_TYPE_STARTED);
    EXPECT_EQ(batch.events(1).event_type(), TELEMETRY_EVENT_TYPE_COMPLETED);
    EXPECT_EQ(batch.events(1).duration_bucket(), TELEMETRY_DURATION_BUCKET_100_TO_500_MS);
    // The saved queue must be emptied as well, or the next launch would send the same events
    // again.
    EXPECT_TRUE(kTelemetryEvents.read(preferences).isEmpty());
}

TEST_F(TelemetryProxyTest, MissingChannelKeepsTheQueue)
{
    // Holds a null channel, so the batch cannot be submitted although the server is running.
    const FixedChannels none;
    auto reporter = proxiedReporter(&none);
    waitForTask(reporter->visitRoute(TELEMETRY_ROUTE_ID_HOME));
    // Returns normally despite the missing channel; the event stays and the timer is set for
    // another try.
    waitForTask(reporter->flush());
    EXPECT_EQ(reporter->queuedEvents().size(), 1u);
    EXPECT_TRUE(reporter->isFlushTimerArmed());
}

}  // namespace
}  // namespace tolvane
