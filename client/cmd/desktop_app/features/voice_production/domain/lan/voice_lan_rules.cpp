/*
 * Decides whether consents and grants fit the caller's scope and can still be acted on. The
 * predicates are pure: the caller supplies the clock, and approvable builds on pending but not on
 * matches, so both must be asked.
 */
#include "features/voice_production/domain/lan/voice_lan_rules.h"

#include <google/protobuf/util/message_differencer.h>

namespace tolvane::voice_production {

namespace {
namespace fvp = brivanta::facade::voice_production;
// Length of a raw SHA-256 digest; the same digest as 64 hex characters would be refused.
constexpr std::size_t kDigestBytes = 32;
using google::protobuf::util::MessageDifferencer;
} // namespace

brivanta::facade::capability::RoutingScope voiceLanScope(const CapabilityRoutingScope& scope)
{
    return toRoutingScope(scope);
}

bool VoiceLanEntry::matches(const CapabilityRoutingScope& scope, const QString& projectId) const
{
    const auto& c = consent;
    // Compares the scope messages field by field, so a consent from an earlier generation no
    // longer matches.
    return MessageDifferencer::Equals(c.scope(), voiceLanScope(scope)) && c.project_id() == projectId.toStdString()
        && !c.consent_id().empty() && !c.task_id().empty() && !c.operation_id().empty()
        && c.request_sha256().size() == kDigestBytes && c.line_count() > 0;
}

bool VoiceLanEntry::pending(qint64 nowUnixMs) const
{
    return consent.state() == fvp::VOICE_LAN_CONSENT_STATE_PENDING && consent.revision() > 0
        && consent.expires_at_unix_ms() > nowUnixMs;
}

bool VoiceLanEntry::approvable(qint64 nowUnixMs) const
{
    const auto& candidate = consent.candidate();
    // has_lan is needed because protobuf returns a default message, not an error, when an unset
    // lan() is read.
    return pending(nowUnixMs) && consent.free_local_compute()
        && candidate.kind() == brivanta::facade::route::EXECUTION_ROUTE_KIND_LAN && candidate.has_lan()
        && !candidate.lan().provider_node_id().empty() && !candidate.lan().model().model_id().empty()
        && candidate.candidate_sha256().size() == kDigestBytes;
}

bool VoiceLanEntry::operator==(const VoiceLanEntry& other) const
{
    return MessageDifferencer::Equals(consent, other.consent);
}

bool VoiceLanGrant::matches(const CapabilityRoutingScope& scope) const
{
    return grant.profile_id() == scope.profileId.toStdString() && grant.space_id() == scope.spaceId.toStdString()
        && !grant.grant_id().empty() && !grant.provider_node_id().empty() && grant.revision() > 0;
}

bool VoiceLanGrant::active() const
{
    // Looks at the state alone; ownership is the job of matches.
    return grant.state() == fvp::VOICE_LAN_GRANT_STATE_ACTIVE;
}

bool VoiceLanGrant::operator==(const VoiceLanGrant& other) const
{
    return MessageDifferencer::Equals(grant, other.grant);
}

} // namespace tolvane::voice_production
