// Start recovery in fake time: which failures are looked up, how often and when, and what stays
// pending for the thread.

#include "features/chat/engine/run_start_recovery.h"
#include "features/chat/engine/run_watch_exception.h"

#include "core/grpc/pending_value.h"
#include "core/services/grpc_error.h"

#include "testing/fake_clock/drive_task.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace tolvane {
namespace {

// Runs start attempts, most of them failing, against RunStartRecovery on a fake clock, with lookup
// answers taken from a scripted queue. The tests then check the reply or exception, the times of
// the lookups and whether the thread still has a pending record. The runs a lookup finds repeat
// the ids of the submitted record unless a test overrides them, since recovery accepts only a
// matching run. The closures passed to recovery write to the fixture's members, so a task must not
// outlive the test that made it.
llm::Run runFor(const PendingRunStart& start, const char* requestId = nullptr,
    llm::RunBranchKind branch = llm::RUN_BRANCH_KIND_REGENERATION)
{
    llm::Run run;
    run.set_run_id("run-1");
    run.set_request_id(requestId ? requestId : start.requestId);
    run.set_thread_id(start.threadId);
    if (start.isRegeneration()) {
        run.set_parent_run_id(start.sourceRunId);
        run.set_branch_kind(branch);
    }
    return run;
}

class RunStartRecoveryTest : public ::testing::Test {
protected:
    // One scripted lookup answer: a run, nothing, or a failure.
    struct Found {
        std::optional<llm::Run> run;
        // Takes precedence over run: a failing answer throws before its run is looked at.
        bool fails = false;
    };

    RunStartRecovery::Attempt failingWith(grpc::StatusCode code)
    {
        // The captures live in this closure and not in the coroutine frame, so the Attempt has to
        // outlast the task it returns.
        return [this, code]() -> QCoro::Task<llm::StartRunResponse> {
            ++attempts;
            throw GrpcError(grpc::Status(code, "raw"));
            // Never reached, but it makes the lambda a coroutine. Without it the exception would
            // leave the call itself instead of the awaited task.
            co_return llm::StartRunResponse();
        };
    }

    RunStartRecovery::Lookup lookup()
    {
        return [this]() -> QCoro::Task<std::optional<llm::Run>> {
            // Noted before the answer is chosen, so a lookup that fails leaves its time too.
            lookupTimes.push_back(clock.nowMs());
            // An exhausted script answers with no run, which counts as a miss.
            auto next = found.empty() ? Found{} : found.front();
            if (!found.empty())
                found.pop_front();
            if (next.fails)
                throw GrpcError(grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw"));
            co_return next.run;
        };
    }

    llm::StartRunResponse submit(const PendingRunStart& record, RunStartRecovery::Attempt attempt)
    {
        return driveTask(clock, recovery.submit(record, lookup(), std::move(attempt)));
    }

    ScopedFakeClock clock;
    // Keeps its records between submits, so a second submit in one test meets what the first left
    // behind.
    RunStartRecovery recovery;
    std::deque<Found> found;
    std::vector<qint64> lookupTimes;
    int attempts = 0;
    const PendingRunStart start{"req-1", "thread-1", "", "hello"};
};

class MayHaveStartedTest : public RunStartRecoveryTest, public ::testing::WithParamInterface<grpc::StatusCode> {};

TEST_P(MayHaveStartedTest, TheRunFoundByItsRequestIdIsTheReply)
{
    found = {{runFor(start)}};
    const auto reply = submit(start, failingWith(GetParam()));
    // The attempt only throws, so this success and its run can come from nowhere but the lookup.
    EXPECT_TRUE(reply.success());
    EXPECT_EQ(reply.run().run_id(), "run-1");
    EXPECT_FALSE(recovery.hasPending("thread-1"));
}

// A failure with one of these codes leads to a lookup. PERMISSION_DENIED, tested below, goes
// straight to the caller.
INSTANTIATE_TEST_SUITE_P(Codes, MayHaveStartedTest,
    ::testing::Values(grpc::StatusCode::UNAVAILABLE, grpc::StatusCode::DEADLINE_EXCEEDED,
        grpc::StatusCode::CANCELLED, grpc::StatusCode::INTERNAL, grpc::StatusCode::UNKNOWN,
        grpc::StatusCode::RESOURCE_EXHAUSTED));

TEST_F(RunStartRecoveryTest, PermissionDeniedPassesUnchangedAndFreesTheThread)
{
    try {
        submit(start, failingWith(grpc::StatusCode::PERMISSION_DENIED));
        // FAIL records the failure and returns, so the catch below does not hide it.
        FAIL() << "the failure was swallowed";
    } catch (const GrpcError& error) {
        EXPECT_EQ(error.status.error_code(), grpc::StatusCode::PERMISSION_DENIED);
    }
    // No lookup at all, as opposed to lookups that missed, which would also have taken fake time.
    EXPECT_TRUE(lookupTimes.empty());
    EXPECT_FALSE(recovery.hasPending("thread-1"));
}

TEST_F(RunStartRecoveryTest, SecondLookupFindsTheRunAfterAPause)
{
    found = {{std::nullopt, true}, {runFor(start)}};
    const auto reply = submit(start, failingWith(grpc::StatusCode::UNAVAILABLE));
    EXPECT_EQ(reply.run().run_id(), "run-1");
    // The first lookup follows the failure at once, at 0; its own failure is not final, and the
    // next comes 200 ms later.
    EXPECT_EQ(lookupTimes, (std::vector<qint64>{0, 200}));
}

TEST_F(RunStartRecoveryTest, ThreeMissesLeaveTheThreadBlocked)
{
    // A failed lookup, no run, and a run of another request all count as misses.
    found = {{std::nullopt, true}, {}, {runFor(start, "other-request")}};
    try {
        submit(start, failingWith(grpc::StatusCode::UNAVAILABLE));
        FAIL() << "an unsettled start was accepted";
    } catch (const RunStartUnconfirmed& unconfirmed) {
        EXPECT_STREQ(unconfirmed.what(), "Run 启动结果尚未确认，请恢复原请求状态");
        EXPECT_EQ(unconfirmed.failure().code(), brivanta::client::common::ERROR_CODE_CONNECTION_FAILED);
        EXPECT_EQ(unconfirmed.failure().recovery_action(), llm::AGENT_RECOVERY_ACTION_CHECK_NETWORK);
        EXPECT_FALSE(unconfirmed.failure().retryable_without_changes());
    }
    // Three lookups 200 ms apart are the limit; the miss at 400 ends the search.
    EXPECT_EQ(lookupTimes, (std::vector<qint64>{0, 200, 400}));
    ASSERT_TRUE(recovery.pending("thread-1"));
    EXPECT_EQ(recovery.pending("thread-1")->content, "hello");

    // Even the same request is refused while its record is pending. The count of 1 below is the
    // first submit's, so the second attempt never ran.
    EXPECT_THROW(submit(start, failingWith(grpc::StatusCode::UNAVAILABLE)), RunStartUnconfirmed);
    EXPECT_EQ(attempts, 1);
}

TEST_F(RunStartRecoveryTest, RegenerationMatchesOnlyARegeneratedBranchOfItsSource)
{
    const PendingRunStart regeneration{"req-2", "thread-1", "run-0", "hello"};
    // Both runs carry the same request, thread and source ids; only the branch kind differs. The
    // ROOT run is therefore a miss, and the second lookup settles the start.
    found = {{runFor(regeneration, nullptr, llm::RUN_BRANCH_KIND_ROOT)}, {runFor(regeneration)}};
    const auto reply = submit(regeneration, failingWith(grpc::StatusCode::DEADLINE_EXCEEDED));
    EXPECT_EQ(reply.run().parent_run_id(), "run-0");
    EXPECT_EQ(lookupTimes.size(), 2u);
}

TEST_F(RunStartRecoveryTest, AStartInFlightRefusesASecondOnItsThread)
{
    auto gate = std::make_shared<PendingValue<llm::StartRunResponse>>();
    // A QCoro task runs at once up to its first suspension, so this start is already waiting at
    // the gate when the second is submitted, without being driven.
    auto first = recovery.submit(start, lookup(), [gate]() -> QCoro::Task<llm::StartRunResponse> {
        co_return co_await PendingValue<llm::StartRunResponse>::Awaiter(gate);
    });
    EXPECT_THROW(submit(start, failingWith(grpc::StatusCode::UNAVAILABLE)), RunStartUnconfirmed);
    // Only failingWith counts attempts, so 0 means the refused start was never sent; the gated one
    // does not count.
    EXPECT_EQ(attempts, 0);

    // The gate has to open before the first task is driven, or that task could not finish. Even
    // this empty response, with success unset, frees the thread.
    gate->set(llm::StartRunResponse());
    driveTask(clock, std::move(first));
    EXPECT_FALSE(recovery.hasPending("thread-1"));
}

TEST_F(RunStartRecoveryTest, ResolutionSettlesOrKeepsTheRecord)
{
    // With no record for the thread the answer is false, and no resolver is needed.
    EXPECT_FALSE(driveTask(clock, recovery.resolve("thread-1", {})));

    found = {{}, {}, {}};
    EXPECT_THROW(submit(start, failingWith(grpc::StatusCode::UNAVAILABLE)), RunStartUnconfirmed);
    auto refusing = [](PendingRunStart) -> QCoro::Task<std::optional<llm::ResolveRunStartResponse>> {
        throw GrpcError(grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw"));
        co_return std::nullopt;
    };
    // The resolver's GrpcError surfaces as RunStartUnconfirmed and the record stays, so the
    // resolution can be tried again below.
    EXPECT_THROW(driveTask(clock, recovery.resolve("thread-1", refusing)), RunStartUnconfirmed);
    EXPECT_TRUE(recovery.hasPending("thread-1"));

    auto preventing = [](PendingRunStart) -> QCoro::Task<std::optional<llm::ResolveRunStartResponse>> {
        llm::ResolveRunStartResponse answer;
        answer.set_prevented(true);
        co_return answer;
    };
    // Prevented means there is no run to wait for, which settles the record just as a found run
    // would. This case comes last because it removes the record the refusing case needs.
    EXPECT_TRUE(driveTask(clock, recovery.resolve("thread-1", preventing)));
    EXPECT_FALSE(recovery.hasPending("thread-1"));
}

} // namespace
} // namespace tolvane
