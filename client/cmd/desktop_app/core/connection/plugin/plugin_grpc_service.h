#pragma once

// The facade for local model plug-ins: lists, details and install plans, install, upgrade,
// rollback and uninstall, start, stop and restart, auto-start and device preference, notices, GPU
// runtime acceptances and the status stream.
//
//   auto plan = co_await PluginGrpcService::instance().getPluginInstallPlan(id, preference, type);
//   if (hasFailure(plan.error())) ...               // reply errors come back inside the reply
//
// Unary failures throw GrpcPublicFailure; a missing client throws ChannelNotInitializedError
// unchanged. The streaming members return their stream unmapped. The preparation client is built
// per call on the connector's channel with the app's interceptors; status, control and market go
// through the connector's own clients, which carry no interceptors.

#include "core/connection/recovery/node_agent_connector.h"
#include "core/grpc/stream_call.h"
#include "core/services/base_grpc_service.h"

#include "brivanta/client/plugins/management/plugin_gpu_acceptance.pb.h"
#include "brivanta/client/plugins/management/plugin_install.pb.h"
#include "brivanta/client/plugins/management/plugin_market.pb.h"
#include "brivanta/client/plugins/management/plugin_status.pb.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace tolvane {

namespace pm = brivanta::client::plugins::management;
using brivanta::client::common::WorkerType;

class PluginGrpcService : public BaseGrpcService {
public:
    static PluginGrpcService& instance();
    PluginGrpcService(const ChannelProvider& channels, const PluginManagementClients& clients)
        : BaseGrpcService(channels), clients_(clients)
    {
    }

    QCoro::Task<pm::ListInstalledPluginsResponse> listInstalledPlugins(bool includeRuntimeStatus) const;
    QCoro::Task<pm::ListInstalledPluginNoticesResponse> listInstalledPluginNotices() const;
    QCoro::Task<pm::ReadInstalledPluginNoticeResponse> readInstalledPluginNotice(const QString& noticeId,
        const QString& subjectSha256, const QString& relativePath, const QString& expectedSha256) const;
    QCoro::Task<pm::GetPluginStatusResponse> getPluginStatus(WorkerType workerType) const;
    QCoro::Task<pm::ListMarketPluginsResponse> listMarketPlugins(int page, int pageSize) const;
    QCoro::Task<pm::GetMarketPluginDetailsResponse> getMarketPluginDetails(const QString& pluginId) const;
    QCoro::Task<pm::GetPluginInstallPlanResponse> getPluginInstallPlan(const QString& pluginId,
        pm::PluginDevicePreference devicePreference, WorkerType workerType, const QString& userId = {},
        const QString& version = {}) const;
    QCoro::Task<pm::RollbackPluginResponse> rollbackPlugin(const QString& pluginId, bool restartIfRunning,
        WorkerType workerType) const;
    QCoro::Task<pm::UninstallPluginResponse> uninstallPlugin(const QString& pluginId, bool deleteConfig,
        bool deleteData, WorkerType workerType) const;
    QCoro::Task<pm::ListPluginGPUAcceptancesResponse> listGPUAcceptances(const QString& userId,
        const QString& pluginId) const;
    QCoro::Task<pm::RevokePluginGPUAcceptanceResponse> revokeGPUAcceptance(const QString& userId,
        const QString& acceptanceId, const QString& requestId) const;
    QCoro::Task<pm::StartPluginResponse> startPlugin(WorkerType workerType, const QString& pluginId) const;
    QCoro::Task<pm::StopPluginResponse> stopPlugin(WorkerType workerType, const QString& pluginId) const;
    QCoro::Task<pm::RestartPluginResponse> restartPlugin(WorkerType workerType, const QString& pluginId) const;
    QCoro::Task<pm::SetPluginAutoStartResponse> setPluginAutoStart(WorkerType workerType, const QString& pluginId,
        bool enabled) const;
    QCoro::Task<pm::SetPluginDevicePreferenceResponse> setPluginDevicePreference(WorkerType workerType,
        pm::PluginDevicePreference preference, bool restartIfRunning) const;

    // Streams: a missing client throws at once; errors reach onFinished raw.
    StreamCallPtr<pm::WatchPluginStatusRequest, pm::PluginStatusEvent> watchPluginStatus(
        const std::vector<WorkerType>& workerTypes, StreamHandlers<pm::PluginStatusEvent> handlers) const;
    StreamCallPtr<pm::InstallPluginRequest, pm::InstallPluginProgress> installPlugin(const QString& pluginId,
        bool autoStart, pm::PluginDevicePreference devicePreference, bool preparation, const QString& version,
        WorkerType workerType, StreamHandlers<pm::InstallPluginProgress> handlers,
        const std::optional<pm::PluginGPUAcceptanceConfirmation>& gpuAcceptance = std::nullopt) const;
    StreamCallPtr<pm::UpgradePluginRequest, pm::UpgradePluginProgress> upgradePlugin(const QString& pluginId,
        const QString& targetVersion, WorkerType workerType, StreamHandlers<pm::UpgradePluginProgress> handlers) const;

protected:
    QString serviceName() const override { return QStringLiteral("PluginGrpcService"); }

private:
    enum class Client { preparation, status, control, market };

    NodeAgentServiceClient client(Client which) const;
    CallOptions optionsFor(Client which, std::chrono::seconds deadline) const;

    template <class Request, class Response>
    QCoro::Task<Response> call(Client which, const char* method, Request request, std::chrono::seconds deadline) const
    {
        const NodeAgentServiceClient target = client(which);
        // Not callUnary: each plug-in client has its own channel, and only the preparation one takes interceptors.
        auto pending = unaryWhileAlive<Request, Response>(target.channel, target.method(method), std::move(request),
            optionsFor(which, deadline));
        auto result = co_await pending;
        if (!result.ok()) {
            throw handleGrpcError(result.status);
        }
        co_return std::move(result.response);
    }

    template <class Request, class Response>
    StreamCallPtr<Request, Response> stream(Client which, const char* method, Request request,
        std::chrono::seconds deadline, StreamHandlers<Response> handlers) const
    {
        const NodeAgentServiceClient target = client(which);
        return openServerStream<Request, Response>(target.channel, target.method(method), std::move(request),
            optionsFor(which, deadline), std::move(handlers));
    }

    const PluginManagementClients& clients_;
};

} // namespace tolvane
