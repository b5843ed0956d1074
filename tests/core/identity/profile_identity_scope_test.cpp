/*
 * Checks how the sign-in status becomes the scope that the identity controllers are keyed by. The
 * plain function is tested on single status values first, then the provider is followed through a
 * change of generation and a sign-out. A scope needs a settled status, a signed-in and ready
 * profile, an id that is not blank and a generation other than 0; otherwise there is none.
 */
#include "core/identity/scope/profile_identity_scope.h"

#include "core/router/route_sources.h"
#include "core/state/provider_container.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// With ready set to false the status still counts as signed in, so that case fails on the runtime
// state alone.
AuthStatus signedIn(QString profileId, qint64 generation, bool ready = true)
{
    return AuthStatus{.isLoggedIn = true, .activeProfileId = std::move(profileId),
        .profileRuntimeState = ready ? ProfileRuntimeState::ready : ProfileRuntimeState::unspecified,
                .profileGeneration = static_cast<quint64>(generation)};
}

struct ScopeCase {
    const char* name;
    AsyncValue<AuthStatus> status;
    std::optional<ProfileIdentityScope> expected;
};

TEST(ProfileIdentityScope, ExistsOnlyForASettledSignedInReadyProfile)
{
    const AuthStatus ready = signedIn(QStringLiteral("p-1"), 3);
    // The refreshing and failed rows still carry the ready status from before, yet give no scope:
    // having a value is not enough, it must also be settled.
    const ScopeCase cases[] = {
        {"ready", AsyncValue<AuthStatus>::data(ready), ProfileIdentityScope{QStringLiteral("p-1"), 3}},
        {"loading", AsyncValue<AuthStatus>::loading(), std::nullopt},
        {"refreshing with the old status", AsyncValue<AuthStatus>::data(ready).toLoading(), std::nullopt},
        {"failed with the old status",
            AsyncValue<AuthStatus>::data(ready).toError(std::make_exception_ptr(std::runtime_error("x"))),
            std::nullopt},
        {"signed out", AsyncValue<AuthStatus>::data(AuthStatus{}), std::nullopt},
        {"runtime not ready", AsyncValue<AuthStatus>::data(signedIn(QStringLiteral("p-1"), 3, false)), std::nullopt},
        {"blank id", AsyncValue<AuthStatus>::data(signedIn(QStringLiteral("  \t"), 3)), std::nullopt},
        {"generation 0", AsyncValue<AuthStatus>::data(signedIn(QStringLiteral("p-1"), 0)), std::nullopt},
        // Kept as given: the payload authority check then refuses every payload for it.
        {"leading blank kept", AsyncValue<AuthStatus>::data(signedIn(QStringLiteral(" p-1"), 3)),
            ProfileIdentityScope{QStringLiteral(" p-1"), 3}},
    };
    for (const ScopeCase& c : cases) {
        EXPECT_EQ(profileIdentityScopeOf(c.status), c.expected) << c.name;
    }
}

TEST(ProfileIdentityScope, FollowsTheSignInStatusAndTellsGenerationsApart)
{
    ProviderContainer container;
    auto& auth = container.read(authStatusProvider);
    auth.set(signedIn(QStringLiteral("p-1"), 3));
    // Held by value, so it still shows generation 3 after the status has moved on to 4.
    const auto first = container.read(profileIdentityScopeProvider);
    ASSERT_TRUE(first);

    auth.set(signedIn(QStringLiteral("p-1"), 4));
    const auto second = container.read(profileIdentityScopeProvider);
    ASSERT_TRUE(second);
    // The profile id is the same in both; the generation alone makes them different scopes.
    EXPECT_NE(*first, *second);

    auth.set(AuthStatus{});
    EXPECT_FALSE(container.read(profileIdentityScopeProvider));
}

} // namespace
} // namespace tolvane
