/*
 * Follows an authentication failure from a gRPC status to the listeners of the auth-required
 * signal. dispatchGrpcAccessEvent filters by status code and method; notify then runs the
 * connected listeners at once or, with none connected, keeps one pending event until
 * takePendingEvent removes it. The event source is a process-wide singleton, so the fixture
 * empties the pending slot before and after each test.
 */
#include "core/services/app_grpc_client_interceptor.h"
#include "core/services/grpc_auth_required_events.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

class AuthEvents : public ::testing::Test {
protected:
    void SetUp() override { GrpcAuthRequiredEvents::takePendingEvent(); }
    void TearDown() override { GrpcAuthRequiredEvents::takePendingEvent(); }
};

TEST_F(AuthEvents, AnEventWithoutListenerWaitsForTheFirstListener)
{
    GrpcAuthRequiredEvents::notify();
    GrpcAuthRequiredEvents::notify();  // replaces the first: still one pending event

    int delivered = 0;
    QObject listener;
    QObject::connect(&GrpcAuthRequiredEvents::instance(), &GrpcAuthRequiredEvents::authRequired, &listener,
        [&] { ++delivered; });
    // Connecting does not replay the pending event; a new listener has to take it explicitly.
    EXPECT_EQ(delivered, 0);
    EXPECT_TRUE(GrpcAuthRequiredEvents::takePendingEvent());
    EXPECT_FALSE(GrpcAuthRequiredEvents::takePendingEvent());
}

TEST_F(AuthEvents, ListenersRunSynchronouslyAndNothingIsKept)
{
    int delivered = 0;
    {
        QObject listener;
        // The listener is the connection's context object, so Qt drops the connection when the
        // inner scope ends and the second notify finds no receiver.
        QObject::connect(&GrpcAuthRequiredEvents::instance(), &GrpcAuthRequiredEvents::authRequired, &listener,
            [&] { ++delivered; });
        GrpcAuthRequiredEvents::notify();
        // Checked without running an event loop, which a queued delivery would need.
        EXPECT_EQ(delivered, 1);
        EXPECT_FALSE(GrpcAuthRequiredEvents::hasPendingEvent());
    }
    GrpcAuthRequiredEvents::notify();  // the listener is gone
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(GrpcAuthRequiredEvents::hasPendingEvent());
}

TEST_F(AuthEvents, OnlyUnauthenticatedOnNonExemptMethodsRaiseTheEvent)
{
    int delivered = 0;
    QObject listener;
    QObject::connect(&GrpcAuthRequiredEvents::instance(), &GrpcAuthRequiredEvents::authRequired, &listener,
        [&] { ++delivered; });
    const grpc::Status unauthenticated(grpc::StatusCode::UNAUTHENTICATED, "");
    // Both methods here are exempt, and the two calls after them use an ordinary method with a
    // status that does not count, so none of the four may deliver.
    dispatchGrpcAccessEvent(unauthenticated, "/brivanta.facade.auth.AuthFacadeService/Login");
    dispatchGrpcAccessEvent(unauthenticated, "/brivanta.facade.models.BuiltinModelService/ListBuiltinModels");
    dispatchGrpcAccessEvent(grpc::Status(grpc::StatusCode::PERMISSION_DENIED, ""), "/x.Y/Z");
    dispatchGrpcAccessEvent(grpc::Status::OK, "/x.Y/Z");
    EXPECT_EQ(delivered, 0);
    // Logout shares its service with the exempt Login, which shows that exemption goes by full
    // method name and not by service.
    dispatchGrpcAccessEvent(unauthenticated, "/brivanta.facade.auth.AuthFacadeService/Logout");
    EXPECT_EQ(delivered, 1);
}

} // namespace
} // namespace tolvane
