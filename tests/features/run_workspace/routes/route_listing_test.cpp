// The route listing against the fake route service over a real channel: paging with cursors,
// byte-identical repeats, the listing's refusals and the mapping of transport failures.

#include "features/run_workspace/routes/data/execution_route_grpc_gateway.h"
#include "tests/features/run_workspace/routes/route_test_support.h"
#include "testing/coro/wait_for_task.h"
#include "features/run_workspace/routes/domain/route_identifiers.h"
#include "testing/fake_llm/route_receipt_sealer.h"
#include "testing/fake_llm/sealed_execution_route_service.h"
#include "testing/fake_services/fake_routing_services.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace route = brivanta::facade::route;
using Code = ExecutionRouteFailureCode;
using testing::waitForTask;

// Everything but the id and revision comes from the recipe's defaults. The paging tests rest on
// this: two receiptOf("op-a") count as byte-identical, while receiptOf("op-a", 2) is a different
// receipt for the same operation.
route::ExecutionRouteReceipt receiptOf(const std::string& operationId, std::uint64_t revision = 1)
{
    test::RouteReceiptRecipe recipe;
    recipe.operationId = operationId;
    recipe.revision = revision;
    return test::buildRouteReceipt(recipe);
}

// Without next the response has no cursor, which ends the listing. With it, mutable_next() marks
// the cursor as present even when the time is 0, so the cursor at time 0 reaches the gateway as a
// cursor and not as a last page.
route::ListExecutionRoutesForRunResponse page(std::vector<route::ExecutionRouteReceipt> receipts,
                                              std::optional<std::pair<std::int64_t, std::string>> next = std::nullopt)
{
    route::ListExecutionRoutesForRunResponse response;
    for (auto& receipt : receipts) {
        *response.add_receipts() = std::move(receipt);
    }
    if (next) {
        response.mutable_next()->set_created_at_unix_milliseconds(next->first);
        response.mutable_next()->set_operation_id(next->second);
    }
    return response;
}

class RouteListingTest : public ::testing::Test {
protected:
    // The service is registered before the server starts, as gRPC requires. The gateway already
    // exists by then and still uses the channel set here, since it asks the provider at the time
    // of a listing.
    void SetUp() override
    {
        server.addService(&routes);
        server.start();
        channels.channel = test::channelTo(server);
    }
    // Runs while the server and the channel still exist; the members are destroyed only
    // afterwards.
    void TearDown() override { test::drainCalls(server, channels.channel); }

    void pushPage(route::ListExecutionRoutesForRunResponse response)
    {
        // Replies are queued and answered in the order they were pushed, one per page request, so
        // a test scripts the pages of a listing before it starts it.
        routes.ListExecutionRoutesForRunReplies.push(
            test::UnaryReply<route::ListExecutionRoutesForRunResponse>::success(std::move(response)));
    }
    void pushFailure(grpc::Status status)
    {
        routes.ListExecutionRoutesForRunReplies.push(
            test::UnaryReply<route::ListExecutionRoutesForRunResponse>::failure(std::move(status)));
    }

    // Runs one whole listing and gives the code it failed with. A listing that succeeds gives
    // nullopt, which equals no code, so the callers' comparisons fail then too. Exceptions of
    // another type pass through and fail the test.
    std::optional<Code> failureOf()
    {
        try {
            waitForTask(gateway.listForRun(test::builderAuthority()));
        } catch (const ExecutionRouteFailure& failure) {
            return failure.code();
        }
        return std::nullopt;
    }

    // Members are destroyed in reverse order: the gateway goes before the provider it was built
    // on, and the server before the service registered with it.
    test::FakeExecutionRouteService routes;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    ExecutionRouteGrpcGateway gateway{channels};
};

TEST_F(RouteListingTest, PagesThroughCursorsAndListsAByteIdenticalRepeatOnce)
{
    // Page 1 ends at (1000, op-a). Page 2 repeats op-a, adds op-c and moves on to (1000, op-c),
    // allowed at the same time because the id is higher. Page 3 is empty and has no cursor, so
    // reading stops after three requests.
    pushPage(page({receiptOf("op-b"), receiptOf("op-a")}, {{1000, "op-a"}}));
    pushPage(page({receiptOf("op-a"), receiptOf("op-c", 2)}, {{1000, "op-c"}}));
    pushPage(page({}));

    const QList<ExecutionRouteReceiptView> listed = waitForTask(gateway.listForRun(test::builderAuthority()));
    QStringList ids;
    for (const auto& receipt : listed) {
        ids.append(receipt.operationId);
    }
    // The order is that of the pages, not of the ids: op-b stays ahead of op-a, and the repeat of
    // op-a adds nothing.
    EXPECT_EQ(ids, (QStringList{"op-b", "op-a", "op-c"}));
    EXPECT_EQ(listed.at(2).revision, 2);

    const auto requests = routes.ListExecutionRoutesForRunRequests.all();
    // An assertion that ends the test, because the lines below index three requests.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].run_id(), "run-1");
    EXPECT_EQ(requests[0].page_size(), 100u);
    // The first request asks from the start; the later ones carry the cursor of the page before
    // them.
    EXPECT_FALSE(requests[0].has_after());
    EXPECT_EQ(requests[0].authority().expected_profile_id(), "profile-1");
    EXPECT_EQ(requests[0].authority().expected_profile_generation(), 3u);
    EXPECT_EQ(requests[0].authority().expected_space_id(), "space-1");
    EXPECT_EQ(requests[0].authority().expected_space_revision(), 7u);
    EXPECT_EQ(requests[1].after().operation_id(), "op-a");
    EXPECT_EQ(requests[2].after().operation_id(), "op-c");
}

TEST_F(RouteListingTest, RefusesAnInconsistentListing)
{
    struct Case {
        const char* name;
        std::vector<route::ListExecutionRoutesForRunResponse> pages;
    };
    route::ExecutionRouteReceipt withoutOperation = receiptOf("op-x");
    withoutOperation.mutable_decision()->clear_operation();
    route::ExecutionRouteReceipt otherRun = receiptOf("op-y");
    otherRun.mutable_decision()->mutable_operation()->set_run_id("run-2");
    // Sealing again after the edit makes the receipt consistent with itself, so what is left to
    // refuse is that run-2 is not the run asked for.
    test::sealRouteReceipt(otherRun);
    // Cursors must rise strictly by time, then by id. After (5, op-b), the same pair and (5, op-a)
    // are refused, and so is (4, op-z), whose higher id does not make up for the earlier time.
    // Those pages are empty so that no receipt can be the cause of the refusal.
    const std::vector<Case> cases = {
        {"a repeat that differs in a byte", {page({receiptOf("op-a")}, {{5, "op-a"}}), page({receiptOf("op-a", 2)})}},
        {"a cursor at time 0", {page({receiptOf("op-a")}, {{0, "op-a"}})}},
        {"a cursor id with a trailing blank", {page({receiptOf("op-a")}, {{5, "op-a "}})}},
        {"a cursor at the same time with the same id", {page({}, {{5, "op-b"}}), page({}, {{5, "op-b"}})}},
        {"a cursor at the same time with a lower id", {page({}, {{5, "op-b"}}), page({}, {{5, "op-a"}})}},
        {"a cursor earlier than the previous", {page({}, {{5, "op-b"}}), page({}, {{4, "op-z"}})}},
        {"a decision without operation", {page({withoutOperation})}},
        {"an operation id with a leading blank", {page({receiptOf(" op-a")})}},
        {"a receipt of another run", {page({otherRun})}},
    };
    for (const Case& c : cases) {
        for (const auto& response : c.pages) {
            pushPage(response);
        }
        EXPECT_EQ(failureOf(), Code::protocolViolation) << c.name;
        // A listing may be refused before it has read all its pages. What is left in the queue
        // would otherwise be the first answer to the next case.
        while (routes.ListExecutionRoutesForRunReplies.scripted()) {
            routes.ListExecutionRoutesForRunReplies.next();
        }
    }
}

TEST_F(RouteListingTest, MapsTransportFailuresByStatusCode)
{
    // Several statuses share a code: both UNAUTHENTICATED and FAILED_PRECONDITION mean that the
    // authority changed, and UNKNOWN is treated like INTERNAL.
    const std::pair<grpc::StatusCode, Code> cases[] = {
        {grpc::StatusCode::DEADLINE_EXCEEDED, Code::timeout},
        {grpc::StatusCode::UNAUTHENTICATED, Code::authorityChanged},
        {grpc::StatusCode::FAILED_PRECONDITION, Code::authorityChanged},
        {grpc::StatusCode::NOT_FOUND, Code::notFound},
        {grpc::StatusCode::UNIMPLEMENTED, Code::unavailable},
        {grpc::StatusCode::UNAVAILABLE, Code::transport},
        {grpc::StatusCode::UNKNOWN, Code::internal},
        {grpc::StatusCode::INTERNAL, Code::internal},
    };
    for (const auto& [status, code] : cases) {
        pushFailure(grpc::Status(status, "scripted"));
        EXPECT_EQ(failureOf(), code) << int(status);
    }
    // A failure on a later page drops what the earlier pages brought.
    pushPage(page({receiptOf("op-a")}, {{5, "op-a"}}));
    pushFailure(grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, "late"));
    EXPECT_EQ(failureOf(), Code::timeout);
}

TEST_F(RouteListingTest, WithoutAChannelTheListingFailsAsInternal)
{
    // The copy keeps the channel alive while the provider has none, and is put back because
    // TearDown drains through the provider. No reply is scripted, as no request can reach the
    // service.
    auto channel = channels.channel;
    channels.channel.reset();
    EXPECT_EQ(failureOf(), Code::internal);
    channels.channel = channel;
}

TEST(SealedRouteServiceTest, TheFakesSealedReceiptsVerifyInTheApp)
{
    test::SealedExecutionRouteService sealed;
    test::FakeNodeAgentServer server;
    server.addService(&sealed);
    server.start();
    test::SettableChannelProvider channels;
    channels.channel = test::channelTo(server);
    ExecutionRouteGrpcGateway gateway{channels};

    // Run and identity differ from the builder's defaults (run-demo and someone at 9, not run-1
    // and profile-1 at 3); space, project and thread keep them.
    ExecutionRouteAuthority authority = test::builderAuthority(QStringLiteral("run-demo"));
    authority.identityScope = {QStringLiteral("someone"), 9};
    const QList<ExecutionRouteReceiptView> listed = waitForTask(gateway.listForRun(authority));
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed.at(0).kind, RouteReceiptKind::local);
    EXPECT_EQ(listed.at(1).state, RouteReceiptState::running);
    EXPECT_EQ(listed.at(2).kind, RouteReceiptKind::dht);
    EXPECT_EQ(listed.at(2).chargeDisposition, RouteDhtChargeDisposition::paid);
    EXPECT_EQ(listed.at(2).chargedCreditUnits, 12);
    // There is no fixture here, so the test drains the calls itself before its locals are
    // destroyed.
    test::drainCalls(server, channels.channel);
}

TEST(RouteIdentifierTest, CanonicalIdsAndAuthorities)
{
    EXPECT_FALSE(canonicalRouteId(QString()));
    EXPECT_FALSE(canonicalRouteId(QStringLiteral(" a")));
    EXPECT_FALSE(canonicalRouteId(QStringLiteral("a\t")));
    EXPECT_TRUE(canonicalRouteId(QString(256, QChar('x'))));
    EXPECT_FALSE(canonicalRouteId(QString(257, QChar('x'))));
    // 256 UTF-16 code units of characters outside the basic plane: 128 of them.
    EXPECT_TRUE(canonicalRouteId(QString::fromUtf8("\xF0\x9F\x98\x80").repeated(128).toStdString()));
    // One such character is 4 bytes in UTF-8 but 2 UTF-16 units. 128 of them are 512 bytes and 256
    // units and pass, so bytes are not what is counted; 129 make 258 units and are refused.
    EXPECT_FALSE(canonicalRouteId(QString::fromUtf8("\xF0\x9F\x98\x80").repeated(129).toStdString()));

    const ExecutionRouteAuthority a = test::builderAuthority();
    const ExecutionRouteAuthority b = test::builderAuthority();
    EXPECT_EQ(a, b);
    // Equal authorities must hash alike to work as hash keys. Unequal ones may collide, so below
    // only their inequality is checked.
    EXPECT_EQ(qHash(a), qHash(b));
    ExecutionRouteAuthority otherRevision = a;
    otherRevision.spaceRevision = 8;
    EXPECT_NE(a, otherRevision);
    EXPECT_NE(a, test::builderAuthority(QStringLiteral("run-2")));
}

}  // namespace
}  // namespace tolvane
