// The recovery snapshot and state projected onto the six shell phases.

#include "features/recovery/domain/recovery_shell_projection.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

using D = RecoveryFaultDomain;
using S = RecoveryConnectivityState;
using R = RecoveryFailureReason;
using ShellPhase = RecoveryShellPhase;

// Baseline for the cases below. State, failure reason and applicability are left at the defaults
// of RecoveryDomainSnapshot, so the "all online" case holds just as long as those defaults mean an
// applicable, online domain without a failure.
RecoverySnapshot allOnline()
{
    RecoverySnapshot snapshot;
    snapshot.revision = 1;
    for (D domain : {D::javaServer, D::modelSource, D::lan, D::dht, D::local}) {
        RecoveryDomainSnapshot entry;
        entry.domain = domain;
        entry.revision = 1;
        // DHT gets its own policy, which is why an offline DHT is expected to project with no
        // retry domain while an offline LAN has one.
        entry.replayPolicy = domain == D::dht ? RecoveryReplayPolicy::explicitDhtOnly : RecoveryReplayPolicy::readOnlyAuto;
        snapshot.domains.emplace(domain, entry);
    }
    return snapshot;
}

// Sets state and reason together and leaves the replay policy as it was. The lookup uses at(),
// which throws for a domain not in the map, so the snapshot has to come from allOnline().
void down(RecoverySnapshot& snapshot, D domain, S state, R reason)
{
    snapshot.domains.at(domain).state = state;
    snapshot.domains.at(domain).failureReason = reason;
}

// State and reason stay in place, so a domain can be both offline and inactive, whichever helper
// ran first.
void inactive(RecoverySnapshot& snapshot, D domain)
{
    snapshot.domains.at(domain).applicability = RecoveryDomainApplicability::inactive;
}

// The expected projection is written in the order phase, affected domains, reason, retry domain.
struct ProjectionCase {
    const char* name;
    std::function<void(RecoverySnapshot&)> bend;
    RecoveryShellProjection expected;
};

TEST(RecoveryShellProjection, SnapshotsProjectOntoShellPhases)
{
    // The mixed case shows how the four values are picked. javaServer and lan are offline and
    // modelSource is degraded: offline wins, so modelSource drops out of the domain list, the
    // reason is javaServer's unreachable because it comes first, and the retry goes to lan because
    // javaServer was switched to sideEffectManualOnly.
    const std::vector<ProjectionCase> cases{
        {"all online", [](auto&) {}, {ShellPhase::online, {}, std::nullopt, std::nullopt}},
        {"every domain inactive",
         [](auto& s) { for (D d : {D::javaServer, D::modelSource, D::lan, D::dht, D::local}) inactive(s, d); },
         {ShellPhase::actionRequired, {}, std::nullopt, std::nullopt}},
        {"user action wins over offline",
         [](auto& s) {
             down(s, D::javaServer, S::offline, R::unreachable);
             down(s, D::local, S::degraded, R::userActionRequired);
         },
         {ShellPhase::actionRequired, {D::local}, R::userActionRequired, std::nullopt}},
        {"offline outranks degraded; retry on the first offline domain that allows it",
         [](auto& s) {
             down(s, D::javaServer, S::offline, R::unreachable);
             s.domains.at(D::javaServer).replayPolicy = RecoveryReplayPolicy::sideEffectManualOnly;
             down(s, D::modelSource, S::degraded, R::backoff);
             down(s, D::lan, S::offline, R::backoff);
         },
         {ShellPhase::offline, {D::javaServer, D::lan}, R::unreachable, D::lan}},
        {"offline dht only: no retry domain",
         [](auto& s) { down(s, D::dht, S::offline, R::unreachable); },
         {ShellPhase::offline, {D::dht}, R::unreachable, std::nullopt}},
        {"degraded outranks reconnecting",
         [](auto& s) {
             down(s, D::lan, S::reconnecting, R::backoff);
             down(s, D::local, S::degraded, R::staleLastKnownGood);
         },
         {ShellPhase::degraded, {D::local}, R::staleLastKnownGood, D::local}},
        {"reconnecting",
         [](auto& s) { down(s, D::modelSource, S::reconnecting, R::backoff); },
         {ShellPhase::reconnecting, {D::modelSource}, R::backoff, D::modelSource}},
        {"inactive domains offline do not count",
         [](auto& s) {
             down(s, D::lan, S::offline, R::unreachable);
             inactive(s, D::lan);
         },
         {ShellPhase::online, {}, std::nullopt, std::nullopt}},
    };
    // Each case bends a fresh baseline, so nothing carries over to the next. The name is printed
    // on a mismatch, since the loop runs on after a failed EXPECT.
    for (const auto& c : cases) {
        RecoverySnapshot snapshot = allOnline();
        c.bend(snapshot);
        EXPECT_EQ(projectRecoveryForShell(snapshot), c.expected) << c.name;
    }
}

TEST(RecoveryShellProjection, StatesProjectByPhase)
{
    RecoverySnapshot offline = allOnline();
    down(offline, D::lan, S::offline, R::unreachable);

    // A default-constructed state has no snapshot to project and must read as checking.
    RecoveryState loading;
    EXPECT_EQ(projectRecoveryState(loading).phase, ShellPhase::checking);

    RecoveryState ready{RecoveryPhase::ready, offline, std::nullopt, std::nullopt};
    EXPECT_EQ(projectRecoveryState(ready).phase, ShellPhase::offline);
    // While a retry runs, the held snapshot with lan offline is still there, and the projection
    // must go on naming a retry domain.
    RecoveryState retrying{RecoveryPhase::retrying, offline, std::nullopt, D::lan};
    EXPECT_EQ(projectRecoveryState(retrying).retryDomain, D::lan);

    const RecoveryFailure failure(RecoveryFailureReasonCode::transport);
    // Runs once without a snapshot and once with an all-online one. The result must be the same: a
    // held snapshot may not turn a failed state into online.
    for (const auto& held : {std::optional<RecoverySnapshot>(), std::optional<RecoverySnapshot>(allOnline())}) {
        const RecoveryShellProjection failed = projectRecoveryState({RecoveryPhase::failed, held, failure, std::nullopt});
        EXPECT_EQ(failed, (RecoveryShellProjection{ShellPhase::actionRequired, {}, std::nullopt, std::nullopt}));
    }
}

}  // namespace
}  // namespace tolvane
