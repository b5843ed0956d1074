/*
 * Runs the health calls over a real gRPC connection to a fake service whose replies and statuses
 * the test sets. The bare client is used for pings and the service class for checks, and the two
 * differ in what a refused sign-in does: only the check raises the app-wide prompt. The other
 * tests look at the request and deadline that reach the server and at the failure a caller gets to
 * see.
 */
#include "core/connection/health/health_grpc_service.h"
#include "core/connection/health/health_service_client.h"
#include "core/services/grpc_auth_required_events.h"

#include "fake_agent_fixture.h"
#include "task_outcome.h"

#include "brivanta/client/health/health.grpc.pb.h"

#include <gtest/gtest.h>

#include <mutex>

namespace tolvane {
namespace {

namespace health = brivanta::client::health;

// The node agent's health service as a test scripts it.
class FakeHealthService final : public health::HealthService::Service {
public:
    // The reply is filled in before the status is returned, so a test turns this into a failure by
    // setting `pingStatus` alone.
    grpc::Status Ping(grpc::ServerContext*, const health::PingRequest* request, health::PongResponse* reply) override
    {
        reply->set_sequence(request->sequence());
        reply->set_status(health::SERVICE_STATUS_SERVING);
        reply->set_same_machine_proof("proof");
        return pingStatus;
    }

    grpc::Status Check(grpc::ServerContext*, const health::HealthCheckRequest* request,
        health::HealthCheckResponse* reply) override
    {
        {
            // gRPC runs the handler on a thread of its own while the test reads the request from
            // another, hence the lock and the copy returned by lastCheckRequest().
            std::lock_guard lock(mutex);
            lastCheck = *request;
        }
        reply->set_status(health::SERVICE_STATUS_SERVING);
        reply->set_version("1.0.11");
        reply->mutable_uptime()->set_seconds(90);
        return checkStatus;
    }

    health::HealthCheckRequest lastCheckRequest()
    {
        std::lock_guard lock(mutex);
        return lastCheck;
    }

    // Read by the handlers without the lock, so a test must set them before it starts the call.
    grpc::Status pingStatus = grpc::Status::OK;
    grpc::Status checkStatus = grpc::Status::OK;

private:
    std::mutex mutex;
    health::HealthCheckRequest lastCheck;
};

class HealthTest : public FakeAgentTest {
protected:
    void SetUp() override
    {
        // Added before the base class sets up, since a gRPC server takes services only until it is
        // started.
        server.addService(&fake);
        FakeAgentTest::SetUp();
        // The pending event is shared by the whole process. Taking it here keeps one left by an
        // earlier test from being seen in this one.
        GrpcAuthRequiredEvents::takePendingEvent();
    }

    FakeHealthService fake;
};

TEST_F(HealthTest, PingEchoesTheSequenceWithoutInterceptors)
{
    HealthServiceClient client(channels.channel);
    health::PingRequest request;
    request.set_sequence(42);
    const auto result = QCoro::waitFor(client.ping(request, CallOptions{}));
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.response.sequence(), 42u);
    EXPECT_EQ(result.response.same_machine_proof(), "proof");

    // Built without the app's interceptors: an unauthenticated ping raises no sign-in prompt.
    fake.pingStatus = grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "");
    const auto refused = QCoro::waitFor(client.ping(request, CallOptions{}));
    EXPECT_EQ(refused.status.error_code(), grpc::StatusCode::UNAUTHENTICATED);
    EXPECT_FALSE(GrpcAuthRequiredEvents::hasPendingEvent());
}

TEST_F(HealthTest, CheckSendsTheUiSourceWithTheDefaultDeadline)
{
    HealthGrpcService service(channels);
    // Taken before the call, so the time until the call starts adds to the measured deadline. The
    // bounds of 28 and 31 s leave room for that.
    const auto before = std::chrono::system_clock::now();
    const auto outcome = runToEnd(service.check(true));
    ASSERT_TRUE(outcome.value.has_value());
    EXPECT_EQ(outcome.value->version(), "1.0.11");
    EXPECT_EQ(outcome.value->uptime().seconds(), 90);

    const auto request = fake.lastCheckRequest();
    EXPECT_EQ(request.source_type(), health::SOURCE_TYPE_VELARO_UI);
    EXPECT_TRUE(request.include_details());
    EXPECT_EQ(request.worker_type(), brivanta::client::common::WORKER_TYPE_UNSPECIFIED);

    const auto calls = server.callsTo(HealthServiceClient::kCheckMethod);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].deadline.has_value());
    EXPECT_GE(*calls[0].deadline - before, std::chrono::seconds(28));
    EXPECT_LE(*calls[0].deadline - before, std::chrono::seconds(31));
}

TEST_F(HealthTest, AFailedCheckThrowsThePublicFailure)
{
    // The server's text contains a path, which must not get through to the message meant for the
    // user.
    fake.checkStatus = grpc::Status(grpc::StatusCode::UNAVAILABLE, "listener on /run/secret closed");
    HealthGrpcService service(channels);
    const auto outcome = runToEnd(service.check(false));
    ASSERT_TRUE(outcome.error);
    // An exception of another type is not caught here and fails the test.
    try {
        std::rethrow_exception(outcome.error);
    } catch (const GrpcPublicFailure& failure) {
        EXPECT_EQ(failure.code, brivanta::client::common::ERROR_CODE_CONNECTION_FAILED);
        EXPECT_EQ(failure.kind, GrpcPublicFailureKind::connection);
        EXPECT_TRUE(failure.retryable);
        EXPECT_TRUE(failure.completionUnknown);
        EXPECT_FALSE(failure.safeFallbackMessage().contains(QStringLiteral("secret")));
    }
}

TEST_F(HealthTest, UnauthenticatedCheckRaisesTheSignInPrompt)
{
    fake.checkStatus = grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "");
    HealthGrpcService service(channels);
    // Unlike the ping of the bare client, the same status must leave an event behind here, besides
    // failing the call.
    EXPECT_TRUE(runToEnd(service.check(false)).error);
    EXPECT_TRUE(GrpcAuthRequiredEvents::takePendingEvent());
}

} // namespace
} // namespace tolvane
