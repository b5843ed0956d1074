/*
 * Builds the protobuf messages that tests feed to a fake recovery service. recoveryMessage makes a
 * snapshot with its fault domains online, setDomainDown changes one of those domains in place, and
 * the remaining functions wrap the finished snapshot in a reply or watch event. The wrappers copy
 * the snapshot, so bend it before wrapping; later changes do not reach the copy.
 */
#include "testing/fake_recovery/recovery_messages.h"

namespace tolvane::test {

namespace rpb = brivanta::facade::recovery;

namespace {
constexpr std::int64_t kUpdatedAtSeconds = 1'767'225'600;  // 2026-01-01T00:00:00Z
}  // namespace

rpb::RecoverySnapshot recoveryMessage(const RecoveryMessageAuthority& authority, std::uint64_t revision)
{
    rpb::RecoverySnapshot message;
    message.mutable_authority()->set_profile_id(authority.profileId);
    message.mutable_authority()->set_generation(authority.generation);
    message.set_space_id(authority.spaceId);
    message.set_space_revision(authority.spaceRevision);
    message.set_revision(revision);
    message.mutable_updated_at()->set_seconds(kUpdatedAtSeconds);
    // Stepping through the enum by number adds the domains in number order without gaps, which is
    // what lets setDomainDown find one by subtraction.
    for (int number = rpb::RECOVERY_FAULT_DOMAIN_JAVA_SERVER; number <= rpb::RECOVERY_FAULT_DOMAIN_LOCAL; ++number) {
        auto* domain = message.add_domains();
        domain->set_domain(static_cast<rpb::RecoveryFaultDomain>(number));
        domain->set_state(rpb::RECOVERY_CONNECTIVITY_STATE_ONLINE);
        domain->set_failure_reason(rpb::RECOVERY_FAILURE_REASON_UNSPECIFIED);
        domain->set_replay_policy(number == rpb::RECOVERY_FAULT_DOMAIN_DHT ? rpb::RECOVERY_REPLAY_POLICY_EXPLICIT_DHT_ONLY
                                                                          : rpb::RECOVERY_REPLAY_POLICY_READ_ONLY_AUTO);
        domain->set_applicability(rpb::RECOVERY_DOMAIN_APPLICABILITY_APPLICABLE);
        domain->set_revision(1);
        domain->mutable_changed_at()->set_seconds(kUpdatedAtSeconds);
    }
    return message;
}

void setDomainDown(rpb::RecoverySnapshot& message, int number, rpb::RecoveryConnectivityState state,
    rpb::RecoveryFailureReason reason, std::uint64_t domainRevision)
{
    // The list starts at index 0 but the domain numbers start at 2, so number 4 gives index 2.
    // This holds only while the domains are in the order recoveryMessage added them. Policy,
    // applicability and changed_at keep their earlier values.
    auto* domain = message.mutable_domains(number - rpb::RECOVERY_FAULT_DOMAIN_JAVA_SERVER);
    domain->set_state(state);
    domain->set_failure_reason(reason);
    domain->set_revision(domainRevision);
}

rpb::RecoverySnapshotResponse snapshotReply(const rpb::RecoverySnapshot& snapshot)
{
    rpb::RecoverySnapshotResponse reply;
    reply.set_success(true);
    *reply.mutable_snapshot() = snapshot;
    return reply;
}

rpb::RequestReadRecoveryResponse readRecoveryReply(const rpb::RecoverySnapshot& snapshot)
{
    rpb::RequestReadRecoveryResponse reply;
    reply.set_success(true);
    *reply.mutable_snapshot() = snapshot;
    return reply;
}

rpb::RecoveryWatchEvent watchEvent(const rpb::RecoverySnapshot& snapshot)
{
    rpb::RecoveryWatchEvent event;
    *event.mutable_snapshot() = snapshot;
    return event;
}

} // namespace tolvane::test
