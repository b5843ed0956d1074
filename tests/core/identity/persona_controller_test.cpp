/*
 * Drives the persona controller against a scripted gateway, where each call stays open until the
 * test answers it with succeed or fail. The fixture signs in first, and the first read of the
 * controller then sends a load; its success opens a watch whose handlers the tests call by hand.
 * This lets a test fix the exact order of load, watch, save and sign-out events and compare the
 * state after each. A save that reached the gateway must be answered before its task is awaited,
 * since nothing else finishes it.
 */
#include "core/identity/persona_provider.h"

#include "core/identity/identity_failure.h"
#include "core/identity/profile_space_provider.h"
#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/scripted_identity_gateway.h"
#include "tests/core/identity/identity_fixture.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using Reason = IdentityFailureReason;

using test::kScope;
using test::reasonOf;

// The revision also sets the update time, so persona(7) built twice compares equal while
// persona(8) differs in both. The digest stays the same unless given, which lets a test change it
// alone under one revision.
PersonaSnapshot persona(qint64 revision, const char* name = "Tolvane", char digest = '\x01')
{
    return {kScope, {QString(), QString::fromUtf8(name), PersonaPreset::professional, QString()}, revision,
        QByteArray(32, digest), QDateTime::fromSecsSinceEpoch(1'800'000'000 + revision, Qt::UTC)};
}

class Persona : public ::testing::Test {
protected:
    // The sign-in comes before any test body because the controller lives only as long as the
    // scope derived from this status.
    Persona() { signIn(kScope); }
    // Runs before the members are destroyed, while the gateway and the container still exist.
    void TearDown() override { gateway->failUnanswered(); }

    void signIn(const ProfileIdentityScope& scope)
    {
        container.read(authStatusProvider)
            .set(AuthStatus{.isLoggedIn = true, .activeProfileId = scope.profileId,
                .profileRuntimeState = ProfileRuntimeState::ready,
                .profileGeneration = static_cast<quint64>(scope.profileGeneration)});
    }
    PersonaController& holder() { return container.read(personaProvider(kScope)); }
    PersonaController& loaded(const PersonaSnapshot& snapshot)
    {
        // The order matters: the first read creates the controller and sends the load that back()
        // then answers.
        PersonaController& controller = holder();
        gateway->personaGets.back().succeed(snapshot);
        return controller;
    }
    // Handlers of the newest watch. After a reload has been answered this means the second watch,
    // no longer the first.
    PersonaWatchHandlers& server() { return gateway->watches.back().handlers; }

    std::shared_ptr<test::ScriptedIdentityGateway> gateway = std::make_shared<test::ScriptedIdentityGateway>();
    // Declared after the gateway because its initialiser uses it; members are built in this order
    // and destroyed in reverse.
    ProviderContainer container{{profileIdentityGatewayProvider.overrideWithValue(gateway)}};
};

TEST_F(Persona, ALoadOpensTheWatchAfterTheLoadedRevision)
{
    PersonaController& controller = holder();
    EXPECT_EQ(controller.state(), PersonaState{});
    // No watch may open while the load is pending, since the watch needs the loaded revision as
    // its starting point.
    EXPECT_TRUE(gateway->watches.empty());
    gateway->personaGets[0].succeed(persona(7));
    // Checked straight after the answer, without pumping an event loop: succeed() runs the
    // controller on to its new state before it returns.
    EXPECT_EQ(controller.state(), (PersonaState{PersonaPhase::ready, persona(7), nullptr}));
    ASSERT_EQ(gateway->watches.size(), 1u);
    EXPECT_EQ(gateway->watches[0].scope, kScope);
    EXPECT_EQ(gateway->watches[0].afterRevision, 7);
}

TEST_F(Persona, WatchedSnapshotsAreTakenOnlyWhenNewer)
{
    PersonaController& controller = loaded(persona(7));
    // The steps run in turn on one controller, so their order counts. Revision 7 is held through
    // the first three, and the failure left by the third is what revision 8 has to clear.
    const struct {
        const char* name;
        PersonaSnapshot incoming;
        PersonaPhase phase;
        qint64 heldRevision;
        std::optional<Reason> error;
    } steps[] = {
        {"older revision ignored", persona(5, "Old"), PersonaPhase::ready, 7, std::nullopt},
        {"same revision, same content ignored", persona(7), PersonaPhase::ready, 7, std::nullopt},
        {"same revision, other digest", persona(7, "Tolvane", '\x02'), PersonaPhase::failed, 7,
            Reason::protocolViolation},
        {"newer revision ends the failure", persona(8, "Other device"), PersonaPhase::ready, 8, std::nullopt},
    };
    for (const auto& step : steps) {
        server().onSnapshot(step.incoming);
        EXPECT_EQ(controller.state().phase, step.phase) << step.name;
        // An assertion, not an expectation, because the next line dereferences the optional.
        ASSERT_TRUE(controller.state().snapshot) << step.name;
        EXPECT_EQ(controller.state().snapshot->revision, step.heldRevision) << step.name;
        EXPECT_EQ(reasonOf(controller.state().error), step.error) << step.name;
    }
    EXPECT_EQ(controller.state().snapshot->draft.assistantName, QStringLiteral("Other device"));
}

TEST_F(Persona, AWatchFailureKeepsTheSnapshotAndAnEndChangesNothing)
{
    PersonaController& controller = loaded(persona(7));
    server().onEnd();
    EXPECT_EQ(controller.state(), (PersonaState{PersonaPhase::ready, persona(7), nullptr}));
    // Still one watch: a stream that ends normally is not reopened by the controller.
    EXPECT_EQ(gateway->watches.size(), 1u);

    controller.reload();
    // This answer opens a second watch, so the failure below goes to that one and not to the ended
    // one.
    gateway->personaGets[1].succeed(persona(7));
    const auto failure = std::make_exception_ptr(IdentityFailure(Reason::profileGenerationMismatch));
    server().onFailure(failure);
    // Exception pointers compare equal only when they refer to the same exception object, so the
    // state must hold the very failure the watch delivered.
    EXPECT_EQ(controller.state(), (PersonaState{PersonaPhase::failed, persona(7), failure}));
}

TEST_F(Persona, AReloadCancelsTheOldWatchSoItsEventsAreDropped)
{
    PersonaController& controller = loaded(persona(7));
    // Copied before the reload, so the old watch can still be made to speak after its
    // cancellation.
    PersonaWatchHandlers old = server();
    controller.reload();
    EXPECT_TRUE(*gateway->watches[0].cancelled);
    EXPECT_EQ(controller.state(), PersonaState{});
    // Revision 9 is newer than everything loaded here, so only the cancellation can be the reason
    // that it is dropped.
    old.onSnapshot(persona(9));
    EXPECT_EQ(controller.state(), PersonaState{});
    gateway->personaGets[1].succeed(persona(8));
    // Revision 8 is accepted although 9 was seen before, which shows that the dropped snapshot
    // left no trace.
    EXPECT_EQ(controller.state().snapshot, persona(8));
}

TEST_F(Persona, ASaveSendsTheHeldRevisionAndTakesTheAnswer)
{
    PersonaController& controller = loaded(persona(7));
    const PersonaDraft draft{QStringLiteral("Ada"), QStringLiteral("Nova"), PersonaPreset::warm, QString()};
    // The save runs as far as its gateway call before it returns, so the saving phase and the
    // recorded request can be checked before the task is awaited.
    auto saving = controller.save(draft);
    EXPECT_EQ(controller.state(), (PersonaState{PersonaPhase::saving, persona(7), nullptr}));
    ASSERT_EQ(gateway->personaUpdates.size(), 1u);
    EXPECT_EQ(gateway->personaUpdates[0].draft, draft);
    EXPECT_EQ(gateway->personaUpdates[0].expectedRevision, 7);
    // 36 characters is the length of a UUID in text with its four hyphens and without braces.
    EXPECT_EQ(gateway->personaUpdates[0].requestId.size(), 36);
    gateway->personaUpdates[0].succeed(persona(8, "Nova"));
    EXPECT_TRUE(testing::waitForTask(std::move(saving)));
    EXPECT_EQ(controller.state(), (PersonaState{PersonaPhase::ready, persona(8, "Nova"), nullptr}));
}

TEST_F(Persona, ARejectedSaveSetsThePhaseByReason)
{
    const struct {
        Reason reason;
        PersonaPhase phase;
        bool keepsSnapshot;
    } cases[] = {
        {Reason::revisionConflict, PersonaPhase::conflict, true},
        {Reason::internal, PersonaPhase::failed, true},
        {Reason::spaceUnavailable, PersonaPhase::failed, true},
        // The profile moved on: the form has nothing left to edit against.
        {Reason::profileGenerationMismatch, PersonaPhase::failed, false},
    };
    // The cases share one controller. Each reload starts again from revision 7, without the phase,
    // error or missing snapshot left by the case before.
    for (const auto& c : cases) {
        PersonaController& controller = holder();
        controller.reload();
        gateway->personaGets.back().succeed(persona(7));
        auto saving = controller.save(persona(7).draft);
        const auto failure = std::make_exception_ptr(IdentityFailure(c.reason));
        gateway->personaUpdates.back().fail(failure);
        // A rejected save ends with false and does not throw; the reason is found only in the
        // state's error.
        EXPECT_FALSE(testing::waitForTask(std::move(saving)));
        EXPECT_EQ(controller.state().phase, c.phase) << identityFailureReasonName(c.reason).toStdString();
        EXPECT_EQ(controller.state().snapshot.has_value(), c.keepsSnapshot);
        EXPECT_EQ(controller.state().error, failure);
    }
}

TEST_F(Persona, AConflictTurnsReadyWhenTheOtherWritersRevisionArrives)
{
    PersonaController& controller = loaded(persona(7));
    auto saving = controller.save(persona(7, "Mine").draft);
    gateway->personaUpdates[0].fail(std::make_exception_ptr(IdentityFailure(Reason::revisionConflict)));
    EXPECT_FALSE(testing::waitForTask(std::move(saving)));
    EXPECT_EQ(controller.state().phase, PersonaPhase::conflict);
    // The watch outlives the failed save. Revision 9 is above the held 7, so it replaces the
    // snapshot and clears both the conflict and its error.
    server().onSnapshot(persona(9, "Theirs"));
    EXPECT_EQ(controller.state(), (PersonaState{PersonaPhase::ready, persona(9, "Theirs"), nullptr}));
}

TEST_F(Persona, ASaveThatCannotSucceedCostsNoCall)
{
    PersonaController& controller = holder();
    // Still loading: nothing to base the edit on.
    EXPECT_FALSE(testing::waitForTask(controller.save(persona(7).draft)));
    gateway->personaGets[0].succeed(persona(7));
    // An empty name fails the draft's validation, although a revision to build on is now held.
    EXPECT_FALSE(testing::waitForTask(controller.save(persona(7, "").draft)));
    // Drafts are checked as given: an untrimmed name is the caller's fault.
    EXPECT_FALSE(testing::waitForTask(controller.save(persona(7, " Nova").draft)));
    EXPECT_TRUE(gateway->personaUpdates.empty());
    // A refused draft leaves the phase at ready; it is not recorded as a failure.
    EXPECT_EQ(controller.state().phase, PersonaPhase::ready);
}

TEST_F(Persona, ASignOutDisposesTheHolderWithItsWatchAndDropsALateAnswer)
{
    PersonaController& controller = loaded(persona(7));
    // The save is left open on purpose, so that the sign-out happens between the request and its
    // answer.
    auto saving = controller.save(persona(7, "Nova").draft);
    container.read(authStatusProvider).set(AuthStatus{});
    EXPECT_FALSE(container.read(profileIdentityScopeProvider));
    EXPECT_TRUE(*gateway->watches[0].cancelled);
    // The gateway reports success, yet the task yields false because the holder that asked is
    // already disposed.
    gateway->personaUpdates[0].succeed(persona(8, "Nova"));
    EXPECT_FALSE(testing::waitForTask(std::move(saving)));
}

} // namespace
} // namespace tolvane
