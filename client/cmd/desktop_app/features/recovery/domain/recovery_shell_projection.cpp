/*
 * Reduces the recovery domains to a single phase for the shell. projectRecoveryState settles the
 * failed and the snapshotless states itself and hands a held snapshot to projectRecoveryForShell.
 * That drops inapplicable domains, looks for a required user action, and otherwise takes the most
 * severe connectivity state. Nothing is kept between calls.
 */
#include "features/recovery/domain/recovery_shell_projection.h"

#include <algorithm>

namespace tolvane {

namespace {

RecoveryShellPhase phaseOf(RecoveryConnectivityState state)
{
    switch (state) {
    case RecoveryConnectivityState::offline:
        return RecoveryShellPhase::offline;
    case RecoveryConnectivityState::degraded:
        return RecoveryShellPhase::degraded;
    case RecoveryConnectivityState::reconnecting:
        return RecoveryShellPhase::reconnecting;
    case RecoveryConnectivityState::online:
        break;
    }
    return RecoveryShellPhase::online;
}

// Offline outranks degraded, which outranks reconnecting.
RecoveryShellPhase highestPhase(const QList<const RecoveryDomainSnapshot*>& domains)
{
    // With no domains every test is false and the result would be online, so
    // projectRecoveryForShell deals with an empty list before it calls this.
    const auto any = [&domains](RecoveryConnectivityState state) {
        return std::any_of(domains.begin(), domains.end(),
                           [state](const RecoveryDomainSnapshot* domain) { return domain->state == state; });
    };
    if (any(RecoveryConnectivityState::offline)) {
        return RecoveryShellPhase::offline;
    }
    if (any(RecoveryConnectivityState::degraded)) {
        return RecoveryShellPhase::degraded;
    }
    if (any(RecoveryConnectivityState::reconnecting)) {
        return RecoveryShellPhase::reconnecting;
    }
    return RecoveryShellPhase::online;
}

RecoveryShellProjection only(RecoveryShellPhase phase)
{
    RecoveryShellProjection projection;
    projection.phase = phase;
    return projection;
}

}  // namespace

RecoveryShellProjection projectRecoveryForShell(const RecoverySnapshot& snapshot)
{
    // Points into the snapshot's map, in key order, and is used only during this call; the
    // projection receives copies of the enum values.
    QList<const RecoveryDomainSnapshot*> kept;
    for (const auto& [key, domain] : snapshot.domains) {
        if (domain.applicability == RecoveryDomainApplicability::applicable) {
            kept.append(&domain);
        }
    }
    if (kept.isEmpty()) {
        return only(RecoveryShellPhase::actionRequired);
    }

    RecoveryShellProjection projection;
    // A required user action outranks even offline: with javaServer offline as unreachable and lan
    // degraded as userActionRequired, the result is actionRequired with lan alone.
    for (const auto* domain : kept) {
        if (domain->failureReason == RecoveryFailureReason::userActionRequired) {
            projection.affectedDomains.append(domain->domain);
        }
    }
    if (!projection.affectedDomains.isEmpty()) {
        projection.phase = RecoveryShellPhase::actionRequired;
        projection.reason = RecoveryFailureReason::userActionRequired;
        return projection;
    }

    projection.phase = highestPhase(kept);
    if (projection.phase == RecoveryShellPhase::online) {
        return projection;
    }
    // Only domains in the winning phase count. With javaServer degraded, dht offline (unreachable)
    // and local offline (backoff, readOnlyAuto), the phase is offline, the affected domains are
    // dht and local, the reason is unreachable from dht, and the retry domain is local because dht
    // never supports a read recovery.
    for (const auto* domain : kept) {
        if (phaseOf(domain->state) != projection.phase) {
            continue;
        }
        projection.affectedDomains.append(domain->domain);
        if (!projection.reason) {
            projection.reason = domain->failureReason;
        }
        if (!projection.retryDomain && domain->supportsReadRecovery()) {
            projection.retryDomain = domain->domain;
        }
    }
    return projection;
}

RecoveryShellProjection projectRecoveryState(const RecoveryState& state)
{
    // Tested before the snapshot, since a failed state may still hold one that would project as
    // online.
    if (state.phase == RecoveryPhase::failed) {
        return only(RecoveryShellPhase::actionRequired);
    }
    if (!state.snapshot) {
        return only(RecoveryShellPhase::checking);
    }
    return projectRecoveryForShell(*state.snapshot);
}

}  // namespace tolvane
