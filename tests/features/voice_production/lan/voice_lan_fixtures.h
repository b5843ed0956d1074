#pragma once

// Consent requests and grants that pass every rule for one scope, to be spoiled one field at a time.

#include "features/voice_production/domain/lan/voice_lan_rules.h"

#include <string>

namespace tolvane::voice_production::test_lan {

namespace fvp = brivanta::facade::voice_production;

inline const CapabilityRoutingScope kScope{QStringLiteral("profile-1"), 3, QStringLiteral("space-1"), 7};
inline constexpr qint64 kNowMs = 1'800'000'000'000;

inline fvp::VoiceLANConsent consent(const std::string& id, const std::string& project = "p1")
{
    fvp::VoiceLANConsent c;
    c.set_consent_id(id);
    c.set_task_id("task-1");
    c.set_project_id(project);
    c.set_operation_id("op-1");
    *c.mutable_scope() = voiceLanScope(kScope);
    c.set_request_sha256(std::string(32, 'r'));
    c.set_line_count(4);
    c.set_text_bytes(120);
    c.set_state(fvp::VOICE_LAN_CONSENT_STATE_PENDING);
    c.set_revision(2);
    c.set_expires_at_unix_ms(kNowMs + 60'000);
    c.set_free_local_compute(true);
    auto* candidate = c.mutable_candidate();
    candidate->set_kind(brivanta::facade::route::EXECUTION_ROUTE_KIND_LAN);
    candidate->mutable_lan()->set_provider_node_id("node-7");
    candidate->mutable_lan()->mutable_model()->set_model_id("tts-large");
    candidate->set_candidate_sha256(std::string(32, 'c'));
    return c;
}

inline fvp::VoiceLANGrant grant(const std::string& id, fvp::VoiceLANGrantState state = fvp::VOICE_LAN_GRANT_STATE_ACTIVE)
{
    fvp::VoiceLANGrant g;
    g.set_grant_id(id);
    g.set_profile_id("profile-1");
    g.set_space_id("space-1");
    g.set_provider_node_id("node-7");
    g.set_state(state);
    g.set_revision(5);
    return g;
}

} // namespace tolvane::voice_production::test_lan
