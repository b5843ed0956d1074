#include "voice_lan_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane::voice_production {
namespace {

using namespace test_lan;

TEST(VoiceLanRules, ARequestMatchesOnlyItsExactScopeAndProject)
{
    const struct {
        const char* name;
        std::function<void(fvp::VoiceLANConsent&)> spoil;
    } cases[] = {
        {"older profile generation", [](auto& c) { c.mutable_scope()->set_profile_generation(2); }},
        {"older space revision", [](auto& c) { c.mutable_scope()->set_space_revision(6); }},
        {"authority kind set", [](auto& c) { c.mutable_scope()->set_authority_kind(static_cast<brivanta::facade::capability::RoutingAuthorityKind>(1)); }},
        {"other project", [](auto& c) { c.set_project_id("p2"); }},
        {"no task", [](auto& c) { c.clear_task_id(); }},
        {"no operation", [](auto& c) { c.clear_operation_id(); }},
        {"31-byte digest", [](auto& c) { c.set_request_sha256(std::string(31, 'r')); }},
        {"no lines", [](auto& c) { c.set_line_count(0); }},
    };
    EXPECT_TRUE((VoiceLanEntry{consent("a")}.matches(kScope, QStringLiteral("p1"))));
    for (const auto& c : cases) {
        auto message = consent("a");
        c.spoil(message);
        EXPECT_FALSE((VoiceLanEntry{message}.matches(kScope, QStringLiteral("p1")))) << c.name;
    }
}

TEST(VoiceLanRules, PendingAndApprovable)
{
    VoiceLanEntry fine{consent("a")};
    EXPECT_TRUE(fine.pending(kNowMs));
    EXPECT_TRUE(fine.approvable(kNowMs));
    EXPECT_FALSE(fine.pending(kNowMs + 60'000));   // expiring exactly now has expired
    EXPECT_TRUE(fine.pending(kNowMs + 59'999));

    const struct {
        const char* name;
        std::function<void(fvp::VoiceLANConsent&)> spoil;
        bool pending;
    } cases[] = {
        {"no free compute", [](auto& c) { c.set_free_local_compute(false); }, true},
        {"not a LAN route", [](auto& c) { c.mutable_candidate()->set_kind(brivanta::facade::route::EXECUTION_ROUTE_KIND_UNSPECIFIED); }, true},
        {"no LAN member", [](auto& c) { c.mutable_candidate()->clear_lan(); }, true},
        {"no device", [](auto& c) { c.mutable_candidate()->mutable_lan()->clear_provider_node_id(); }, true},
        {"no model", [](auto& c) { c.mutable_candidate()->mutable_lan()->mutable_model()->clear_model_id(); }, true},
        {"short candidate digest", [](auto& c) { c.mutable_candidate()->set_candidate_sha256("x"); }, true},
        {"approved already", [](auto& c) { c.set_state(fvp::VOICE_LAN_CONSENT_STATE_APPROVED); }, false},
        {"no revision", [](auto& c) { c.set_revision(0); }, false},
    };
    for (const auto& c : cases) {
        auto message = consent("a");
        c.spoil(message);
        VoiceLanEntry entry{message};
        EXPECT_EQ(entry.pending(kNowMs), c.pending) << c.name;
        EXPECT_FALSE(entry.approvable(kNowMs)) << c.name;
    }
}

TEST(VoiceLanRules, GrantsMatchProfileAndSpaceOnly)
{
    VoiceLanGrant fine{grant("g")};
    EXPECT_TRUE(fine.matches(kScope));
    EXPECT_TRUE(fine.active());
    auto newer = kScope;
    newer.profileGeneration = 9;   // generation and revision are not compared
    newer.spaceRevision = 9;
    EXPECT_TRUE(fine.matches(newer));
    auto other = kScope;
    other.spaceId = QStringLiteral("space-2");
    EXPECT_FALSE(fine.matches(other));
    auto unrevised = grant("g");
    unrevised.set_revision(0);
    EXPECT_FALSE(VoiceLanGrant{unrevised}.matches(kScope));
    EXPECT_FALSE(VoiceLanGrant{grant("g", fvp::VOICE_LAN_GRANT_STATE_REVOKED)}.active());
}

} // namespace
} // namespace tolvane::voice_production
