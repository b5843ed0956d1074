/*
 * Decides from a domain entry's own fields whether a read recovery can be offered for it.
 */
#include "features/recovery/domain/recovery_snapshot.h"

namespace tolvane {

bool RecoveryDomainSnapshot::supportsReadRecovery() const
{
    // The dht test holds by itself, even for an entry whose policy breaks the snapshot's
    // invariant.
    return applicability == RecoveryDomainApplicability::applicable && domain != RecoveryFaultDomain::dht
        && state != RecoveryConnectivityState::online
        && failureReason != RecoveryFailureReason::sideEffectReplayForbidden
        && replayPolicy == RecoveryReplayPolicy::readOnlyAuto;
}

}  // namespace tolvane
