#include "core/connection/plugin/plugin_grpc_service.h"

namespace tolvane {

namespace {

using namespace std::chrono_literals;

constexpr const char* kPreparationService = "brivanta.client.plugins.management.PluginPreparationService";
constexpr const char* kRevokeReason = "user_requested_from_plugin_manager";
constexpr std::uint32_t kStopTimeoutSeconds = 30;

std::string utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

PluginGrpcService& PluginGrpcService::instance()
{
    static PluginGrpcService service(NodeAgentConnector::instance(), NodeAgentConnector::instance());
    return service;
}

NodeAgentServiceClient PluginGrpcService::client(Client which) const
{
    // Every getter needs the connector's channel, also for the connector's own clients.
    auto current = channel();
    switch (which) {
    case Client::preparation:
        return NodeAgentServiceClient{std::move(current), kPreparationService};
    case Client::status:
        return clients_.pluginManagementStatusClient();
    case Client::control:
        return clients_.pluginManagementControlClient();
    case Client::market:
        return clients_.pluginManagementMarketClient();
    }
    throw ChannelNotInitializedError();
}

CallOptions PluginGrpcService::optionsFor(Client which, std::chrono::seconds deadline) const
{
    CallOptions options = createCallOptions(deadline);
    // The connector builds its own clients without interceptors.
    return which == Client::preparation ? withClientInterceptors(std::move(options)) : options;
}

QCoro::Task<pm::ListInstalledPluginsResponse> PluginGrpcService::listInstalledPlugins(bool includeRuntimeStatus) const
{
    pm::ListInstalledPluginsRequest request;
    request.set_include_runtime_status(includeRuntimeStatus);
    return call<pm::ListInstalledPluginsRequest, pm::ListInstalledPluginsResponse>(
        Client::preparation, "ListInstalledPlugins", std::move(request), 30s);
}

QCoro::Task<pm::ListInstalledPluginNoticesResponse> PluginGrpcService::listInstalledPluginNotices() const
{
    return call<pm::ListInstalledPluginNoticesRequest, pm::ListInstalledPluginNoticesResponse>(
        Client::status, "ListInstalledPluginNotices", {}, 10s);
}

QCoro::Task<pm::ReadInstalledPluginNoticeResponse> PluginGrpcService::readInstalledPluginNotice(const QString& noticeId,
    const QString& subjectSha256, const QString& relativePath, const QString& expectedSha256) const
{
    pm::ReadInstalledPluginNoticeRequest request;
    request.set_id(utf8(noticeId));
    request.set_subject_sha256(utf8(subjectSha256));
    request.set_relative_path(utf8(relativePath));
    request.set_expected_sha256(utf8(expectedSha256));
    return call<pm::ReadInstalledPluginNoticeRequest, pm::ReadInstalledPluginNoticeResponse>(
        Client::status, "ReadInstalledPluginNotice", std::move(request), 10s);
}

QCoro::Task<pm::GetPluginStatusResponse> PluginGrpcService::getPluginStatus(WorkerType workerType) const
{
    pm::GetPluginStatusRequest request;
    request.set_worker_type(workerType);
    return call<pm::GetPluginStatusRequest, pm::GetPluginStatusResponse>(
        Client::status, "GetPluginStatus", std::move(request), 10s);
}

QCoro::Task<pm::ListMarketPluginsResponse> PluginGrpcService::listMarketPlugins(int page, int pageSize) const
{
    pm::ListMarketPluginsRequest request;
    request.set_sort_by(pm::MARKET_SORT_BY_POPULAR);
    request.set_page(page);
    request.set_page_size(pageSize);
    request.set_only_updatable(false);
    return call<pm::ListMarketPluginsRequest, pm::ListMarketPluginsResponse>(
        Client::preparation, "ListMarketPlugins", std::move(request), 30s);
}

QCoro::Task<pm::GetMarketPluginDetailsResponse> PluginGrpcService::getMarketPluginDetails(const QString& pluginId) const
{
    pm::GetMarketPluginDetailsRequest request;
    request.set_plugin_id(utf8(pluginId));
    return call<pm::GetMarketPluginDetailsRequest, pm::GetMarketPluginDetailsResponse>(
        Client::preparation, "GetMarketPluginDetails", std::move(request), 10s);
}

QCoro::Task<pm::GetPluginInstallPlanResponse> PluginGrpcService::getPluginInstallPlan(const QString& pluginId,
    pm::PluginDevicePreference devicePreference, WorkerType workerType, const QString& userId,
    const QString& version) const
{
    pm::GetPluginInstallPlanRequest request;
    request.set_plugin_id(utf8(pluginId));
    if (!version.isEmpty()) {
        request.set_version(utf8(version));
    }
    request.set_worker_type(workerType);
    request.set_device_preference(devicePreference);
    if (!userId.isEmpty()) {
        request.set_user_id(utf8(userId));
    }
    return call<pm::GetPluginInstallPlanRequest, pm::GetPluginInstallPlanResponse>(
        userId.isEmpty() ? Client::preparation : Client::market, "GetPluginInstallPlan", std::move(request), 120s);
}

QCoro::Task<pm::RollbackPluginResponse> PluginGrpcService::rollbackPlugin(const QString& pluginId,
    bool restartIfRunning, WorkerType workerType) const
{
    pm::RollbackPluginRequest request;
    request.set_plugin_id(utf8(pluginId));
    request.set_worker_type(workerType);
    request.set_restart_if_running(restartIfRunning);
    return call<pm::RollbackPluginRequest, pm::RollbackPluginResponse>(
        Client::market, "RollbackPlugin", std::move(request), 60s);
}

QCoro::Task<pm::UninstallPluginResponse> PluginGrpcService::uninstallPlugin(const QString& pluginId,
    bool deleteConfig, bool deleteData, WorkerType workerType) const
{
    pm::UninstallPluginRequest request;
    request.set_plugin_id(utf8(pluginId));
    request.set_delete_data(deleteData);
    request.set_delete_config(deleteConfig);
    request.set_worker_type(workerType);
    return call<pm::UninstallPluginRequest, pm::UninstallPluginResponse>(
        Client::market, "UninstallPlugin", std::move(request), 60s);
}

QCoro::Task<pm::ListPluginGPUAcceptancesResponse> PluginGrpcService::listGPUAcceptances(const QString& userId,
    const QString& pluginId) const
{
    pm::ListPluginGPUAcceptancesRequest request;
    request.set_user_id(utf8(userId));
    request.set_plugin_id(utf8(pluginId));
    request.set_include_inactive(true);
    return call<pm::ListPluginGPUAcceptancesRequest, pm::ListPluginGPUAcceptancesResponse>(
        Client::market, "ListPluginGPUAcceptances", std::move(request), 15s);
}

QCoro::Task<pm::RevokePluginGPUAcceptanceResponse> PluginGrpcService::revokeGPUAcceptance(const QString& userId,
    const QString& acceptanceId, const QString& requestId) const
{
    pm::RevokePluginGPUAcceptanceRequest request;
    request.set_user_id(utf8(userId));
    request.set_acceptance_id(utf8(acceptanceId));
    request.set_request_id(utf8(requestId));
    request.set_reason(kRevokeReason);
    return call<pm::RevokePluginGPUAcceptanceRequest, pm::RevokePluginGPUAcceptanceResponse>(
        Client::market, "RevokePluginGPUAcceptance", std::move(request), 15s);
}

QCoro::Task<pm::StartPluginResponse> PluginGrpcService::startPlugin(WorkerType workerType, const QString& pluginId) const
{
    pm::StartPluginRequest request;
    request.set_worker_type(workerType);
    if (!pluginId.isEmpty()) {
        request.set_plugin_id(utf8(pluginId));
    }
    return call<pm::StartPluginRequest, pm::StartPluginResponse>(Client::control, "StartPlugin", std::move(request), 30s);
}

QCoro::Task<pm::StopPluginResponse> PluginGrpcService::stopPlugin(WorkerType workerType, const QString& pluginId) const
{
    pm::StopPluginRequest request;
    request.set_worker_type(workerType);
    request.set_force(false);
    request.set_timeout_seconds(kStopTimeoutSeconds);
    if (!pluginId.isEmpty()) {
        request.set_plugin_id(utf8(pluginId));
    }
    return call<pm::StopPluginRequest, pm::StopPluginResponse>(Client::control, "StopPlugin", std::move(request), 35s);
}

QCoro::Task<pm::RestartPluginResponse> PluginGrpcService::restartPlugin(WorkerType workerType,
    const QString& pluginId) const
{
    pm::RestartPluginRequest request;
    request.set_worker_type(workerType);
    request.set_force(false);
    if (!pluginId.isEmpty()) {
        request.set_plugin_id(utf8(pluginId));
    }
    return call<pm::RestartPluginRequest, pm::RestartPluginResponse>(
        Client::control, "RestartPlugin", std::move(request), 60s);
}

QCoro::Task<pm::SetPluginAutoStartResponse> PluginGrpcService::setPluginAutoStart(WorkerType workerType,
    const QString& pluginId, bool enabled) const
{
    pm::SetPluginAutoStartRequest request;
    request.set_worker_type(workerType);
    request.set_plugin_id(utf8(pluginId));
    request.set_enabled(enabled);
    return call<pm::SetPluginAutoStartRequest, pm::SetPluginAutoStartResponse>(
        Client::control, "SetPluginAutoStart", std::move(request), 30s);
}

QCoro::Task<pm::SetPluginDevicePreferenceResponse> PluginGrpcService::setPluginDevicePreference(
    WorkerType workerType, pm::PluginDevicePreference preference, bool restartIfRunning) const
{
    pm::SetPluginDevicePreferenceRequest request;
    request.set_worker_type(workerType);
    request.set_preference(preference);
    request.set_restart_if_running(restartIfRunning);
    return call<pm::SetPluginDevicePreferenceRequest, pm::SetPluginDevicePreferenceResponse>(
        Client::control, "SetPluginDevicePreference", std::move(request), 60s);
}

StreamCallPtr<pm::WatchPluginStatusRequest, pm::PluginStatusEvent> PluginGrpcService::watchPluginStatus(
    const std::vector<WorkerType>& workerTypes, StreamHandlers<pm::PluginStatusEvent> handlers) const
{
    pm::WatchPluginStatusRequest request;
    for (const WorkerType type : workerTypes) {
        request.add_worker_type(type);
    }
    return stream<pm::WatchPluginStatusRequest, pm::PluginStatusEvent>(
        Client::status, "WatchPluginStatus", std::move(request), 3600s, std::move(handlers));
}

StreamCallPtr<pm::InstallPluginRequest, pm::InstallPluginProgress> PluginGrpcService::installPlugin(
    const QString& pluginId, bool autoStart, pm::PluginDevicePreference devicePreference, bool preparation,
    const QString& version, WorkerType workerType, StreamHandlers<pm::InstallPluginProgress> handlers,
    const std::optional<pm::PluginGPUAcceptanceConfirmation>& gpuAcceptance) const
{
    pm::InstallPluginRequest request;
    request.set_plugin_id(utf8(pluginId));
    if (!version.isEmpty()) {
        request.set_version(utf8(version));
    }
    request.set_auto_start(autoStart);
    request.set_worker_type(workerType);
    request.set_device_preference(devicePreference);
    if (gpuAcceptance) {
        *request.mutable_gpu_acceptance() = *gpuAcceptance;
    }
    return stream<pm::InstallPluginRequest, pm::InstallPluginProgress>(preparation ? Client::preparation : Client::market,
        "InstallPlugin", std::move(request), 1800s, std::move(handlers));
}

StreamCallPtr<pm::UpgradePluginRequest, pm::UpgradePluginProgress> PluginGrpcService::upgradePlugin(
    const QString& pluginId, const QString& targetVersion, WorkerType workerType,
    StreamHandlers<pm::UpgradePluginProgress> handlers) const
{
    pm::UpgradePluginRequest request;
    request.set_plugin_id(utf8(pluginId));
    request.set_target_version(utf8(targetVersion));
    request.set_worker_type(workerType);
    return stream<pm::UpgradePluginRequest, pm::UpgradePluginProgress>(
        Client::market, "UpgradePlugin", std::move(request), 1800s, std::move(handlers));
}

} // namespace tolvane
