#pragma once

// From the recovery facade's messages to the app's records, refusing anything inconsistent. Every
// failed check throws RecoveryFailure(protocolViolation); the checks run in a fixed order so the
// first broken rule decides.

#include "features/recovery/domain/recovery_failure.h"
#include "features/recovery/domain/recovery_snapshot.h"

#include "brivanta/facade/recovery/recovery.pb.h"

namespace tolvane {

namespace rpb = brivanta::facade::recovery;

RecoverySnapshot mapRecoverySnapshot(const rpb::RecoverySnapshot& message, const RecoveryAuthority& authority);

// One domain entry by the domain rules.
RecoveryDomainSnapshot mapRecoveryDomain(const rpb::RecoveryDomainSnapshot& message);

// The failure a reply's code stands for; unknown and unspecified codes are protocol violations.
RecoveryFailure recoveryFailureFromCode(int code);

// The wire number of an app domain.
rpb::RecoveryFaultDomain toWireDomain(RecoveryFaultDomain domain);

}  // namespace tolvane
