#include <gtest/gtest.h>

#include "in_process_driver.h"
#include "runtime/computer/driver/host/serve.h"
#include "runtime/computer/driver/host/server.h"
#include "runtime/computer/driver/registry.h"
#include "runtime/computer/driver/sim/sim_environment.h"
#include "runtime/computer/session/types.h"

namespace computer::testing {
namespace {

using namespace std::chrono_literals;
using sim::SimCall;
using sim::SimFault;

std::shared_ptr<driver::Factory> simFactory(std::shared_ptr<sim::SimDesktop> desktop)
{
    auto registry = std::make_shared<driver::Registry>();
    registry->add(sim::SimDriverName, std::make_shared<sim::SimFactory>(std::move(desktop)));
    return registry;
}

TEST(ComputerBootstrapTest, ValidationRefusesIdentityThenAuthorization)
{
    EXPECT_TRUE(host::validateBootstrap(nullptr).is(host::ErrBootstrapMissing));
    const std::function<void(frames::Bootstrap&)> identity[] = {
        [](auto& b) { b.set_space_id("   "); },
        [](auto& b) { b.set_thread_id(std::string(129, 't')); },
        [](auto& b) { b.clear_driver(); },
        [](auto& b) { b.set_environment_id("\t"); },
    };
    for (const auto& change : identity) {
        frames::Bootstrap b = validBootstrap();
        change(b);
        EXPECT_TRUE(host::validateBootstrap(&b).is(host::ErrBootstrapIdentity)) << b.ShortDebugString();
    }
    const std::function<void(frames::Bootstrap&)> authorization[] = {
        [](auto& b) { b.set_version(2); },
        [](auto& b) { b.set_lease_revision(0); },
        [](auto& b) { b.set_token(std::string(16, 'k')); },
        [](auto& b) { b.set_token(std::string(33, 'k')); },
        [](auto& b) { b.set_max_actions(0); },
        [](auto& b) { b.set_max_actions(1001); },
        [](auto& b) { b.set_isolation(static_cast<wire::Isolation>(0)); },
        [](auto& b) { b.set_isolation(static_cast<wire::Isolation>(5)); },
        [](auto& b) { b.set_expires_at_unix_ms(nowMillis() + 61 * 60 * 1000); },
        [](auto& b) { b.set_expires_at_unix_ms(nowMillis() - 1); },
        [](auto& b) { b.set_expires_at_unix_ms(INT64_MAX); },
        [](auto& b) { b.set_expires_at_unix_ms(INT64_MIN); },
        [](auto& b) { b.GetReflection()->MutableUnknownFields(&b)->AddVarint(99, 1); },
    };
    for (const auto& change : authorization) {
        frames::Bootstrap b = validBootstrap();
        change(b);
        EXPECT_TRUE(host::validateBootstrap(&b).is(host::ErrBootstrapAuthorization)) << b.ShortDebugString();
    }
    frames::Bootstrap edge = validBootstrap();
    edge.set_max_actions(1000);
    edge.set_session_id(std::string(128, 's'));
    EXPECT_FALSE(host::validateBootstrap(&edge));
}

class ComputerServeTest : public ::testing::Test {
protected:
    void start(host::ServeOptions options = {})
    {
        driver = std::make_unique<InProcessDriver>(simFactory(desktop), options);
    }

    // Bootstrap and open; the response to the open.
    frames::Response openSession()
    {
        start();
        EXPECT_TRUE(agent().send(validBootstrap()));
        auto opened = agent().call(openRequest());
        EXPECT_TRUE(opened);
        return opened.value_or(frames::Response{});
    }

    wire::Observation observe(uint64_t id)
    {
        auto r = agent().call(observeRequest(id));
        EXPECT_TRUE(r && r->has_observation());
        return r ? r->observation() : wire::Observation{};
    }

    // The loop's last response and its result.
    void expectEnd(const frames::Request& request, frames::Failure failure, const Error& result)
    {
        auto response = agent().call(request);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->failure(), failure);
        EXPECT_EQ(response->request_id(), request.request_id());
        EXPECT_TRUE(agent().seesEnd());
        if (result)
            EXPECT_TRUE(driver->finish().is(result)) << driver->finish().message();
        else
            EXPECT_FALSE(driver->finish()) << driver->finish().message();
    }

    NodeAgentSide& agent() { return driver->agent(); }

    std::shared_ptr<sim::SimDesktop> desktop = std::make_shared<sim::SimDesktop>();
    std::unique_ptr<InProcessDriver> driver;
};

TEST_F(ComputerServeTest, FirstRequestMustProveTheToken)
{
    frames::Request wrongToken = openRequest();
    wrongToken.mutable_open()->set_token(std::string(32, 'x'));
    frames::Request shortToken = openRequest();
    shortToken.mutable_open()->set_token(std::string(31, 'k'));
    for (const frames::Request& first : {observeRequest(1), wrongToken, shortToken}) {
        start();
        ASSERT_TRUE(agent().send(validBootstrap()));
        expectEnd(first, frames::FAILURE_PERMISSION, host::ErrHandshake);
    }
    EXPECT_EQ(desktop->calls(SimCall::Open), 0);
}

TEST_F(ComputerServeTest, RequestsMustCarryTheBinding)
{
    const std::function<void(frames::Request&)> changes[] = {
        [](auto& r) { r.set_request_id(0); },
        [](auto& r) { r.set_version(2); },
        [](auto& r) { r.set_session_id("other"); },
        [](auto& r) { r.set_lease_revision(8); },
        [](auto& r) { r.set_deadline_unix_ms(nowMillis() + 31'000); },
        [](auto& r) { r.set_deadline_unix_ms(nowMillis() - 1); },
        [](auto& r) { r.set_deadline_unix_ms(INT64_MAX); },
        [](auto& r) { r.GetReflection()->MutableUnknownFields(&r)->AddVarint(99, 1); },
    };
    for (const auto& change : changes) {
        start();
        ASSERT_TRUE(agent().send(validBootstrap()));
        frames::Request r = openRequest();
        change(r);
        expectEnd(r, frames::FAILURE_PROTOCOL, host::ErrRequestBinding);
    }
}

TEST_F(ComputerServeTest, DeadlineAfterTheExpiryIsNotBound)
{
    start();
    frames::Bootstrap b = validBootstrap();
    b.set_expires_at_unix_ms(nowMillis() + 5'000);
    ASSERT_TRUE(agent().send(b));
    frames::Request r = openRequest();
    r.set_deadline_unix_ms(nowMillis() + 6'000);
    expectEnd(r, frames::FAILURE_PROTOCOL, host::ErrRequestBinding);
}

TEST_F(ComputerServeTest, ARepeatedRequestIsAnsweredFromTheLastResponse)
{
    ASSERT_EQ(openSession().failure(), frames::FAILURE_NONE);
    const wire::Observation seen = observe(2);
    const frames::Request act = actionRequest(3, invokeAction("a-1", seen, "1"));
    auto first = agent().call(act);
    auto again = agent().call(act);
    auto third = agent().call(act);
    ASSERT_TRUE(first && again && third);
    EXPECT_EQ(first->SerializeAsString(), again->SerializeAsString());
    EXPECT_EQ(first->SerializeAsString(), third->SerializeAsString());
    EXPECT_EQ(first->receipt().outcome(), wire::OUTCOME_EXECUTED);
    EXPECT_EQ(desktop->executed().size(), 1u);
    observe(4); // the loop goes on after answers given twice

    frames::Request changed = observeRequest(4);
    changed.mutable_observe()->set_max_elements(99);
    expectEnd(changed, frames::FAILURE_PROTOCOL, host::ErrRequestSequence);
}

// The last request is kept with its token wiped: a resent opening request must still carry the
// token itself, not the wiped bytes.
TEST_F(ComputerServeTest, AResentOpeningRequestMustProveTheTokenAgain)
{
    const frames::Request open = openRequest();
    start();
    ASSERT_TRUE(agent().send(validBootstrap()));
    auto first = agent().call(open);
    auto again = agent().call(open);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->SerializeAsString(), again->SerializeAsString());
    EXPECT_EQ(desktop->calls(SimCall::Open), 1);

    for (const std::string& token : {std::string(32, '\0'), std::string(32, 'x'), std::string()}) {
        start();
        ASSERT_TRUE(agent().send(validBootstrap()));
        ASSERT_TRUE(agent().call(open));
        frames::Request forged = open;
        forged.mutable_open()->set_token(token);
        expectEnd(forged, frames::FAILURE_PROTOCOL, host::ErrRequestSequence);
    }
}

TEST_F(ComputerServeTest, AGapInTheNumbersEndsTheLoop)
{
    ASSERT_EQ(openSession().failure(), frames::FAILURE_NONE);
    observe(2);
    expectEnd(observeRequest(4), frames::FAILURE_PROTOCOL, host::ErrRequestSequence);
    EXPECT_EQ(desktop->calls(SimCall::Close), 1) << "the session is released on the way out";
}

TEST_F(ComputerServeTest, FirstRequestNumberedTwoIsOutOfSequence)
{
    start();
    ASSERT_TRUE(agent().send(validBootstrap()));
    expectEnd(openRequest(2), frames::FAILURE_PROTOCOL, host::ErrRequestSequence);
}

TEST_F(ComputerServeTest, OpenAnswersCapabilitiesWithoutTheSnapshotKind)
{
    sim::SimScript script = sim::SimDesktop::defaultScript();
    script.capabilities.actions.push_back(action::Kind::Snapshot);
    desktop = std::make_shared<sim::SimDesktop>(script);
    const frames::Response opened = openSession();
    ASSERT_TRUE(opened.has_capabilities());
    const auto& caps = opened.capabilities();
    EXPECT_EQ(caps.isolation(), wire::ISOLATION_SHARED_DESKTOP);
    EXPECT_EQ(caps.actions_size(), 7);
    for (int kind : caps.actions())
        EXPECT_NE(kind, 12);
    EXPECT_TRUE(caps.semantic());
    EXPECT_TRUE(caps.image());
    EXPECT_EQ(caps.seat(), script.capabilities.seat);
    expectEnd(openRequest(2), frames::FAILURE_PROTOCOL, Error{});
}

TEST_F(ComputerServeTest, AFailedOpenEndsTheSessionInGoodOrder)
{
    desktop->failNext(SimCall::Open, SimFault{driver::ErrPermission});
    start();
    ASSERT_TRUE(agent().send(validBootstrap()));
    auto response = agent().call(openRequest());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->failure(), frames::FAILURE_PERMISSION);
    EXPECT_FALSE(response->has_capabilities());
    EXPECT_TRUE(agent().seesEnd());
    EXPECT_FALSE(driver->finish());
}

TEST_F(ComputerServeTest, ActionsCarryTheLeaseAndLoseOwnershipOnRelease)
{
    ASSERT_EQ(openSession().failure(), frames::FAILURE_NONE);
    wire::Observation seen = observe(2);

    // An unconfirmed action still delivers its receipt.
    desktop->failNext(SimCall::Execute, SimFault{{}, action::Outcome::NotExecuted});
    auto unknown = agent().call(actionRequest(3, clickAction("a-1", seen)));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->failure(), frames::FAILURE_UNAVAILABLE);
    EXPECT_EQ(unknown->receipt().outcome(), wire::OUTCOME_UNKNOWN);

    seen = observe(4);
    auto refused = agent().call(actionRequest(5, invokeAction("a-2", seen, "1")));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->failure(), frames::FAILURE_PERMISSION);
    EXPECT_FALSE(refused->has_receipt());

    frames::Request release = boundRequest(6);
    release.mutable_release();
    auto released = agent().call(release);
    ASSERT_TRUE(released);
    EXPECT_TRUE(released->has_released());

    wire::Action otherLease = invokeAction("a-3", seen, "1");
    otherLease.set_ownership_revision(TestLeaseRevision + 1);
    expectEnd(actionRequest(7, otherLease), frames::FAILURE_PROTOCOL, Error{});
    EXPECT_EQ(desktop->heldButtons(), 0u);
}

TEST_F(ComputerServeTest, FailuresAreClassifiedAndTheLoopGoesOn)
{
    ASSERT_EQ(openSession().failure(), frames::FAILURE_NONE);
    frames::Request badBudget = observeRequest(2);
    badBudget.mutable_observe()->set_max_elements(0);
    wire::Action snapshot = invokeAction("a-1", wire::Observation{}, "1");
    snapshot.set_kind(static_cast<wire::ActionKind>(12));
    frames::Request stale = actionRequest(4, invokeAction("a-2", wire::Observation{}, "1"));
    stale.mutable_action()->set_observation_id("old");
    stale.mutable_action()->set_surface_revision(1);
    const struct {
        frames::Request request;
        frames::Failure failure;
    } cases[] = {
        {badBudget, frames::FAILURE_UNAVAILABLE},
        {actionRequest(3, snapshot), frames::FAILURE_UNAVAILABLE},
        {stale, frames::FAILURE_STALE},
    };
    for (const auto& c : cases) {
        auto response = agent().call(c.request);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->failure(), c.failure) << c.request.request_id();
        EXPECT_EQ(response->payload_case(), frames::Response::PAYLOAD_NOT_SET);
    }
    observe(5);
}

TEST_F(ComputerServeTest, CloseEndsServingEvenWhenDisablingFails)
{
    ASSERT_EQ(openSession().failure(), frames::FAILURE_NONE);
    desktop->failNext(SimCall::Close, SimFault{Error::make("stuck")});
    frames::Request close = boundRequest(2);
    close.mutable_close();
    auto response = agent().call(close);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->failure(), frames::FAILURE_UNAVAILABLE);
    EXPECT_FALSE(response->has_closed());
    EXPECT_TRUE(agent().seesEnd());
    EXPECT_FALSE(driver->finish());
}

TEST_F(ComputerServeTest, NoBootstrapInTimeEndsWithTheTimeout)
{
    start({50ms, 3s});
    ASSERT_TRUE(agent().sendRaw(std::string("\0\0", 2))); // half a header, then silence
    EXPECT_TRUE(agent().seesEnd());
    EXPECT_TRUE(driver->finish().is(ErrDeadlineExceeded));
}

TEST_F(ComputerServeTest, TheExpiryEndsAWaitingLoopAndReleasesTheSession)
{
    start();
    frames::Bootstrap b = validBootstrap();
    b.set_expires_at_unix_ms(nowMillis() + 1500);
    ASSERT_TRUE(agent().send(b));
    frames::Request open = openRequest();
    open.set_deadline_unix_ms(nowMillis() + 1000);
    auto opened = agent().call(open);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->failure(), frames::FAILURE_NONE);
    EXPECT_TRUE(agent().seesEnd());
    EXPECT_TRUE(driver->finish());
    EXPECT_EQ(desktop->calls(SimCall::Close), 1);
}

TEST_F(ComputerServeTest, AnInterruptEndsTheLoopWithAnError)
{
    ASSERT_EQ(openSession().failure(), frames::FAILURE_NONE);
    driver->interrupt();
    EXPECT_TRUE(agent().seesEnd());
    EXPECT_TRUE(driver->finish().is(ErrCanceled));
    EXPECT_EQ(desktop->calls(SimCall::Close), 1);
}

TEST(ComputerClassifyTest, FollowsTheOrderOfTheTable)
{
    const struct {
        Error err;
        frames::Failure failure;
    } cases[] = {
        {{}, frames::FAILURE_NONE},
        {driver::ErrPermission, frames::FAILURE_PERMISSION},
        {session::ErrDisabled, frames::FAILURE_PERMISSION},
        {session::ErrOwnership, frames::FAILURE_PERMISSION},
        {driver::ErrStale, frames::FAILURE_STALE},
        {driver::ErrTargetGone, frames::FAILURE_STALE},
        {driver::ErrUnsupported, frames::FAILURE_UNSUPPORTED},
        {driver::ErrIsolation, frames::FAILURE_UNSUPPORTED},
        {session::ErrBudget, frames::FAILURE_UNAVAILABLE},
        {ErrDeadlineExceeded, frames::FAILURE_UNAVAILABLE},
        {Error::make(driver::ErrStale.message()), frames::FAILURE_UNAVAILABLE},
        {Error::join({driver::ErrStale, driver::ErrPermission}), frames::FAILURE_PERMISSION},
        {Error::wrap("释放原生指针失败：x", driver::ErrTargetGone), frames::FAILURE_STALE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::classify(c.err), c.failure) << c.err.message();
}

} // namespace
} // namespace computer::testing
