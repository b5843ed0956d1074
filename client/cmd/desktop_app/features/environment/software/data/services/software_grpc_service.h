#pragma once

// The node agent's SoftwareEnvironmentService: detection (10 s), install plans (10 s), registry
// checks (15 s) and settings (10 s), and the install stream (600 s for the whole run). The
// service hands the answers back as they came; its callers judge `success` and `hasFailure`.
//
//   auto plan = co_await SoftwareGrpcService::instance().getSoftwareInstallPlan({"nodejs"});
//   install_ = service.installSoftware(ids, overrides, std::move(handlers));   // reset() cancels

#include "core/grpc/stream_call.h"
#include "features/environment/data/environment_grpc_service.h"

#include "brivanta/facade/environment/software.pb.h"

#include <QList>
#include <QStringList>

namespace tolvane {

namespace env = brivanta::facade::environment;

using SoftwareInstallStream = StreamCallPtr<env::InstallSoftwareRequest, env::SoftwareInstallEvent>;

class SoftwareGrpcService final : public EnvironmentGrpcService {
public:
    static constexpr std::chrono::seconds kTimeout{10};
    static constexpr std::chrono::seconds kRegistryCheckTimeout{15};
    static constexpr std::chrono::seconds kInstallTimeout{600};

    static SoftwareGrpcService& instance();
    using EnvironmentGrpcService::EnvironmentGrpcService;

    QCoro::Task<env::SoftwareEnvironmentResponse> getSoftwareEnvironment() const;
    QCoro::Task<env::SoftwareInstallPlanResponse> getSoftwareInstallPlan(QStringList componentIds) const;
    QCoro::Task<env::CheckSoftwareRegistryResponse> checkSoftwareRegistry(
        QList<env::SoftwareRegistryType> types, bool useMirror) const;
    QCoro::Task<env::SaveSoftwareRegistryConfigResponse> saveSoftwareRegistryConfig(
        QList<env::SoftwareRegistryEndpoint> endpoints) const;
    // Opens the stream at once; its events, failure and end reach `handlers` on the UI thread.
    // Throws ChannelNotInitializedError without a channel.
    SoftwareInstallStream installSoftware(QStringList componentIds, QList<env::SoftwareRegistryEndpoint> overrides,
        StreamHandlers<env::SoftwareInstallEvent> handlers) const;

protected:
    QString serviceName() const override { return QStringLiteral("SoftwareGrpcService"); }
};

} // namespace tolvane
