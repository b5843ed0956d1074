/*
 * Checks the rules for listing a run's route receipts page by page, on two levels. The page
 * checker gets hand-built pages directly, while the service fetches its pages from a fake agent
 * that answers with queued replies and records the requests. Both use the same small builders,
 * which fill in just the fields that the rules look at.
 */
#include "core/services/capability/execution_route_service.h"

#include "core/services/grpc_public_failure.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_services/fake_agent_channel.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using test::UnaryReply;

// Two receipts with the same id and revision are identical; another revision makes them differ
// under the same id.
route::ExecutionRouteReceipt receipt(const std::string& operationId, quint64 revision = 1)
{
    route::ExecutionRouteReceipt r;
    r.mutable_decision()->mutable_operation()->set_operation_id(operationId);
    r.set_revision(revision);
    return r;
}

// Without `next` the page carries no cursor, which is how a listing ends.
route::ListExecutionRoutesForRunResponse page(std::vector<route::ExecutionRouteReceipt> receipts,
    std::optional<std::pair<qint64, std::string>> next = std::nullopt)
{
    route::ListExecutionRoutesForRunResponse p;
    for (auto& r : receipts) {
        *p.add_receipts() = r;
    }
    if (next) {
        p.mutable_next()->set_created_at_unix_milliseconds(next->first);
        p.mutable_next()->set_operation_id(next->second);
    }
    return p;
}

// One checker sees the pages in order, since it compares each cursor and receipt id with those of
// earlier pages. Only a paging error counts as a breach; any other exception escapes and fails the
// test.
bool breaches(std::vector<route::ListExecutionRoutesForRunResponse> pages)
{
    ExecutionRoutePageChecker checker;
    try {
        for (const auto& p : pages) {
            checker.accept(p);
        }
    } catch (const ExecutionRoutePagingError&) {
        return true;
    }
    return false;
}

TEST(ExecutionRoutePageChecker, EnforcesThePagingContract)
{
    struct Case {
        const char* name;
        std::vector<route::ListExecutionRoutesForRunResponse> pages;
        bool breach;
    };
    const std::string longId(257, 'x');
    // Cursors are ordered by time first and by id second. (10, "a") to (10, "b") moves forward,
    // while (10, "b") to (9, "z") goes back although "z" sorts after "b". A known receipt id may
    // come again only with the same content.
    const std::vector<Case> cases{
        {"advancing cursors and an empty page", {page({receipt("a")}, {{10, "a"}}), page({}, {{10, "b"}}), page({})}, false},
        {"cursor stands still", {page({}, {{10, "a"}}), page({}, {{10, "a"}})}, true},
        {"same time, earlier id", {page({}, {{10, "b"}}), page({}, {{10, "a"}})}, true},
        {"time goes back", {page({}, {{10, "b"}}), page({}, {{9, "z"}})}, true},
        {"zero time", {page({}, {{0, "a"}})}, true},
        {"cursor id with trailing space", {page({}, {{10, "a "}})}, true},
        {"receipt id too long", {page({receipt(longId)})}, true},
        {"receipt without operation", {page({route::ExecutionRouteReceipt()})}, true},
        {"identical repeat", {page({receipt("a")}, {{10, "a"}}), page({receipt("a")})}, false},
        {"different receipt under a known id", {page({receipt("a")}, {{10, "a"}}), page({receipt("a", 2)})}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(breaches(c.pages), c.breach) << c.name;
    }
}

class ExecutionRouteListing : public ::testing::Test {
protected:
    test::FakeAgentChannel agent;
    ExecutionRouteService service{agent.channels};
};

TEST_F(ExecutionRouteListing, FollowsCursorsAndDropsIdenticalRepeats)
{
    // The cursor of the first reply makes the service ask again, and the second reply has none, so
    // it stops there. Three receipts arrive, "a" twice, and two are returned.
    auto& replies = agent.services.executionRoutes.ListExecutionRoutesForRunReplies;
    replies.push(UnaryReply<route::ListExecutionRoutesForRunResponse>::success(page({receipt("a")}, {{10, "a"}})));
    replies.push(UnaryReply<route::ListExecutionRoutesForRunResponse>::success(page({receipt("a"), receipt("b")})));

    const auto receipts = testing::waitForTask(service.listExecutionRoutesForRun(QStringLiteral("run-1"),
        makeExecutionRouteReadAuthority(3, QStringLiteral("p"), QStringLiteral("s"), 7)));
    ASSERT_EQ(receipts.size(), 2u);
    EXPECT_EQ(receipts[1].decision().operation().operation_id(), "b");

    const auto requests = agent.services.executionRoutes.ListExecutionRoutesForRunRequests.all();
    ASSERT_EQ(requests.size(), 2u);
    // The first request has no cursor, the second repeats the one from the first page. Run id and
    // authority must go along with the later page too.
    EXPECT_FALSE(requests[0].has_after());
    EXPECT_EQ(requests[0].page_size(), 100u);
    EXPECT_EQ(requests[1].after().operation_id(), "a");
    EXPECT_EQ(requests[1].authority().expected_space_revision(), 7u);
    EXPECT_EQ(requests[1].run_id(), "run-1");
}

TEST_F(ExecutionRouteListing, AFailedPageFailsTheWholeListing)
{
    // The receipt of the good first page is not returned as a partial list; the failure of the
    // second page is all the caller gets.
    auto& replies = agent.services.executionRoutes.ListExecutionRoutesForRunReplies;
    replies.push(UnaryReply<route::ListExecutionRoutesForRunResponse>::success(page({receipt("a")}, {{10, "a"}})));
    replies.push(UnaryReply<route::ListExecutionRoutesForRunResponse>::failure(grpc::Status(grpc::StatusCode::INTERNAL, "")));
    EXPECT_THROW(testing::waitForTask(service.listExecutionRoutesForRun(QStringLiteral("r"), {})), GrpcPublicFailure);
}

} // namespace
} // namespace tolvane
