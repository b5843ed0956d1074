// The Linux environment's own rules that hold before it reaches the desktop: which targets it
// opens, its budgets, stale actions and its capabilities.
#include <gtest/gtest.h>

#include "runtime/computer/driver/linux/linux_environment.h"

namespace computer::linux_desktop {
namespace {

using namespace std::chrono_literals;

// The id goes first into the target and the driver name second, the reverse of the parameters.
// Both strings are taken by value so that they can be moved in.
driver::OpenRequest openOf(std::string driverName, std::string target, driver::Isolation isolation)
{
    driver::OpenRequest request;
    request.target = {std::move(target), std::move(driverName), isolation};
    return request;
}

// Where a row breaks more than one rule, its expected error shows which check comes first. No row
// yields an environment.
TEST(LinuxFactoryTest, RefusesTargetsInTheDocumentedOrder)
{
    struct Case {
        driver::OpenRequest request;
        Error expected;
    };
    const auto shared = driver::Isolation::SharedDesktop;
    // The second row has neither the "application:" prefix nor the shared desktop, and
    // ErrUnsupported wins, so the form of the target is judged before the isolation. The
    // identities of 1 and 128 characters lie just outside the permitted 2 to 127. The last row
    // passes each of these checks and fails only because no such program runs.
    const Case cases[] = {
        {openOf("sim", "application:tolvane-absent-app", shared), driver::ErrUnsupported},
        {openOf("linux", "tolvane-absent-app", driver::Isolation::Desktop), driver::ErrUnsupported},
        {openOf("linux", "application:tolvane-absent-app", driver::Isolation::Desktop), driver::ErrIsolation},
        {openOf("linux", "application:a", shared), driver::ErrUnsupported},
        {openOf("linux", "application:" + std::string(128, 'a'), shared), driver::ErrUnsupported},
        {openOf("linux", "application:tolvane-absent-app", shared), driver::ErrTargetGone},
    };
    LinuxFactory factory;
    for (const Case& c : cases) {
        auto [environment, err] = factory.open(Context::background(), c.request);
        EXPECT_FALSE(environment);
        EXPECT_TRUE(err.is(c.expected)) << c.request.target.driver << " " << c.request.target.id << ": " << err.message();
    }
}

// With a live context this same request ends in ErrTargetGone, as the table above shows, so
// ErrCanceled proves that the ended context takes precedence.
TEST(LinuxFactoryTest, AnEndedContextWins)
{
    CancelableContext canceled;
    canceled.cancel();
    auto [environment, err] = LinuxFactory().open(canceled.ctx(),
        openOf("linux", "application:tolvane-absent-app", driver::Isolation::SharedDesktop));
    EXPECT_FALSE(environment);
    EXPECT_TRUE(err.is(ErrCanceled));
}

// An environment over a session that never reaches a desktop: only the checks in front of it run.
LinuxEnvironment detached(bool image, bool input)
{
    // Built in the return statement, the environment is constructed directly in the caller's
    // object and needs no copy or move. It takes ownership of the session.
    return LinuxEnvironment(std::make_unique<NativeSession>(), image, input);
}

TEST(LinuxEnvironmentTest, ObserveChecksItsBudgetsFirst)
{
    LinuxEnvironment environment = detached(true, true);
    // Both counts are refused although the session has no desktop to read, so the budget check
    // can't depend on one.
    for (int64_t elements : {0, 2001}) {
        auto [observation, err] = environment.observe(Context::background(), {false, elements, 1000});
        EXPECT_TRUE(err.is(ErrElementBudget)) << elements;
    }
    // Less than a millisecond is left. The answer must be the same whether the deadline passes
    // before the call or during it. The element count of 10 is acceptable, so it can't hide the
    // deadline error.
    CancelableContext nearlyOver = CancelableContext::withTimeout(Context::background(), 500us);
    auto [observation, err] = environment.observe(nearlyOver.ctx(), {false, 10, 1000});
    EXPECT_TRUE(err.is(ErrDeadlineExceeded)) << err.message();
    // Canceling only after the call keeps it from being the cause of the error checked above.
    nearlyOver.cancel();
}

TEST(LinuxEnvironmentTest, ObservingAnImageNeedsTheDisplay)
{
    // The request asks for an image with the same budgets used elsewhere, so the refusal comes
    // from the missing image capability.
    LinuxEnvironment environment = detached(false, false);
    auto [observation, err] = environment.observe(Context::background(), {true, 10, 1000});
    EXPECT_TRUE(err.is(driver::ErrPermission));
}

TEST(LinuxEnvironmentTest, ActionsWithoutACurrentObservationAreStale)
{
    LinuxEnvironment environment = detached(true, true);
    // Nothing has been observed yet, so no observation id can match.
    action::Action invoke{"a-1", "not-observed", 1, 1, action::Kind::Invoke, action::Element{"0", ""}};
    driver::ExecuteResult result = environment.execute(Context::background(), invoke);
    EXPECT_TRUE(result.err.is(driver::ErrStale));
    // A refused action still gets a full receipt, with its own id and ordered times. The two times
    // may be equal, hence LE.
    EXPECT_EQ(result.receipt.outcome, action::Outcome::NotExecuted);
    EXPECT_EQ(result.receipt.actionID, "a-1");
    EXPECT_LE(result.receipt.startedAt, result.receipt.finishedAt);
}

TEST(LinuxEnvironmentTest, AfterCloseEveryOperationReportsTheTargetGone)
{
    LinuxEnvironment environment = detached(true, true);
    EXPECT_FALSE(environment.close(Context::background()));
    auto [observation, err] = environment.observe(Context::background(), {false, 10, 1000});
    EXPECT_TRUE(err.is(driver::ErrTargetGone));
    // On an open environment this unknown observation would be stale. ErrTargetGone shows that the
    // closed state is checked before staleness.
    action::Action invoke{"a-1", "x", 1, 1, action::Kind::Invoke, action::Element{"0", ""}};
    EXPECT_TRUE(environment.execute(Context::background(), invoke).err.is(driver::ErrTargetGone));
    // Releasing input and closing again both succeed after a close, so cleanup code may call them
    // in any state.
    EXPECT_FALSE(environment.releaseInput(Context::background()));
    EXPECT_FALSE(environment.close(Context::background()));
}

TEST(LinuxEnvironmentTest, PointerKindsNeedBothImageAndInput)
{
    using action::Kind;
    // The vectors are compared in order, so the sequence of kinds matters as well as their
    // presence. Either capability alone adds nothing to these three.
    const std::vector<Kind> semantic{Kind::Invoke, Kind::SetValue, Kind::Focus};
    EXPECT_EQ(detached(true, false).capabilities().actions, semantic);
    EXPECT_EQ(detached(false, true).capabilities().actions, semantic);
    const driver::Capabilities full = detached(true, true).capabilities();
    EXPECT_EQ(full.actions, (std::vector<Kind>{Kind::Invoke, Kind::SetValue, Kind::Focus, Kind::Click, Kind::Move,
                                Kind::Scroll, Kind::Drag}));
    EXPECT_EQ(full.isolation, driver::Isolation::SharedDesktop);
    EXPECT_TRUE(full.semantic);
    // Only the prefix is fixed here; the rest of the seat name is left open.
    EXPECT_TRUE(full.seat.starts_with("linux-desktop:"));
}

} // namespace
} // namespace computer::linux_desktop
