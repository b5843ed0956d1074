#pragma once

// The app's own values of the recovery facade's enumerations, in their declared order.

#include <QString>

namespace tolvane {

enum class RecoveryFaultDomain { javaServer, modelSource, lan, dht, local };
enum class RecoveryConnectivityState { online, offline, reconnecting, degraded };
enum class RecoveryFailureReason {
    none,
    unreachable,
    authorityChanged,
    userActionRequired,
    staleLastKnownGood,
    backoff,
    integrity,
    sideEffectReplayForbidden,
};
enum class RecoveryReplayPolicy { readOnlyAuto, sideEffectManualOnly, explicitDhtOnly };
enum class RecoveryDomainApplicability { applicable, inactive };

// Printed as the enumeration's name, a point and the value's name ("RecoveryFaultDomain.lan").
QString toString(RecoveryFaultDomain value);
QString toString(RecoveryConnectivityState value);
QString toString(RecoveryFailureReason value);
QString toString(RecoveryReplayPolicy value);
QString toString(RecoveryDomainApplicability value);

}  // namespace tolvane
