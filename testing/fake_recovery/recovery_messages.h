#pragma once

// Valid recovery messages for tests, to be bent one field at a time:
//
//   auto message = recoveryMessage({"p-1", 3, "space-a", 7}, 12);   // five online domains
//   message.mutable_domains(2)->set_state(RECOVERY_CONNECTIVITY_STATE_OFFLINE);

#include "brivanta/facade/recovery/recovery.pb.h"

#include <cstdint>
#include <string>

namespace tolvane::test {

struct RecoveryMessageAuthority {
    std::string profileId;
    std::uint64_t generation = 0;
    std::string spaceId;
    std::uint64_t spaceRevision = 0;
};

// Domains 2 to 6 in order, online, applicable, revision 1, read-only-auto (dht explicit-only).
brivanta::facade::recovery::RecoverySnapshot recoveryMessage(const RecoveryMessageAuthority& authority,
    std::uint64_t revision);

// Takes domain `number` (2 to 6) offline with `reason` and moves its revision to `domainRevision`.
void setDomainDown(brivanta::facade::recovery::RecoverySnapshot& message, int number,
    brivanta::facade::recovery::RecoveryConnectivityState state,
    brivanta::facade::recovery::RecoveryFailureReason reason, std::uint64_t domainRevision);

brivanta::facade::recovery::RecoverySnapshotResponse snapshotReply(
    const brivanta::facade::recovery::RecoverySnapshot& snapshot);
brivanta::facade::recovery::RequestReadRecoveryResponse readRecoveryReply(
    const brivanta::facade::recovery::RecoverySnapshot& snapshot);
brivanta::facade::recovery::RecoveryWatchEvent watchEvent(const brivanta::facade::recovery::RecoverySnapshot& snapshot);

} // namespace tolvane::test
