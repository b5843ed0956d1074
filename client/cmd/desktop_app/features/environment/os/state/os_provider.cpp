/*
 * Maps the node agent's operating system reply to an OsInfo and defines the service and notifier
 * providers. environmentNotifierFactory joins the parts: service provider, member function to
 * call, mapping and failure texts.
 */
#include "features/environment/os/state/os_provider.h"

#include "features/environment/state/environment_notifier_factory.h"

namespace tolvane {

namespace env = brivanta::facade::environment;

// The reply's error message travels inside the record, next to whatever data came with it, so the
// page can show both.
OsInfo mapOsResponse(const env::OsEnvironmentResponse& response)
{
    OsInfo info;
    info.os = QString::fromStdString(response.os());
    info.distroVersion = QString::fromStdString(response.distro_version());
    info.distroPretty = QString::fromStdString(response.distro_pretty());
    info.kernelVersion = QString::fromStdString(response.kernel_version());
    info.hostname = QString::fromStdString(response.hostname());
    info.arch = QString::fromStdString(response.arch());
    info.uptimeSeconds = response.uptime_seconds();
    info.timezone = QString::fromStdString(response.timezone());
    info.timezoneOffsetSeconds = response.timezone_offset_seconds();
    info.loggedInUsers = response.logged_in_users();
    info.locale = QString::fromStdString(response.locale());
    info.errorMessage = QString::fromStdString(response.error_message());
    return info;
}

// The provider hands out a pointer to the process-wide service and does not own it.
const Provider<const OsGrpcService*> osGrpcServiceProvider{
    "osGrpcServiceProvider", [](Ref&) -> const OsGrpcService* { return &OsGrpcService::instance(); }};

// Both providers in the closing list are dependencies: the service that is asked and the
// connection state.
const NotifierProvider<OsEnvNotifier> osEnvProvider{"osEnvProvider",
    environmentNotifierFactory<OsEnvNotifier>(
        osGrpcServiceProvider, &OsGrpcService::getOsEnvironment, mapOsResponse,
        {QStringLiteral("OsProvider"), QStringLiteral("获取 OS 信息失败")}),
    {&osGrpcServiceProvider, &connectionNotifierProvider}};

} // namespace tolvane
