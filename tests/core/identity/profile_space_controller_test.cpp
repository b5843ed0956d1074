/*
 * Drives the active-space controller against a scripted gateway whose calls stay open until the
 * test answers them. Creating the controller sends a load; setSpace() then sends the held revision
 * and returns a task that yields the new snapshot or throws. Results of superseded loads and of
 * disposed holders must not reach the state. The tests answer calls by index, which lets them
 * overlap loads, switches and sign-outs in a chosen order.
 */
#include "core/identity/profile_space_provider.h"

#include "core/router/route_sources.h"
#include "core/state/provider_container.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_identity/scripted_identity_gateway.h"
#include "tests/core/identity/identity_fixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using Reason = IdentityFailureReason;

using test::kScope;
using test::reasonOf;

ActiveSpaceSnapshot space(const char* id, qint64 revision)
{
    return {kScope, QString::fromLatin1(id), revision};
}

// Turns a thrown failure into a value; nullptr means the task succeeded, and its result is
// dropped. The task is awaited here, so its gateway call must be answered already or never be
// made.
template <typename T>
std::exception_ptr failureOf(QCoro::Task<T> task)
{
    try {
        testing::waitForTask(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

class ProfileSpace : public ::testing::Test {
protected:
    ProfileSpace() { signIn(kScope); }

    void signIn(const ProfileIdentityScope& scope)
    {
        container.read(authStatusProvider)
            .set(AuthStatus{.isLoggedIn = true, .activeProfileId = scope.profileId,
                .profileRuntimeState = ProfileRuntimeState::ready,
                .profileGeneration = static_cast<quint64>(scope.profileGeneration)});
    }
    // The first read for a scope creates the controller, which sends its load at once.
    ProfileSpaceController& holder() { return container.read(profileSpaceProvider(kScope)); }
    // A holder with `snapshot` loaded.
    ProfileSpaceController& loaded(const ActiveSpaceSnapshot& snapshot)
    {
        ProfileSpaceController& controller = holder();
        gateway->gets.back().succeed(snapshot);
        return controller;
    }

    // Must stay ahead of the container, whose initialiser uses it.
    std::shared_ptr<test::ScriptedIdentityGateway> gateway = std::make_shared<test::ScriptedIdentityGateway>();
    ProviderContainer container{{profileIdentityGatewayProvider.overrideWithValue(gateway)}};
};

TEST_F(ProfileSpace, LoadsOnCreationAndKeepsALoadFailure)
{
    ProfileSpaceController& controller = holder();
    EXPECT_EQ(controller.state(), ProfileSpaceState::initial());
    ASSERT_EQ(gateway->gets.size(), 1u);
    EXPECT_EQ(gateway->gets[0].scope, kScope);

    gateway->gets[0].fail(std::make_exception_ptr(IdentityFailure(Reason::profileUnavailable)));
    EXPECT_FALSE(controller.state().loading);
    EXPECT_FALSE(controller.state().snapshot.has_value());
    EXPECT_EQ(reasonOf(controller.state().error), Reason::profileUnavailable);

    controller.reload();
    // The reload clears the old error at once, before any answer has come.
    EXPECT_EQ(controller.state(), ProfileSpaceState::initial());
    gateway->gets[1].succeed(space("team", 3));
    // The fields are the loading flag, the switching flag, the snapshot and the error.
    EXPECT_EQ(controller.state(), (ProfileSpaceState{false, false, space("team", 3), nullptr}));
}

TEST_F(ProfileSpace, OnlyTheLatestReloadIsApplied)
{
    ProfileSpaceController& controller = holder();
    controller.reload();
    // Answered in reverse order: the superseded load comes back last and must not overwrite the
    // newer result.
    gateway->gets[1].succeed(space("second", 2));
    gateway->gets[0].succeed(space("first", 1));
    EXPECT_EQ(controller.state().snapshot, space("second", 2));
}

TEST_F(ProfileSpace, ASwitchIsRefusedBeforeTheFirstLoadAndWhileAnotherRuns)
{
    ProfileSpaceController& controller = holder();
    // Without a snapshot there is no revision to send along. The refusal comes out of the returned
    // task, not from the call to setSpace() itself.
    EXPECT_EQ(reasonOf(failureOf(controller.setSpace(QStringLiteral("home")))), Reason::profileUnavailable);
    EXPECT_TRUE(gateway->sets.empty());

    gateway->gets[0].succeed(space("team", 3));
    auto first = controller.setSpace(QStringLiteral("home"));
    EXPECT_EQ(controller.state(), (ProfileSpaceState{false, true, space("team", 3), nullptr}));
    // A second switch is refused, not queued, so only the request for "home" is recorded.
    EXPECT_EQ(reasonOf(failureOf(controller.setSpace(QStringLiteral("other")))), Reason::profileUnavailable);
    ASSERT_EQ(gateway->sets.size(), 1u);
    EXPECT_EQ(gateway->sets[0].spaceId, QStringLiteral("home"));
    EXPECT_EQ(gateway->sets[0].expectedRevision, 3);

    gateway->sets[0].succeed(space("home", 4));
    // The new snapshot goes both to the caller, as the task's result, and into the controller's
    // state.
    EXPECT_EQ(testing::waitForTask(std::move(first)), space("home", 4));
    EXPECT_EQ(controller.state(), (ProfileSpaceState{false, false, space("home", 4), nullptr}));
}

TEST_F(ProfileSpace, EverySwitchSendsAFreshVersion4RequestId)
{
    ProfileSpaceController& controller = loaded(space("team", 3));
    auto first = controller.setSpace(QStringLiteral("home"));
    // The failure ends the first switch before the next line runs; otherwise the second would be
    // refused as overlapping and send nothing.
    gateway->sets[0].fail(std::make_exception_ptr(IdentityFailure(Reason::revisionConflict)));
    auto second = controller.setSpace(QStringLiteral("home"));
    ASSERT_EQ(gateway->sets.size(), 2u);
    // The third group begins with the version digit 4 and the fourth with 8, 9, a or b, the
    // variant bits of a standard UUID. Braces and capital letters do not match.
    const QRegularExpression uuid4(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    EXPECT_TRUE(uuid4.match(gateway->sets[0].requestId).hasMatch()) << gateway->sets[0].requestId.toStdString();
    EXPECT_NE(gateway->sets[0].requestId, gateway->sets[1].requestId);
    // Answered, so the switch does not outlive the test.
    gateway->sets[1].fail(std::make_exception_ptr(IdentityFailure(Reason::revisionConflict)));
    EXPECT_EQ(reasonOf(failureOf(std::move(second))), Reason::revisionConflict);
}

TEST_F(ProfileSpace, AFailedSwitchKeepsTheOldSnapshotWithTheErrorAndPassesItOn)
{
    ProfileSpaceController& controller = loaded(space("team", 3));
    auto task = controller.setSpace(QStringLiteral("gone"));
    // Kept in a variable because the last check compares exception pointers, which are equal only
    // for the same exception object.
    const auto failure = std::make_exception_ptr(IdentityFailure(Reason::spaceUnavailable));
    gateway->sets[0].fail(failure);
    EXPECT_EQ(reasonOf(failureOf(std::move(task))), Reason::spaceUnavailable);
    // Revision 3 is still held and the switching flag is down, so another attempt can start from
    // the old space.
    EXPECT_EQ(controller.state(), (ProfileSpaceState{false, false, space("team", 3), failure}));
}

TEST_F(ProfileSpace, ASwitchAnsweredAfterTheScopeChangedFailsAndLeavesTheOldHolderAlone)
{
    ProfileSpaceController& controller = loaded(space("team", 3));
    auto task = controller.setSpace(QStringLiteral("home"));
    // Taken in the middle of the switch, with the switching flag still set, to show below that the
    // late answer does not even clear that flag.
    const ProfileSpaceState switching = controller.state();

    container.read(authStatusProvider).set(AuthStatus{});  // signed out: the holder is disposed
    gateway->sets[0].succeed(space("home", 4));
    // The gateway succeeded, but the caller gets a failure, so it cannot mistake the answer for
    // one about the current profile.
    EXPECT_EQ(reasonOf(failureOf(std::move(task))), Reason::profileGenerationMismatch);
    EXPECT_EQ(controller.state(), switching);

    // A late load of the disposed holder is dropped too, and it loads nothing more.
    controller.reload();
    // The single load is the one from loaded(); the reload of a disposed holder sent nothing.
    EXPECT_EQ(gateway->gets.size(), 1u);
}

TEST_F(ProfileSpace, ANewScopeGetsAHolderOfItsOwn)
{
    ProfileSpaceController* first = &loaded(space("team", 3));
    // Same profile id as before, only the generation rises from 7 to 8, and that is enough for a
    // separate holder.
    signIn(ProfileIdentityScope{QStringLiteral("p-1"), 8});
    const ProfileIdentityScope next{QStringLiteral("p-1"), 8};
    ProfileSpaceController& second = container.read(profileSpaceProvider(next));
    EXPECT_NE(first, &second);
    // The new holder starts with its own load and takes over nothing from the old one's snapshot.
    EXPECT_TRUE(second.state().loading);
    EXPECT_EQ(gateway->gets.back().scope, next);
    gateway->gets.back().succeed(space("home", 1));  // the load does not outlive the test
    EXPECT_FALSE(second.state().loading);
}

} // namespace
} // namespace tolvane
