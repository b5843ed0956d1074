// The catalogue calls against the fake node agent: which method a listing and a refresh use, how
// their answers are read, and that a cancelled call ends at once on both sides.

#include "features/model_providers/data/catalog/provider_catalog_grpc_gateway.h"

#include "core/services/common_public_failure.h"
#include "core/services/grpc_public_failure.h"
#include "core/utils/app_errors.h"

#include "tests/features/llm/fake_agent_channel.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/demo_model_catalog.h"
#include "testing/fake_llm/fake_provider_model_service.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_node_agent/reply_gate.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
using test::UnaryReply;
namespace llm = brivanta::facade::llm;
namespace common = brivanta::client::common;

// The smallest snapshot that converts without a refusal. The issue code is set explicitly because
// an unset one would be read as unspecified, not as none.
llm::ProviderModelCatalogSnapshot catalogue(const std::string& modelId)
{
    llm::ProviderModelCatalogSnapshot snapshot;
    snapshot.set_provider_id("p1");
    snapshot.set_space_id("s1");
    snapshot.set_scope_generation("g1");
    snapshot.set_issue_code(llm::PROVIDER_MODEL_CATALOG_ISSUE_CODE_NONE);
    snapshot.add_models()->set_model_id(modelId);
    return snapshot;
}

// The request is taken by value, so the coroutine keeps it alive while suspended. The optional
// behind the pointer must outlive the coroutine. It stays empty when the call succeeds, and any
// other exception type stays in the returned task.
QCoro::Task<void> awaitEnd(std::shared_ptr<ProviderCatalogRequest> request, std::optional<GrpcPublicFailureKind>* ended)
{
    try {
        QCoro::Task<ProviderModelCatalogSnapshot> result = request->result();
        co_await result;
    } catch (const GrpcPublicFailure& failure) {
        *ended = failure.kind;
    }
}

class ProviderCatalogGrpcGatewayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service is registered before the server starts, and the channel connects only once
        // the server is running.
        server.addService(&providers);
        server.start();
        channels.connectTo(server);
    }

    // Starts the call and waits for its end.
    ProviderModelCatalogSnapshot fetch(bool refresh)
    {
        // The request stays in a local until the wait is over. A failure of the call is thrown
        // from here, which the tests rely on.
        auto request = gateway.requestProviderModelCatalog(QStringLiteral("p1"), refresh);
        return waitForTask(request->result());
    }

    // Members are destroyed in reverse order, so the gateway goes before the channels it uses, and
    // the server before the service registered with it.
    test::FakeProviderModelService providers;
    test::FakeNodeAgentServer server;
    FakeAgentChannel channels;
    ProviderCatalogGrpcGateway gateway{channels};
};

TEST_F(ProviderCatalogGrpcGatewayTest, AListingAsksForUnavailableModelsAndReadsSuccessFirst)
{
    llm::ListProviderModelCatalogResponse listed;
    listed.set_success(true);
    *listed.mutable_snapshot() = catalogue("m1");
    // Each pushed reply serves one call, so it must be queued before the fetch.
    // UnaryReply::success only means that the RPC ends with an OK status; the success flag in the
    // body is independent of it.
    providers.ListProviderModelCatalogReplies.push(UnaryReply<llm::ListProviderModelCatalogResponse>::success(listed));
    const auto snapshot = fetch(false);
    EXPECT_EQ(snapshot.models.at(0).modelId, QStringLiteral("m1"));
    // A listing carries no outcome, so it stays unspecified; only a refresh fills it.
    EXPECT_EQ(snapshot.outcome, ProviderCatalogOutcome::unspecified);
    const auto sent = *providers.ListProviderModelCatalogRequests.last();
    EXPECT_EQ(sent.provider_id(), "p1");
    EXPECT_TRUE(sent.include_unavailable());

    // This copy still has its snapshot, yet the fetch throws: with success false a listing is
    // refused whatever else it contains.
    llm::ListProviderModelCatalogResponse refused = listed;
    refused.set_success(false);
    refused.mutable_error()->set_code(common::ERROR_CODE_FORBIDDEN);
    providers.ListProviderModelCatalogReplies.push(UnaryReply<llm::ListProviderModelCatalogResponse>::success(refused));
    EXPECT_THROW(fetch(false), CommonPublicFailure);

    // Success without a snapshot is an error of its own and not an empty catalogue.
    llm::ListProviderModelCatalogResponse empty;
    empty.set_success(true);
    providers.ListProviderModelCatalogReplies.push(UnaryReply<llm::ListProviderModelCatalogResponse>::success(empty));
    try {
        fetch(false);
        ADD_FAILURE() << "accepted";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("目录响应缺失"));
    }

    llm::ListProviderModelCatalogResponse badId = listed;
    // The snapshot already contains m1, so the second one makes it a duplicate and the conversion
    // refuses the whole answer. The refusal reaches the caller unchanged.
    badId.mutable_snapshot()->add_models()->set_model_id("m1");
    providers.ListProviderModelCatalogReplies.push(UnaryReply<llm::ListProviderModelCatalogResponse>::success(badId));
    try {
        fetch(false);
        ADD_FAILURE() << "accepted";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("模型目录标识无效"));
    }
}

TEST_F(ProviderCatalogGrpcGatewayTest, ARefreshReadsErrorFirstAndKeepsItsOutcomeWhateverSuccessSays)
{
    llm::RefreshProviderModelCatalogResponse refreshed;
    // No error is set, so success false does not matter: the snapshot is returned and its outcome
    // tells that the fetch failed.
    refreshed.set_success(false);
    refreshed.set_outcome(llm::PROVIDER_MODEL_CATALOG_REFRESH_OUTCOME_FAILED);
    *refreshed.mutable_snapshot() = catalogue("m2");
    providers.RefreshProviderModelCatalogReplies.push(UnaryReply<llm::RefreshProviderModelCatalogResponse>::success(refreshed));
    const auto snapshot = fetch(true);
    EXPECT_EQ(snapshot.outcome, ProviderCatalogOutcome::failed);
    EXPECT_EQ(snapshot.models.at(0).modelId, QStringLiteral("m2"));
    EXPECT_TRUE(providers.RefreshProviderModelCatalogRequests.last()->force_refresh());

    // The reverse case: success is true and a snapshot is there, but the error wins and is thrown.
    llm::RefreshProviderModelCatalogResponse erred = refreshed;
    erred.set_success(true);
    erred.mutable_error()->set_code(common::ERROR_CODE_TOO_MANY_REQUESTS);
    providers.RefreshProviderModelCatalogReplies.push(UnaryReply<llm::RefreshProviderModelCatalogResponse>::success(erred));
    EXPECT_THROW(fetch(true), CommonPublicFailure);

    llm::RefreshProviderModelCatalogResponse bare;
    bare.set_success(true);
    providers.RefreshProviderModelCatalogReplies.push(UnaryReply<llm::RefreshProviderModelCatalogResponse>::success(bare));
    EXPECT_THROW(fetch(true), StateError);

    // Here the RPC itself fails, which gives a GrpcPublicFailure instead of the
    // CommonPublicFailure of an error in the body. The status is returned directly, so the test
    // does not wait for a real deadline.
    providers.RefreshProviderModelCatalogReplies.push(UnaryReply<llm::RefreshProviderModelCatalogResponse>::failure(
        grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, "slow")));
    try {
        fetch(true);
        ADD_FAILURE() << "accepted";
    } catch (const GrpcPublicFailure& failure) {
        EXPECT_EQ(failure.kind, GrpcPublicFailureKind::timeout);
    }
}

TEST_F(ProviderCatalogGrpcGatewayTest, WithoutAConnectionNoRequestIsStarted)
{
    FakeAgentChannel none;
    ProviderCatalogGrpcGateway disconnected(none);
    try {
        // The exception comes from this call itself, before there is a request to wait for or
        // cancel.
        disconnected.requestProviderModelCatalog(QStringLiteral("p1"), false);
        ADD_FAILURE() << "started";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("gRPC service unavailable"));
    }
}

TEST_F(ProviderCatalogGrpcGatewayTest, CancelEndsTheWaitAtOnceAndStopsTheServerSide)
{
    auto gate = std::make_shared<test::ReplyGate>();
    llm::ListProviderModelCatalogResponse listed;
    listed.set_success(true);
    *listed.mutable_snapshot() = catalogue("m1");
    providers.ListProviderModelCatalogReplies.push(
        UnaryReply<llm::ListProviderModelCatalogResponse>::success(listed, gate));
    auto request = gateway.requestProviderModelCatalog(QStringLiteral("p1"), false);
    // Makes sure the handler holds the call before it is cancelled. Otherwise the final check for
    // zero waiting could pass without the server ever having seen the request.
    ASSERT_TRUE(test::pumpUntil([&] { return gate->waiting() == 1; }));

    // Declared before the task that writes to it, so it is destroyed after it.
    std::optional<GrpcPublicFailureKind> ended;
    // The wait must be running before the cancel, since the point is that a pending wait ends. By
    // the time cancel() has finished, the result must already be there.
    QCoro::Task<void> waiting = awaitEnd(request, &ended);
    waitForTask(request->cancel());
    ASSERT_TRUE(ended);
    EXPECT_EQ(*ended, GrpcPublicFailureKind::cancelled);
    // The held handler sees the cancellation and lets go without the gate opening.
    EXPECT_TRUE(test::pumpUntil([&] { return gate->waiting() == 0; }));
}

TEST_F(ProviderCatalogGrpcGatewayTest, AListingWaitsFourSecondsAndARefreshTwelve)
{
    test::DemoModelCatalog demo("p1");
    demo.fill(providers);
    struct Case {
        bool refresh;
        const char* method;
        std::chrono::seconds deadline;
    };
    for (const Case& c : {Case{false, "/brivanta.facade.llm.ProviderModelService/ListProviderModelCatalog", std::chrono::seconds(4)},
             Case{true, "/brivanta.facade.llm.ProviderModelService/RefreshProviderModelCatalog", std::chrono::seconds(12)}}) {
        // Taken before the call and from the system clock, the clock the recorded deadline is
        // compared with.
        const auto sentAt = std::chrono::system_clock::now();
        fetch(c.refresh);
        const auto call = server.calls().back();
        EXPECT_EQ(call.method, c.method);
        ASSERT_TRUE(call.deadline) << c.method;
        // The server takes the timeout from the moment it receives the call, rounded up a little.
        const auto left = *call.deadline - sentAt;
        // The one-second margin gives windows of 3 to 5 and 11 to 13 seconds. They do not overlap,
        // so swapped deadlines would be noticed.
        EXPECT_GT(left, c.deadline - std::chrono::seconds(1)) << c.method;
        EXPECT_LT(left, c.deadline + std::chrono::seconds(1)) << c.method;
    }
}

TEST_F(ProviderCatalogGrpcGatewayTest, TheDemoCatalogueIsShownAsItStands)
{
    test::DemoModelCatalog demo("p1");
    demo.fill(providers);
    const auto listed = fetch(false);
    EXPECT_EQ(listed.providerId, QStringLiteral("p1"));
    EXPECT_EQ(listed.spaceId, QStringLiteral("personal"));
    // One invalid or repeated id would refuse the whole demo catalogue, so this also shows that
    // all four entries pass the conversion. The count and the space name follow the demo data and
    // change with it.
    EXPECT_EQ(listed.models.size(), 4);
    EXPECT_EQ(fetch(true).outcome, ProviderCatalogOutcome::fetched);
}

} // namespace
} // namespace tolvane
