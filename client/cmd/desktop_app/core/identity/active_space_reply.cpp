/*
 * Turns an active-space reply into a snapshot or throws IdentityFailure at the first broken rule.
 * The refusal is handled first, then the owner of the payload, and only then its fields.
 */
#include "core/identity/active_space_reply.h"

#include "core/identity/identity_payload_rules.h"

namespace tolvane {

namespace id = brivanta::facade::identity;

namespace {

constexpr qsizetype kMaxSpaceIdBytes = 128;

} // namespace

ActiveSpaceSnapshot activeSpaceFromReply(const id::ActiveSpaceResponse& reply, const ProfileIdentityScope& caller)
{
    // A reply that claims success but has no snapshot also ends here, with whatever reason its
    // failure code maps to.
    if (!reply.success() || !reply.has_snapshot()) {
        throw IdentityFailure(identityFailureReasonOf(reply.failure_code()));
    }
    const id::ActiveSpaceAuthority& payload = reply.snapshot();
    requireCallerAuthority(payload.has_authority(), payload.authority(), caller);
    const QString spaceId = QString::fromStdString(payload.space_id());
    // The limit counts the UTF-8 bytes of the wire string, not the UTF-16 units of spaceId: 43
    // characters of three bytes each make 129 and are refused.
    if (spaceId.isEmpty() || spaceId != spaceId.trimmed() || qsizetype(payload.space_id().size()) > kMaxSpaceIdBytes) {
        identityProtocolViolation();
    }
    const qint64 revision = positiveWireNumber(payload.revision());
    // Checked although the snapshot does not keep it.
    requiredTimestamp(payload.has_updated_at(), payload.updated_at());
    return {caller, spaceId, revision};
}

} // namespace tolvane
