#include "features/environment/software/data/services/software_grpc_service.h"

#include "core/connection/recovery/node_agent_connector.h"

namespace tolvane {

namespace {

std::string method(const char* name)
{
    return std::string("/brivanta.facade.environment.SoftwareEnvironmentService/") + name;
}

const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("SoftEnvGrpc"));
    return log;
}

} // namespace

SoftwareGrpcService& SoftwareGrpcService::instance()
{
    static SoftwareGrpcService service(NodeAgentConnector::instance());
    return service;
}

QCoro::Task<env::SoftwareEnvironmentResponse> SoftwareGrpcService::getSoftwareEnvironment() const
{
    return fetch<env::GetSoftwareEnvironmentRequest, env::SoftwareEnvironmentResponse>(
        method("GetSoftwareEnvironment"), env::GetSoftwareEnvironmentRequest(), kTimeout, logger(),
        QStringLiteral("获取软件环境信息失败: "));
}

QCoro::Task<env::SoftwareInstallPlanResponse> SoftwareGrpcService::getSoftwareInstallPlan(QStringList componentIds) const
{
    env::GetSoftwareInstallPlanRequest request;
    for (const QString& id : componentIds) {
        request.add_component_ids(id.toStdString());
    }
    return fetch<env::GetSoftwareInstallPlanRequest, env::SoftwareInstallPlanResponse>(
        method("GetSoftwareInstallPlan"), std::move(request), kTimeout, logger(), QStringLiteral("获取软件安装计划失败: "));
}

QCoro::Task<env::CheckSoftwareRegistryResponse> SoftwareGrpcService::checkSoftwareRegistry(
    QList<env::SoftwareRegistryType> types, bool useMirror) const
{
    env::CheckSoftwareRegistryRequest request;
    for (env::SoftwareRegistryType type : types) {
        request.add_types(type);
    }
    request.set_use_mirror(useMirror);
    return fetch<env::CheckSoftwareRegistryRequest, env::CheckSoftwareRegistryResponse>(
        method("CheckSoftwareRegistry"), std::move(request), kRegistryCheckTimeout, logger(),
        QStringLiteral("检查软件 registry 连通性失败: "));
}

QCoro::Task<env::SaveSoftwareRegistryConfigResponse> SoftwareGrpcService::saveSoftwareRegistryConfig(
    QList<env::SoftwareRegistryEndpoint> endpoints) const
{
    env::SaveSoftwareRegistryConfigRequest request;
    for (const env::SoftwareRegistryEndpoint& endpoint : endpoints) {
        *request.add_endpoints() = endpoint;
    }
    return fetch<env::SaveSoftwareRegistryConfigRequest, env::SaveSoftwareRegistryConfigResponse>(
        method("SaveSoftwareRegistryConfig"), std::move(request), kTimeout, logger(),
        QStringLiteral("保存软件 registry 配置失败: "));
}

SoftwareInstallStream SoftwareGrpcService::installSoftware(QStringList componentIds,
    QList<env::SoftwareRegistryEndpoint> overrides, StreamHandlers<env::SoftwareInstallEvent> handlers) const
{
    env::InstallSoftwareRequest request;
    for (const QString& id : componentIds) {
        request.add_component_ids(id.toStdString());
    }
    for (const env::SoftwareRegistryEndpoint& endpoint : overrides) {
        *request.add_registry_overrides() = endpoint;
    }
    return serverStream<env::InstallSoftwareRequest, env::SoftwareInstallEvent>(method("InstallSoftware"),
        std::move(request), createCallOptions(kInstallTimeout), std::move(handlers));
}

} // namespace tolvane
