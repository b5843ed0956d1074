/*
 * Checks when a signed-in profile and the state of its space together give a routing scope. A
 * settled state is the starting point, and each refused case spoils one condition, so that a
 * failure points at the rule that was lost.
 */
#include "core/services/routing_scope_derivation.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

const RoutingProfileIdentity kIdentity{QStringLiteral("profile-1"), 3};

RoutingSpaceState settled(RoutingActiveSpace snapshot = {kIdentity, QStringLiteral("space-1"), 5})
{
    RoutingSpaceState state;
    state.snapshot = snapshot;
    return state;
}

TEST(RoutingScopeDerivation, ASettledSpaceOfTheSameProfileGivesTheScope)
{
    const auto scope = deriveCapabilityRoutingScope(kIdentity, settled());
    ASSERT_TRUE(scope.has_value());
    EXPECT_EQ(*scope, (CapabilityRoutingScope{QStringLiteral("profile-1"), 3, QStringLiteral("space-1"), 5}));
}

TEST(RoutingScopeDerivation, UnsettledOrForeignSourcesGiveNoScope)
{
    // These three states keep a complete, matching snapshot, so the flag alone has to cause the
    // refusal.
    auto loading = settled();
    loading.loading = true;
    auto switching = settled();
    switching.switching = true;
    auto failed = settled();
    failed.failed = true;
    struct Case {
        const char* why;
        std::optional<RoutingProfileIdentity> identity;
        RoutingSpaceState space;
    };
    // In the generation case the profile id matches but 2 stands against 3, so comparing ids alone
    // would let an old snapshot through. In the blank id case both sides carry the same identity,
    // so they agree and only the blank itself is left to refuse.
    const Case cases[] = {
        {"nobody signed in", std::nullopt, settled()},
        {"still loading with an old snapshot", kIdentity, loading},
        {"switching spaces", kIdentity, switching},
        {"failed to load", kIdentity, failed},
        {"no snapshot", kIdentity, RoutingSpaceState{}},
        {"earlier profile generation", kIdentity, settled({{QStringLiteral("profile-1"), 2}, QStringLiteral("s"), 5})},
        {"empty space id", kIdentity, settled({kIdentity, QString(), 5})},
        {"revision 0", kIdentity, settled({kIdentity, QStringLiteral("s"), 0})},
        {"blank profile id", RoutingProfileIdentity{QStringLiteral(" "), 3},
            settled({{QStringLiteral(" "), 3}, QStringLiteral("s"), 5})},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(deriveCapabilityRoutingScope(c.identity, c.space).has_value()) << c.why;
}

} // namespace
} // namespace tolvane
