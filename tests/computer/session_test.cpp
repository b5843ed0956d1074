/*
 * Drives the session views against a simulated desktop and checks who may act, on which
 * observation, how many times and for how long. A typical test enables a grant through the control
 * view, opens a session through the executor view, takes an observation and plans actions bound to
 * that observation's id and revisions. Outcomes are read from the returned error and receipt, and
 * from the desktop's own record of calls, executed actions and held buttons. Faults queued with
 * failNext shape one coming simulated call. The desktop and the views form a pair, so a test with
 * its own script must install it before it opens a session.
 */
#include <thread>

#include <gtest/gtest.h>

#include "runtime/computer/driver/sim/sim_environment.h"
#include "runtime/computer/session/session.h"

namespace computer::session {
namespace {

using namespace std::chrono_literals;
using action::Kind;
using sim::SimCall;
using sim::SimFault;

class ComputerSessionTest : public ::testing::Test {
protected:
    // Replaces the views together with the desktop, because the factory inside the views is bound
    // to one desktop. A session opened earlier belongs to the old pair and is unknown to the new
    // one.
    void useScript(sim::SimScript script)
    {
        desktop = std::make_shared<sim::SimDesktop>(std::move(script));
        views = create(std::make_shared<sim::SimFactory>(desktop), EventLoop::current().poster());
    }

    // Returns the enable error in the same Result as the open error, so a caller can check for a
    // refusal at either step with one expression.
    Result<Info> enableAndOpen(const Scope& s, Limits limits = {10, 60s})
    {
        if (Error err = views.control.enable(s, target, limits))
            return {{}, err};
        return views.executor.open(ctx(), s, target);
    }

    // Uses EXPECT rather than ASSERT because a gtest ASSERT returns void and cannot stand in a
    // function with a return value. After a failure the test goes on with whatever Info came back.
    Info open(Limits limits = {10, 60s})
    {
        auto opened = enableAndOpen(scope, limits);
        EXPECT_FALSE(opened.err) << opened.err.message();
        return opened.value;
    }

    action::Observation observe(const Info& info, bool image = true)
    {
        auto seen = views.executor.observe(ctx(), scope, info.id, {image, 100, 1'000'000});
        EXPECT_FALSE(seen.err) << seen.err.message();
        return seen.value;
    }

    // The ownership default of 1 is the revision a newly opened session reports. Once setOwner has
    // succeeded, a plan made with the default carries an outdated revision.
    static action::Action plan(const action::Observation& o, std::string id, Kind kind, action::Payload payload,
        uint64_t ownership = 1)
    {
        return {std::move(id), o.id, o.surfaceRevision, ownership, kind, std::move(payload)};
    }

    static action::Action invoke(const action::Observation& o, std::string id, std::string element = "1")
    {
        return plan(o, std::move(id), Kind::Invoke, action::Element{std::move(element), ""});
    }

    // The position is given as fractions of the surface, so 0.5 and 0.5 aim at its centre.
    static action::Action click(const action::Observation& o, std::string id)
    {
        action::Pointer p;
        p.at = {0.5, 0.5};
        p.button = action::Button::Left;
        return plan(o, std::move(id), Kind::Click, p);
    }

    driver::ExecuteResult execute(const Info& info, const action::Action& a)
    {
        return views.executor.execute(ctx(), scope, info.id, a);
    }

    Context ctx() { return request.ctx(); }

    // Runs posted clean-ups until `done` holds or five seconds pass.
    bool pumpUntil(const std::function<bool()>& done)
    {
        // The condition is asked before each 10 ms slice, so 500 slices make up the five seconds
        // and a condition that holds at once runs no slice.
        for (int i = 0; i < 500 && !done(); ++i) {
            CancelableContext slice = CancelableContext::withTimeout(Context::background(), 10ms);
            EventLoop::current().runUntil(slice.ctx());
        }
        // Asks once more, so that a clean-up run in the very last slice still counts.
        return done();
    }

    // Closes with the background context because the request's 20 seconds may be used up by now.
    // The buttons are counted after the close, so one still held has survived the session's
    // clean-up too.
    void TearDown() override
    {
        views.control.close(Context::background());
        EXPECT_EQ(desktop->heldButtons(), 0u) << "a mouse button stayed held";
    }

    // One deadline covers all calls made through ctx() in a test; it starts with the fixture, not
    // with each call.
    CancelableContext request = CancelableContext::withTimeout(Context::background(), 20s);
    std::shared_ptr<sim::SimDesktop> desktop = std::make_shared<sim::SimDesktop>();
    // Members are initialised in the order of declaration, so this must stay below desktop, which
    // it reads.
    Views views = create(std::make_shared<sim::SimFactory>(desktop), EventLoop::current().poster());
    Scope scope{"space-1", "thread-1"};
    driver::Target target{"application:notes", "sim", driver::Isolation::SharedDesktop};
};

TEST_F(ComputerSessionTest, ActionsNeedTheLatestObservationAndTheCurrentOwner)
{
    const Info info = open();
    EXPECT_EQ(info.owner, Owner::Agent);
    EXPECT_EQ(info.ownershipRevision, 1u);
    EXPECT_EQ(info.isolation, driver::Isolation::SharedDesktop);

    // No observation has been taken yet, so a made-up id is stale even with a plausible revision.
    EXPECT_TRUE(execute(info, invoke(action::Observation{"none", 1}, "a-0")).err.is(driver::ErrStale));
    const action::Observation first = observe(info);
    const action::Observation second = observe(info);
    EXPECT_NE(first.id, second.id);
    // The second observation replaced the first, although nothing on the desktop was changed in
    // between.
    EXPECT_TRUE(execute(info, invoke(first, "a-1")).err.is(driver::ErrStale));

    auto done = execute(info, invoke(second, "a-2"));
    ASSERT_FALSE(done.err) << done.err.message();
    EXPECT_EQ(done.receipt.outcome, action::Outcome::Executed);
    EXPECT_EQ(done.receipt.actionID, "a-2");
    // An executed action forgets the observation.
    EXPECT_TRUE(execute(info, invoke(second, "a-3")).err.is(driver::ErrStale));

    auto owned = views.control.setOwner(ctx(), scope, info.id, Owner::User);
    ASSERT_FALSE(owned.err);
    EXPECT_EQ(owned.value.ownershipRevision, 2u);
    const action::Observation third = observe(info);
    // The observation is current, so the refusal comes from ownership alone: the plan carries
    // revision 1 while the session is at 2 and belongs to the user.
    EXPECT_TRUE(execute(info, invoke(third, "a-4")).err.is(ErrOwnership));
    EXPECT_TRUE(views.control.setOwner(ctx(), scope, info.id, static_cast<Owner>(3)).err.is(ErrOwnership));
    // Only a-2 got through; the refused plans never reached the desktop.
    EXPECT_EQ(desktop->executed().size(), 1u);
}

TEST_F(ComputerSessionTest, AnUnconfirmedOutcomeHandsInputToNobody)
{
    const Info info = open();
    // The fault gives no error yet says the action was not executed. That contradiction is
    // reported as an unknown outcome. Faults are queued per kind of call, so the observe on the
    // next line does not use this one up.
    desktop->failNext(SimCall::Execute, SimFault{{}, action::Outcome::NotExecuted});
    auto result = execute(info, invoke(observe(info), "a-1"));
    EXPECT_EQ(result.receipt.outcome, action::Outcome::Unknown);
    EXPECT_EQ(result.err.message(), "驱动未确认动作执行结果");

    // A fresh observation does not help after an unknown outcome, since the agent has lost the
    // input. The empty action id shows that the refusal carries no receipt.
    auto next = execute(info, invoke(observe(info), "a-2"));
    EXPECT_TRUE(next.err.is(ErrOwnership));
    EXPECT_TRUE(next.receipt.actionID.empty());
}

TEST_F(ComputerSessionTest, AnExecutedActionWithAnErrorReportsBoth)
{
    const Info info = open();
    const action::Observation seen = observe(info);
    desktop->failNext(SimCall::Execute, SimFault{driver::ErrPermission, action::Outcome::Executed});
    auto result = execute(info, invoke(seen, "a-1"));
    EXPECT_TRUE(result.err.is(driver::ErrPermission));
    EXPECT_EQ(result.receipt.outcome, action::Outcome::Executed);
    // The action did take place, so its observation is spent despite the error; a new observation
    // is enough to go on.
    EXPECT_TRUE(execute(info, invoke(seen, "a-2")).err.is(driver::ErrStale));
    EXPECT_FALSE(execute(info, invoke(observe(info), "a-3")).err) << "the owner did not change";
}

TEST_F(ComputerSessionTest, ANotExecutedFailureKeepsTheObservation)
{
    const Info info = open();
    const action::Observation seen = observe(info);
    // Here the error comes with a definite statement that nothing was executed. The desktop is
    // therefore as it was observed, and a-2 can use the same observation.
    desktop->failNext(SimCall::Execute, SimFault{driver::ErrTargetGone, action::Outcome::NotExecuted});
    auto failed = execute(info, invoke(seen, "a-1"));
    EXPECT_TRUE(failed.err.is(driver::ErrTargetGone));
    EXPECT_EQ(failed.receipt.outcome, action::Outcome::NotExecuted);
    EXPECT_FALSE(execute(info, invoke(seen, "a-2")).err);
}

TEST_F(ComputerSessionTest, BudgetCountsCallsAndReplaysReturnTheFirstReceipt)
{
    const Info info = open({1, 60s});
    const action::Observation seen = observe(info);
    const action::Action first = invoke(seen, "a-1");
    auto done = execute(info, first);
    ASSERT_FALSE(done.err);
    // Takes a new observation first, so that the spent budget is the only ground for refusal.
    EXPECT_TRUE(execute(info, invoke(observe(info), "a-2")).err.is(ErrBudget));

    // The same id with the same content gives back the stored receipt, even though the budget is
    // spent and the observation has been replaced. The equal start time shows that nothing ran a
    // second time.
    auto replay = execute(info, first);
    EXPECT_FALSE(replay.err);
    EXPECT_EQ(replay.receipt.startedAt, done.receipt.startedAt);
    // Reusing an id for different content is a conflict, whether the payload or only the
    // observation id differs.
    action::Action changed = first;
    std::get<action::Element>(changed.payload).id = "2";
    EXPECT_TRUE(execute(info, changed).err.is(ErrConflict));
    action::Action newerObservation = first;
    newerObservation.observationID = "other";
    EXPECT_TRUE(execute(info, newerObservation).err.is(ErrConflict));
    EXPECT_EQ(desktop->executed().size(), 1u);
}

TEST_F(ComputerSessionTest, RefusesBeforeTheEnvironmentIsTouched)
{
    sim::SimScript script = sim::SimDesktop::defaultScript();
    // Offers key chords, so that the refusal below must come from the shared desktop and not from
    // a missing capability.
    script.capabilities.actions.push_back(Kind::KeyChord);
    useScript(script);
    const Info info = open();
    const action::Observation seen = observe(info);
    // Takes one observation with an image and then one without. The click case thus shows that an
    // image from an earlier observation does not count for the current one.
    const action::Observation noImage = [&] {
        observe(info);
        return observe(info, false);
    }();
    // All plans but the last name the current observation, so each is refused for its own flaw and
    // not for its age.
    const struct {
        const char* name;
        action::Action action;
        Error expected;
    } cases[] = {
        {"key chord on a shared desktop", plan(noImage, "c", Kind::KeyChord, action::Keyboard{{"A"}, ""}),
            driver::ErrIsolation},
        {"kind not offered", plan(noImage, "s", Kind::Select, action::Element{"1", ""}), driver::ErrUnsupported},
        {"disabled element", invoke(noImage, "d", "3"), driver::ErrStale},
        {"missing element", invoke(noImage, "m", "9"), driver::ErrStale},
        {"element without the kind", plan(noImage, "v", Kind::SetValue, action::Element{"1", "x"}), driver::ErrStale},
        {"click without an image", click(noImage, "k"), driver::ErrUnsupported},
        {"older observation", invoke(seen, "o"), driver::ErrStale},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(execute(info, c.action).err.is(c.expected)) << c.name;
    EXPECT_TRUE(desktop->executed().empty());
    // None of them counted: a full budget's worth of actions still fits.
    EXPECT_FALSE(execute(info, invoke(noImage, "ok")).err);
}

TEST_F(ComputerSessionTest, GrantsAreCheckedAndUniquePerScope)
{
    // Each refused grant must leave nothing behind, which the open further down proves by
    // reporting that the scope is disabled. The call limits 0 and 1001 and the duration of 3601 s
    // fall outside what a grant may allow.
    EXPECT_TRUE(views.control.enable({" ", "t"}, target, {1, 1s}).is(ErrScope));
    EXPECT_TRUE(views.control.enable(scope, target, {0, 1s}).is(ErrBudget));
    EXPECT_TRUE(views.control.enable(scope, target, {1001, 1s}).is(ErrBudget));
    EXPECT_TRUE(views.control.enable(scope, target, {1, 3601s}).is(ErrBudget));
    EXPECT_TRUE(views.control.enable(scope, {"x", "sim", driver::Isolation::None}, {1, 1s}).is(driver::ErrUnsupported));
    EXPECT_TRUE(views.executor.open(ctx(), scope, target).err.is(ErrDisabled));
    ASSERT_FALSE(views.control.enable(scope, target, {1, 60s}));
    // A scope holds one grant at a time; asking again is refused even with identical terms.
    EXPECT_TRUE(views.control.enable(scope, target, {1, 60s}).is(ErrBusy));
    // The grant covers its own target only, so opening another application under the same scope is
    // a scope error.
    EXPECT_TRUE(views.executor.open(ctx(), scope, {"application:other", "sim", driver::Isolation::SharedDesktop})
                    .err.is(ErrScope));
}

TEST_F(ComputerSessionTest, AnOpenThatFailsReleasesTheEnvironment)
{
    // The first pair offers another isolation than the target asks for; the second offers the
    // right one but names no seat.
    for (auto [isolation, seat] : {std::pair{driver::Isolation::Desktop, std::string("seat")},
             std::pair{driver::Isolation::SharedDesktop, std::string()}}) {
        sim::SimScript script = sim::SimDesktop::defaultScript();
        script.capabilities.isolation = isolation;
        script.capabilities.seat = seat;
        useScript(script);
        // The grant itself succeeds and the mismatch shows on opening. By then the environment
        // exists, so its input must be released and it must be closed, once each. Every round has
        // a new desktop, so the counts start from zero.
        EXPECT_TRUE(enableAndOpen(scope).err.is(driver::ErrIsolation));
        EXPECT_EQ(desktop->calls(SimCall::Close), 1);
        EXPECT_EQ(desktop->calls(SimCall::ReleaseInput), 1);
    }
}

TEST_F(ComputerSessionTest, OneSeatIsDrivenByOneSessionUntilItsCleanUpSucceeds)
{
    const Info info = open();
    const Scope other{"space-1", "thread-2"};
    EXPECT_TRUE(enableAndOpen(other).err.is(ErrBusy));
    // Takes back the grant that enableAndOpen left behind. Otherwise the later attempts would be
    // busy because of that grant and would say nothing about the seat.
    EXPECT_FALSE(views.control.disable(ctx(), other));

    // With a failed close, disable reports the error and the grant is gone, but the seat stays
    // taken because the environment may still be in use.
    desktop->failNext(SimCall::Close, SimFault{Error::make("close failed")});
    EXPECT_TRUE(views.control.disable(ctx(), scope));
    EXPECT_TRUE(views.executor.observe(ctx(), scope, info.id, {false, 10, 10}).err.is(ErrDisabled));
    EXPECT_TRUE(enableAndOpen(other).err.is(ErrBusy));
    EXPECT_FALSE(views.control.disable(ctx(), other));

    EXPECT_FALSE(views.control.disable(ctx(), scope)); // the retry succeeds and frees the seat
    EXPECT_FALSE(enableAndOpen(other).err);
}

TEST_F(ComputerSessionTest, ObservationsAreCheckedBeforeTheyBecomeCurrent)
{
    const Info info = open();
    EXPECT_TRUE(views.executor.observe(ctx(), scope, info.id, {false, 10, 0}).err.is(ErrBudget));
    EXPECT_TRUE(views.executor.observe(ctx(), scope, info.id, {false, 2001, 10}).err.is(ErrBudget));
    const action::Observation good = observe(info);
    // Each entry spoils one property of an otherwise good observation. The resize to 101 elements
    // goes one past the 100 that the request allows.
    const struct {
        std::function<void(action::Observation&)> tamper;
        const char* message;
    } cases[] = {
        {[](action::Observation& o) { o.elements[1].id = o.elements[0].id; }, "驱动返回的元素身份无效或重复"},
        {[](action::Observation& o) { o.elements.resize(101, o.elements[0]); }, "驱动返回的观察身份或大小无效"},
        {[](action::Observation& o) { o.image->mime = "image/gif"; }, "驱动返回的图像无效或超过预算"},
        {[](action::Observation& o) { o.image.reset(); }, "驱动没有返回请求的图像"},
    };
    for (const auto& c : cases) {
        desktop->failNext(SimCall::Observe, SimFault{{}, {}, false, c.tamper});
        EXPECT_EQ(views.executor.observe(ctx(), scope, info.id, {true, 100, 1'000'000}).err.message(), c.message);
    }
    // The rejected observations did not become current, but they did not leave the earlier one
    // usable either.
    EXPECT_TRUE(execute(info, invoke(good, "a-1")).err.is(driver::ErrStale));
    EXPECT_TRUE(views.executor.observe(ctx(), scope, info.id, {true, 100, 10}).err);
}

TEST_F(ComputerSessionTest, ASlowActionEndsAtItsDeadlineWithoutHoldingTheButton)
{
    const Info info = open();
    const action::Observation seen = observe(info);
    // The last field makes the simulated action hang, so the 100 ms request below ends it, long
    // before the fixture's own deadline.
    desktop->failNext(SimCall::Execute, SimFault{{}, action::Outcome::Unknown, true});
    CancelableContext shortRequest = CancelableContext::withTimeout(Context::background(), 100ms);
    auto result = views.executor.execute(shortRequest.ctx(), scope, info.id, click(seen, "a-1"));
    EXPECT_TRUE(result.err.is(ErrDeadlineExceeded)) << result.err.message();
    EXPECT_EQ(result.receipt.outcome, action::Outcome::Unknown);
    EXPECT_EQ(desktop->heldButtons(), 0u);
    // Nobody knows whether the click took effect, so the agent loses the input just as with an
    // unconfirmed outcome.
    EXPECT_TRUE(execute(info, invoke(observe(info), "a-2")).err.is(ErrOwnership));
}

TEST_F(ComputerSessionTest, DisablingEndsARunningActionAndCleansUpAfterIt)
{
    const Info info = open();
    const action::Observation seen = observe(info);
    desktop->failNext(SimCall::Execute, SimFault{{}, action::Outcome::Unknown, true});
    driver::ExecuteResult result;
    std::thread agent([&] { result = execute(info, click(seen, "a-1")); });
    // A held button proves that the click is under way; disabling any earlier could meet a session
    // with no action to end.
    while (desktop->heldButtons() == 0)
        std::this_thread::yield();
    const auto started = Clock::now();
    EXPECT_FALSE(views.control.disable(ctx(), scope));
    agent.join();
    // The request itself has 20 seconds, so ending in under five shows that disable stopped the
    // action. The result is read only after the join, because the other thread writes it.
    EXPECT_LT(Clock::now() - started, 5s);
    EXPECT_TRUE(result.err.is(ErrCanceled)) << result.err.message();
    EXPECT_EQ(result.receipt.outcome, action::Outcome::Unknown);
    EXPECT_EQ(desktop->calls(SimCall::Close), 1);
    EXPECT_EQ(desktop->heldButtons(), 0u);
}

TEST_F(ComputerSessionTest, OfTwoRacingOwnerChangesTheLaterWins)
{
    const Info info = open();
    // A slow observation holds the session while both changes take their revision.
    desktop->failNext(SimCall::Observe, SimFault{{}, {}, true});
    CancelableContext busy = CancelableContext::withTimeout(Context::background(), 300ms);
    std::thread observer([&] { views.executor.observe(busy.ctx(), scope, info.id, {false, 10, 10}); });
    while (desktop->calls(SimCall::Observe) == 0)
        std::this_thread::yield();
    Result<Info> first;
    Result<Info> second;
    std::thread earlier([&] { first = views.control.setOwner(ctx(), scope, info.id, Owner::User); });
    // Gives the first change time to take revision 2 before the second takes 3. The pause must
    // stay well below the 300 ms for which the observation holds the session.
    std::this_thread::sleep_for(50ms);
    std::thread later([&] { second = views.control.setOwner(ctx(), scope, info.id, Owner::Agent); });
    for (std::thread* t : {&observer, &earlier, &later})
        t->join();
    // When the session comes free, the earlier change finds a newer revision and gives up. The
    // later one ends at 3, which is the initial 1 raised by two changes.
    EXPECT_TRUE(first.err.is(ErrOwnership)) << first.err.message();
    ASSERT_FALSE(second.err) << second.err.message();
    EXPECT_EQ(second.value.owner, Owner::Agent);
    EXPECT_EQ(second.value.ownershipRevision, 3u);
}

TEST_F(ComputerSessionTest, TheEndOfAGrantClosesItsSession)
{
    const Info info = open({10, 500ms});
    observe(info);
    // The clean-up at the end of a grant is posted to this thread's event loop, so it needs the
    // loop to run; merely waiting would not bring it about.
    ASSERT_TRUE(pumpUntil([&] { return desktop->calls(SimCall::Close) == 1; }));
    EXPECT_TRUE(views.executor.observe(ctx(), scope, info.id, {false, 10, 10}).err.is(ErrClosed));
    // The scope can be enabled and opened again, so neither the old grant nor the old session
    // still holds the seat.
    EXPECT_FALSE(enableAndOpen(scope).err);
}

TEST_F(ComputerSessionTest, ReleaseForgetsTheObservationAndClosedCoresRefuse)
{
    const Info info = open();
    const action::Observation seen = observe(info);
    EXPECT_FALSE(views.executor.releaseInput(ctx(), scope, info.id));
    EXPECT_TRUE(execute(info, invoke(seen, "a-1")).err.is(driver::ErrStale));
    // A valid session id is of no use under another scope, even one with the same thread name.
    EXPECT_TRUE(views.executor.observe(ctx(), {"space-2", "thread-1"}, info.id, {false, 1, 1}).err.is(ErrScope));

    EXPECT_FALSE(views.control.close(ctx()));
    EXPECT_EQ(desktop->calls(SimCall::Close), 1);
    EXPECT_TRUE(views.control.enable(scope, target, {1, 1s}).is(ErrClosed));
}

} // namespace
} // namespace computer::session
