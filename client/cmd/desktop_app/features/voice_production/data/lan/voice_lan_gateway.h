#pragma once

// The four LAN consent calls. Every answer is held to the caller's scope; one that does not check
// out fails with a FormatError, so the screen never shows another account's or space's requests.
//
//   auto entries = co_await gateway.list(scope, projectId);
//   auto decided = co_await gateway.decide(scope, entry, VOICE_LAN_CONSENT_DECISION_KEEP_LOCAL);

#include "features/voice_production/domain/lan/voice_lan_rules.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace tolvane::voice_production {

class VoiceLanGateway {
public:
    virtual ~VoiceLanGateway() = default;

    virtual QCoro::Task<std::vector<VoiceLanEntry>> list(CapabilityRoutingScope scope, QString projectId) const = 0;
    // Every page of active grants (100 a page, at most 101 pages).
    virtual QCoro::Task<std::vector<VoiceLanGrant>> grants(CapabilityRoutingScope scope) const = 0;
    virtual QCoro::Task<VoiceLanEntry> decide(CapabilityRoutingScope scope, VoiceLanEntry entry,
        brivanta::facade::voice_production::VoiceLANConsentDecision decision) const = 0;
    virtual QCoro::Task<VoiceLanGrant> revoke(CapabilityRoutingScope scope, VoiceLanGrant grant) const = 0;
};

} // namespace tolvane::voice_production
