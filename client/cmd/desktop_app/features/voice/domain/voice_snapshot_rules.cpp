/*
 * Judges session snapshots and create replies without keeping any state. The scope match only
 * answers yes or no, and reconcileVoiceSnapshot does not call it, so a caller that needs both must
 * ask both. Reconciling orders the snapshots of one session by revision and throws where two of
 * them contradict each other.
 */
#include "features/voice/domain/voice_snapshot_rules.h"

#include "features/voice/domain/voice_wire.h"

#include "core/utils/app_errors.h"

namespace tolvane {

namespace speech = brivanta::facade::speech;

bool voiceSnapshotMatchesScope(const speech::VoiceRealtimeSessionSnapshot& snapshot, const CapabilityRoutingScope& scope)
{
    // Without this test an absent authority would be compared as empty ids and zeros, the protobuf
    // defaults.
    if (!snapshot.has_authority() || !snapshot.authority().has_profile_authority()) {
        return false;
    }
    const auto& authority = snapshot.authority();
    const auto& profile = authority.profile_authority();
    return QString::fromStdString(profile.profile_id()) == scope.profileId
        && static_cast<std::int64_t>(profile.generation()) == scope.profileGeneration
        && QString::fromStdString(authority.space_id()) == scope.spaceId
        && static_cast<std::int64_t>(authority.space_revision()) == scope.spaceRevision;
}

VoiceSnapshotDecision reconcileVoiceSnapshot(const std::optional<speech::VoiceRealtimeSessionSnapshot>& current,
    const speech::VoiceRealtimeSessionSnapshot& next)
{
    // Applies to the first snapshot too, so an accepted one has both ids and a revision of at
    // least 1.
    if (next.has_error() || !isNonBlank(next.session_id()) || !isNonBlank(next.session_generation())
        || next.revision() == 0) {
        throw StateError(QStringLiteral("Node 返回无效实时语音快照"));
    }
    if (!current) {
        return VoiceSnapshotDecision::accept;
    }
    // Identity comes before revision, because revision numbers of different sessions or
    // generations have no common order.
    if (next.session_id() != current->session_id() || next.session_generation() != current->session_generation()) {
        throw StateError(QStringLiteral("Node 实时语音快照身份冲突"));
    }
    // With revision 5 held, 4 is ignored and 6 accepted; another 5 is ignored if its bytes are
    // equal and refused if they differ.
    if (next.revision() < current->revision()) {
        return VoiceSnapshotDecision::ignore;
    }
    if (next.revision() > current->revision()) {
        return VoiceSnapshotDecision::accept;
    }
    if (sameVoiceWireBytes(next, *current)) {
        return VoiceSnapshotDecision::ignore;
    }
    throw StateError(QStringLiteral("Node 同 revision 返回了不同实时语音快照"));
}

void validateVoiceSessionCreate(const speech::CreateVoiceRealtimeSessionResponse& reply)
{
    // The session's id and generation are not looked at here; reconcileVoiceSnapshot checks those.
    const bool usable = reply.has_session() && reply.has_local_offer() && !reply.session().has_error()
        && reply.session().revision() > 0 && reply.local_offer().type() == speech::VOICE_REALTIME_SDP_TYPE_OFFER
        && isNonBlank(reply.local_offer().sdp()) && isNonBlank(reply.local_offer().negotiation_generation());
    if (!usable) {
        throw StateError(QStringLiteral("Node 未返回有效 WebRTC offer"));
    }
}

} // namespace tolvane
