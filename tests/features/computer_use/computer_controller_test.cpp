// ComputerController against the scripted computer-control service: the phases of each operation,
// the requests they send, the payload rule, and stop and dispose around an open still in flight.

#include "tests/features/computer_use/computer_use_fixture.h"

#include "features/computer_use/data/computer_failure.h"
#include "features/computer_use/state/computer_run_selection.h"

#include "testing/fake_node_agent/reply_gate.h"

#include <QUuid>

namespace tolvane::test {
namespace {

// Follows one whole life of a session: list, enable, observe, read the session, stop. The request
// checks show that the token and the request id travel from call to call.
TEST_F(ComputerUseTest, OpensObservesAndStopsWithTheTokenAndEnableIdCarried)
{
    std::vector<ComputerPhase> phases;
    // Registered before openSession(), because the load it runs already publishes the loading and
    // ready states.
    auto watch = container.listen(computerProvider(kScope), nullptr,
        [&] { phases.push_back(controller().state().phase); });
    openSession(cu::OWNER_AGENT);

    // This reference serves the checks made before stop(); later checks fetch the state anew.
    const ComputerState& opened = controller().state();
    EXPECT_EQ(opened.phase, ComputerPhase::agent);
    ASSERT_TRUE(opened.observation);
    EXPECT_EQ(opened.observation->observation_id(), "o-1");
    ASSERT_EQ(opened.targets.size(), 1u);
    // The callback runs for each published state, not for each change of phase. Opening stands
    // twice because a state was published without the phase moving, so this list pins the number
    // of notifications as well as their order.
    EXPECT_EQ(phases, (std::vector{ComputerPhase::loading, ComputerPhase::ready, ComputerPhase::opening,
                          ComputerPhase::opening, ComputerPhase::working, ComputerPhase::agent}));

    // The listing goes out before a token is known, so its token is empty. The enable and observe
    // requests after it must carry token-1.
    EXPECT_EQ(computer.listTargets.requests().at(0).thread_id(), "thread-1");
    EXPECT_TRUE(computer.listTargets.requests().at(0).control_token().empty());
    // Copied out because its request id is compared with the Disable requests after the stop.
    const cu::EnableRequest enable = computer.enableAndOpen.requests().at(0);
    EXPECT_EQ(enable.thread_id(), "thread-1");
    EXPECT_EQ(enable.target_id(), "t-1");
    EXPECT_EQ(enable.max_actions(), 200u);
    EXPECT_EQ(enable.duration_seconds(), 1800u);
    EXPECT_EQ(enable.control_token(), "token-1");
    // fromString() gives a null id for malformed text, and a null id has no known version, so this
    // fails both for text that is no UUID and for one that was not made at random.
    EXPECT_EQ(QUuid::fromString(QString::fromStdString(enable.request_id())).version(), QUuid::Random);
    const cu::ObserveRequest observe = computer.observe.requests().at(0);
    EXPECT_EQ(observe.session().session_id(), "s-1");
    EXPECT_EQ(observe.session().control_token(), "token-1");
    EXPECT_TRUE(observe.image());
    EXPECT_EQ(observe.max_elements(), 300u);
    // 8388608 is 8 * 1024 * 1024, that is 8 MiB.
    EXPECT_EQ(observe.max_image_bytes(), 8388608u);
    EXPECT_EQ(computer.getSession.requests().at(0).session_id(), "s-1");

    // A fallback instead of one queued reply, since a single stop() sends Disable twice.
    computer.disable.setFallback(UnaryReply<cu::DisabledResponse>::success({}));
    run(controller().stop());
    EXPECT_EQ(controller().state().phase, ComputerPhase::ready);
    EXPECT_FALSE(controller().state().session);
    EXPECT_EQ(controller().state().targets.size(), 1u);
    // Both Disables name the request id of the enable and not a session id. That id is known from
    // the moment the open is sent, so a stop can use it even while no session has come back, as in
    // the test of a stop during an open.
    const auto disables = computer.disable.requests();
    ASSERT_EQ(disables.size(), 2u);
    for (const auto& request : disables) {
        EXPECT_EQ(request.enable_request_id(), enable.request_id());
        EXPECT_EQ(request.control_token(), "token-1");
        EXPECT_EQ(request.thread_id(), "thread-1");
    }
}

// The call succeeds each time but lacks something the controller cannot go on without. The phase
// left behind depends on how far things had got: a failed load falls back to off, while a failure
// after the enable was sent ends uncertain.
TEST_F(ComputerUseTest, RepliesWithoutTheirPayloadAreInternalFailures)
{
    // Listed with success but no control token: back to off.
    computer.listTargets.pushSuccess(targetsReply({target("t-1", cu::ISOLATION_BROWSER)}, ""));
    expectFailure(controller().load(), cu::FAILURE_INTERNAL);
    EXPECT_EQ(controller().state().phase, ComputerPhase::off);
    EXPECT_TRUE(controller().state().targets.empty());

    // A session without its id, from the first GetSession of an open.
    computer.listTargets.pushSuccess(targetsReply({target("t-1", cu::ISOLATION_BROWSER)}));
    // The enable reply and the observation are complete, and the fault sits in the session read
    // that follows. By then there is a session to keep in the state and something to disable.
    computer.enableAndOpen.pushSuccess(sessionReply(session(cu::OWNER_AGENT)));
    computer.observe.pushSuccess(observationReply("o-1"));
    cu::Session nameless = session(cu::OWNER_AGENT);
    // The session message is still present in the reply, just with an empty id, so checking for
    // the message alone would let it pass.
    nameless.clear_session_id();
    computer.getSession.pushSuccess(sessionReply(nameless));
    // Needed before enable(), because the failing open sends a Disable of its own.
    computer.disable.setFallback(UnaryReply<cu::DisabledResponse>::success({}));
    run(controller().load());
    expectFailure(controller().enable(QStringLiteral("t-1")), cu::FAILURE_INTERNAL);
    EXPECT_EQ(controller().state().phase, ComputerPhase::uncertain);
    EXPECT_TRUE(controller().state().session);
    // The failed open is disabled at once, best effort.
    EXPECT_EQ(computer.disable.requests().size(), 1u);

    // An observation without its id, on refresh.
    computer.observe.pushSuccess(cu::ObservationResponse());
    // refresh() works in the uncertain phase while a session is held. Without a session it returns
    // quietly, and no failure would be seen here.
    expectFailure(controller().refresh(), cu::FAILURE_INTERNAL);
    EXPECT_EQ(controller().state().phase, ComputerPhase::uncertain);
}

// A closed session is no failure of the call: refresh() returns normally and the closed flag in
// the session reply moves the phase. The session stays readable in the state, but the observation
// goes, even though o-2 had just arrived.
TEST_F(ComputerUseTest, AClosedSessionLeavesThePhaseUncertainWithTheSessionKept)
{
    openSession(cu::OWNER_USER);
    computer.observe.pushSuccess(observationReply("o-2"));
    // The last argument marks the session as closed.
    computer.getSession.pushSuccess(sessionReply(session(cu::OWNER_USER, cu::ISOLATION_SHARED_DESKTOP, true)));
    run(controller().refresh());
    EXPECT_EQ(controller().state().phase, ComputerPhase::uncertain);
    ASSERT_TRUE(controller().state().session);
    EXPECT_TRUE(controller().state().session->closed());
    EXPECT_FALSE(controller().state().observation);
}

// A successful change runs three calls, SetOwner, Observe and GetSession, and the phase then
// follows the owner. When SetOwner itself fails the phase is uncertain.
TEST_F(ComputerUseTest, OwnerChangesAreFollowedByAFreshObservation)
{
    openSession(cu::OWNER_AGENT);
    computer.setOwner.pushSuccess(sessionReply(session(cu::OWNER_USER)));
    computer.observe.pushSuccess(observationReply("o-2"));
    computer.getSession.pushSuccess(sessionReply(session(cu::OWNER_USER)));
    run(controller().setOwner(cu::OWNER_USER));
    EXPECT_EQ(controller().state().phase, ComputerPhase::user);
    // o-1 was taken under the former owner, so it must have been replaced by the time setOwner()
    // returns.
    EXPECT_EQ(controller().state().observation->observation_id(), "o-2");
    EXPECT_EQ(computer.setOwner.requests().at(0).owner(), cu::OWNER_USER);
    EXPECT_EQ(computer.setOwner.requests().at(0).session().control_token(), "token-1");

    // A broken call leaves open whether the service applied the change. The state therefore keeps
    // the last confirmed owner, the user, and does not show the requested pause.
    computer.setOwner.pushFailure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "gone"));
    EXPECT_ANY_THROW(run(controller().setOwner(cu::OWNER_PAUSED)));
    EXPECT_EQ(controller().state().phase, ComputerPhase::uncertain);
    EXPECT_EQ(controller().state().session->owner(), cu::OWNER_USER);
}

// An action can go wrong on three levels: the reply names a failure, the receipt says the action
// did not surely happen, or there is no receipt. Only a receipt of executed leads to a refresh and
// back to the user phase.
TEST_F(ComputerUseTest, ActionRepliesDecideBetweenRefreshUncertaintyAndFailure)
{
    struct Case {
        const char* name;
        cu::ActionResponse reply;
        ComputerPhase phase;
        // Empty means that perform() must return normally. That also holds for the not executed
        // and unknown outcomes, which end uncertain without a failure being thrown.
        std::optional<cu::Failure> failure;
    };
    const std::vector<Case> cases = {
        {"executed", actionReply(cu::FAILURE_NONE, cu::OUTCOME_EXECUTED), ComputerPhase::user, std::nullopt},
        {"not executed", actionReply(cu::FAILURE_NONE, cu::OUTCOME_NOT_EXECUTED), ComputerPhase::uncertain,
            std::nullopt},
        {"unknown", actionReply(cu::FAILURE_NONE, cu::OUTCOME_UNKNOWN), ComputerPhase::uncertain, std::nullopt},
        {"stale", actionReply(cu::FAILURE_STALE, std::nullopt), ComputerPhase::uncertain, cu::FAILURE_STALE},
        // Success without a receipt tells nothing of what happened.
        {"no receipt", actionReply(cu::FAILURE_NONE, std::nullopt), ComputerPhase::uncertain, cu::FAILURE_INTERNAL},
    };
    // Each case leaves its session open, so the next invalidate() disposes a controller that still
    // sends Disables. The fallback answers them.
    computer.disable.setFallback(UnaryReply<cu::DisabledResponse>::success({}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the controller of the case before, so that every case starts from a new one
        // without a session.
        container.invalidate(computerProvider(kScope));
        openSession(cu::OWNER_USER);
        computer.executeUser.pushSuccess(c.reply);
        // Observe and GetSession replies are queued only for the case that refreshes. In the
        // others they would stay in the queue and be taken by the next case's openSession().
        if (c.phase == ComputerPhase::user) {
            computer.observe.pushSuccess(observationReply("o-after"));
            computer.getSession.pushSuccess(sessionReply(session(cu::OWNER_USER)));
        }
        // The click holds what a caller knows, a place and a button. The ids and revisions checked
        // below are not set here, so perform() has to fill them in from its state.
        cu::Action click;
        click.set_kind(cu::ACTION_KIND_CLICK);
        click.mutable_pointer()->mutable_at()->set_x(0.25);
        click.mutable_pointer()->set_button(cu::BUTTON_LEFT);
        if (c.failure)
            expectFailure(controller().perform(click), *c.failure);
        else
            run(controller().perform(click));
        EXPECT_EQ(controller().state().phase, c.phase);
        EXPECT_TRUE(controller().state().session);
        // Reads the id only if there is an observation. After anything but an executed action it
        // must be gone, since the screen may no longer match it.
        EXPECT_EQ(controller().state().observation ? controller().state().observation->observation_id() : "",
            c.phase == ComputerPhase::user ? "o-after" : "");
        // The request log grows over the cases, so the newest entry is the one of this case.
        const cu::Action sent = computer.executeUser.requests().back().action();
        // Still o-1 in the executed case, where the state already holds o-after: an action is tied
        // to the observation it was made on, not to the one that follows.
        EXPECT_EQ(sent.observation_id(), "o-1");
        EXPECT_EQ(sent.surface_revision(), 9u);
        EXPECT_EQ(sent.ownership_revision(), 4u);
        // A UUID written without braces has 32 digits and 4 hyphens, 36 characters. With braces it
        // would be 38.
        EXPECT_EQ(sent.action_id().size(), 36u);
        EXPECT_EQ(sent.pointer().at().x(), 0.25);
    }
}

// Each perform() here returns without a failure and without a request. A shared desktop takes no
// typing, keys or navigation, an isolated desktop takes typing but no navigation, and a session
// owned by the agent takes nothing from the user.
TEST_F(ComputerUseTest, ActionsTheSessionCannotTakeSendNothing)
{
    cu::Action typing;
    typing.set_kind(cu::ACTION_KIND_TYPE_TEXT);
    typing.mutable_keyboard()->set_text("hi");
    cu::Action chord;
    chord.set_kind(cu::ACTION_KIND_KEY_CHORD);
    chord.mutable_keyboard()->add_keys("ENTER");
    cu::Action navigate;
    navigate.set_kind(cu::ACTION_KIND_NAVIGATE);
    navigate.mutable_location()->set_url("https://example.org");

    openSession(cu::OWNER_USER, cu::ISOLATION_SHARED_DESKTOP);
    EXPECT_FALSE(controller().state().canType());
    run(controller().perform(typing));
    run(controller().perform(chord));
    run(controller().perform(navigate));
    container.invalidate(computerProvider(kScope));
    openSession(cu::OWNER_USER, cu::ISOLATION_DESKTOP);
    EXPECT_TRUE(controller().state().canType());
    EXPECT_FALSE(controller().state().canNavigate());
    run(controller().perform(navigate));
    container.invalidate(computerProvider(kScope));
    // A browser session would take typing from its user, so here it is the owner that blocks it.
    openSession(cu::OWNER_AGENT, cu::ISOLATION_BROWSER);
    run(controller().perform(typing));
    // The log belongs to the scripted service and outlives the controllers, so one check covers
    // all five calls above.
    EXPECT_TRUE(computer.executeUser.requests().empty());
    EXPECT_EQ(controller().state().phase, ComputerPhase::agent);
}

// Calls made in the wrong phase must return quietly, neither failing nor queueing up for later.
TEST_F(ComputerUseTest, OperationsOutsideTheirPhasesDoNothing)
{
    // The gate holds the listing reply back, which keeps the load in flight while other calls are
    // tried.
    auto gate = std::make_shared<ReplyGate>();
    computer.listTargets.push(UnaryReply<cu::TargetsResponse>::success(
        targetsReply({target("t-1", cu::ISOLATION_BROWSER)}), gate));
    // A QCoro task runs at once up to its first suspension, so the loading phase is visible before
    // anything is awaited.
    QCoro::Task<void> loading = controller().load();
    EXPECT_EQ(controller().state().phase, ComputerPhase::loading);
    // Both calls have to return while the gate is shut. Were they to wait for the running load,
    // run() could not finish, because the gate opens only after them.
    run(controller().load());
    run(controller().enable(QStringLiteral("t-1")));
    gate->open();
    run(std::move(loading));
    EXPECT_EQ(controller().state().phase, ComputerPhase::ready);
    EXPECT_EQ(computer.listTargets.requests().size(), 1u);

    // The phase is ready now, but the target is not in the list, and refresh() and setOwner() have
    // no session to work on.
    run(controller().enable(QStringLiteral("not-listed")));
    run(controller().refresh());
    run(controller().setOwner(cu::OWNER_USER));
    EXPECT_EQ(controller().state().phase, ComputerPhase::ready);
    EXPECT_TRUE(computer.enableAndOpen.requests().empty());

    // Nothing was enabled: stop sends nothing and returns to ready.
    std::vector<ComputerPhase> phases;
    // Listening starts after the load, so the list holds the phases of the stop alone.
    auto watch = container.listen(computerProvider(kScope), nullptr,
        [&] { phases.push_back(controller().state().phase); });
    run(controller().stop());
    EXPECT_EQ(phases, (std::vector{ComputerPhase::stopping, ComputerPhase::ready}));
    EXPECT_TRUE(computer.disable.requests().empty());
}

// The stop may not wait for the open before it acts, and the open may not bring a session back
// into a state that was stopped.
TEST_F(ComputerUseTest, StopDuringAnOpenDisablesTwiceAndDropsTheOpensResult)
{
    computer.listTargets.pushSuccess(targetsReply({target("t-1", cu::ISOLATION_BROWSER)}));
    auto gate = std::make_shared<ReplyGate>();
    computer.enableAndOpen.push(UnaryReply<cu::SessionResponse>::success(sessionReply(session(cu::OWNER_AGENT)), gate));
    computer.disable.setFallback(UnaryReply<cu::DisabledResponse>::success({}));
    run(controller().load());
    QCoro::Task<void> opening = controller().enable(QStringLiteral("t-1"));
    // One waiting reply shows that the enable request has reached the service. Stopping before
    // that would test a different order of events.
    ASSERT_TRUE(pumpUntil([&] { return gate->waiting() == 1; }));

    QCoro::Task<void> stopping = controller().stop();
    // The first Disable has to go out while the enable reply is still held, with the phase at
    // stopping.
    ASSERT_TRUE(pumpUntil([&] { return computer.disable.requests().size() == 1; }));
    EXPECT_EQ(controller().state().phase, ComputerPhase::stopping);
    gate->open();
    run(std::move(stopping));
    // The overtaken open must end without throwing, as run() passes exceptions on.
    run(std::move(opening));
    EXPECT_EQ(computer.disable.requests().size(), 2u);
    EXPECT_EQ(controller().state().phase, ComputerPhase::ready);
    EXPECT_FALSE(controller().state().session);
    // An open normally goes on to Observe after the enable reply. The dropped one must not.
    EXPECT_TRUE(computer.observe.requests().empty());
}

// The request counts add up over the three parts, as each controller talks to the same scripted
// service: 0, then 2, then 4.
TEST_F(ComputerUseTest, DisposingDisablesOnlyASessionRequestedAndNotStopped)
{
    computer.disable.setFallback(UnaryReply<cu::DisabledResponse>::success({}));
    // Never enabled.
    computer.listTargets.pushSuccess(targetsReply({target("t-1", cu::ISOLATION_BROWSER)}));
    run(controller().load());
    container.invalidate(computerProvider(kScope));
    // Gives a Disable sent in the background the chance to show up before the log is checked for
    // none.
    QCoreApplication::processEvents();
    EXPECT_TRUE(computer.disable.requests().empty());

    // Enabled and stopped: the stop's two Disables and no more.
    openSession(cu::OWNER_AGENT);
    run(controller().stop());
    container.invalidate(computerProvider(kScope));
    QCoreApplication::processEvents();
    EXPECT_EQ(computer.disable.requests().size(), 2u);

    // Enabled and left open: two Disables in the background.
    openSession(cu::OWNER_AGENT);
    container.invalidate(computerProvider(kScope));
    // Nobody can await a disposed controller, so the test pumps events until the two from the stop
    // and the two from the disposal make 4.
    EXPECT_TRUE(pumpUntil([&] { return computer.disable.requests().size() == 4; }));
}

// The first Disable succeeds and the second is refused, so it is the second that decides how the
// stop ends.
TEST_F(ComputerUseTest, SecondDisableFailureLeavesStopUncertain)
{
    openSession(cu::OWNER_AGENT);
    computer.disable.pushSuccess({});
    cu::DisabledResponse refused;
    // The call itself succeeds and the refusal lies in the reply, so a check of the gRPC status
    // alone would miss it.
    refused.set_failure(cu::FAILURE_PERMISSION);
    computer.disable.pushSuccess(refused);
    expectFailure(controller().stop(), cu::FAILURE_PERMISSION);
    EXPECT_EQ(controller().state().phase, ComputerPhase::uncertain);
    // Unlike a session found closed on refresh, this one is dropped although the phase is
    // uncertain.
    EXPECT_FALSE(controller().state().session);
}

// The grant needs three things at once: a phase of agent or working, a session owned by the agent,
// and that session not closed.
TEST(ComputerRunSelectionTest, GrantsTheComputerToolsOnlyToAnAgentOwningAnOpenSession)
{
    // Holds duplicates and a computer tool the user has no say over. The selection strips computer
    // tools, keeps the first of each other name in order, giving kb/a and web, and then adds
    // observe and act at the end if they are granted.
    const QStringList chosen{QStringLiteral("kb/a"), kComputerActTool, QStringLiteral("web"), kComputerActTool,
        QStringLiteral("kb/a")};
    const QStringList without{QStringLiteral("kb/a"), QStringLiteral("web")};
    const QStringList with{QStringLiteral("kb/a"), QStringLiteral("web"), kComputerObserveTool, kComputerActTool};
    struct Case {
        const char* name;
        ComputerPhase phase;
        std::optional<cu::Session> session;
        QStringList expected;
    };
    // The closed and uncertain cases each break just one condition, so neither the phase nor the
    // owner is enough by itself.
    const std::vector<Case> cases = {
        {"no session", ComputerPhase::ready, std::nullopt, without},
        {"agent", ComputerPhase::agent, session(cu::OWNER_AGENT), with},
        {"working for the agent", ComputerPhase::working, session(cu::OWNER_AGENT), with},
        {"user owns it", ComputerPhase::user, session(cu::OWNER_USER), without},
        {"paused", ComputerPhase::paused, session(cu::OWNER_PAUSED), without},
        {"closed", ComputerPhase::agent, session(cu::OWNER_AGENT, cu::ISOLATION_BROWSER, true), without},
        {"uncertain", ComputerPhase::uncertain, session(cu::OWNER_AGENT), without},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is filled by hand, without a controller, because the selection depends on
        // nothing but its two arguments.
        ComputerState state;
        state.phase = c.phase;
        state.session = c.session;
        EXPECT_EQ(selectComputerRunTools(state, chosen), c.expected);
    }
}

} // namespace
} // namespace tolvane::test
