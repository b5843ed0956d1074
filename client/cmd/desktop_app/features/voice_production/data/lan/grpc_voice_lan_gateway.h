#pragma once

// The LAN consent calls over the synthesis service, 30 s each. Any error code other than
// unspecified is a failure here (success included: these replies carry no code when they pass).

#include "features/voice_production/data/lan/voice_lan_gateway.h"

#include "core/services/base_grpc_service.h"

namespace tolvane::voice_production {

class GrpcVoiceLanGateway : public VoiceLanGateway, public BaseGrpcService {
public:
    static constexpr int kGrantPageSize = 100;
    static constexpr int kMaxGrantPageTokens = 100;

    using BaseGrpcService::BaseGrpcService;

    QCoro::Task<std::vector<VoiceLanEntry>> list(CapabilityRoutingScope scope, QString projectId) const override;
    QCoro::Task<std::vector<VoiceLanGrant>> grants(CapabilityRoutingScope scope) const override;
    QCoro::Task<VoiceLanEntry> decide(CapabilityRoutingScope scope, VoiceLanEntry entry,
        brivanta::facade::voice_production::VoiceLANConsentDecision decision) const override;
    QCoro::Task<VoiceLanGrant> revoke(CapabilityRoutingScope scope, VoiceLanGrant grant) const override;

protected:
    QString serviceName() const override { return QStringLiteral("GrpcVoiceLanGateway"); }

private:
    void check(const brivanta::client::common::Error& error) const;
};

} // namespace tolvane::voice_production
