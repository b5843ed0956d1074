#pragma once

#include "voice_lan_fixtures.h"

#include "features/voice_production/data/lan/voice_lan_gateway.h"

#include <deque>

namespace tolvane::voice_production::test_lan {

// Answers at once with what the test queued; an empty queue answers the last list again.
class ScriptedLanGateway : public VoiceLanGateway {
public:
    mutable int listCalls = 0;
    mutable int grantCalls = 0;
    mutable int decideCalls = 0;
    std::vector<VoiceLanEntry> entries;
    std::vector<VoiceLanGrant> grantList;
    mutable std::deque<fvp::VoiceLANConsent> decisions;
    mutable std::deque<fvp::VoiceLANGrant> revocations;

    QCoro::Task<std::vector<VoiceLanEntry>> list(CapabilityRoutingScope, QString) const override
    {
        ++listCalls;
        co_return entries;
    }
    QCoro::Task<std::vector<VoiceLanGrant>> grants(CapabilityRoutingScope) const override
    {
        ++grantCalls;
        co_return grantList;
    }
    QCoro::Task<VoiceLanEntry> decide(CapabilityRoutingScope, VoiceLanEntry, fvp::VoiceLANConsentDecision) const override
    {
        ++decideCalls;
        auto answer = decisions.front();
        decisions.pop_front();
        co_return VoiceLanEntry{answer};
    }
    QCoro::Task<VoiceLanGrant> revoke(CapabilityRoutingScope, VoiceLanGrant) const override
    {
        auto answer = revocations.front();
        revocations.pop_front();
        co_return VoiceLanGrant{answer};
    }
};

} // namespace tolvane::voice_production::test_lan
