/*
 * Maps the node agent's operating system reply to an OsInfo and defines the providers that fetch
 * it. The notifier is built around a fetch function that asks the service, passes the reply
 * through mapOsResponse and takes its log tag and failure text from fetchTexts.
 */
#include "features/environment/os/presentation/providers/os_provider.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/state/ref.h"
#include "features/environment/presentation/environment_fetch.h"

namespace tolvane {

namespace env = brivanta::facade::environment;

namespace {

EnvironmentFetchTexts fetchTexts()
{
    EnvironmentFetchTexts texts{QStringLiteral("OsProvider"), QStringLiteral("获取 OS 信息失败")};
    return texts;
}

} // namespace

// Fields are copied one to one, with UTF-8 strings converted to QString. A user count below 0 is
// passed on as it is, since OsInfo reads it as unknown.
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

const Provider<const OsGrpcService*> osGrpcServiceProvider{
    "osGrpcServiceProvider", [](Ref&) -> const OsGrpcService* { return &OsGrpcService::instance(); }};

const NotifierProvider<OsEnvNotifier> osEnvProvider{
    "osEnvProvider",
    [](Ref& ref) {
        // The result is not used: the watch is there to tie this provider to the connection state.
        // The service is only read, so it is looked up once per build of the notifier.
        ref.watch(connectionNotifierProvider);
        const OsGrpcService* service = ref.read(osGrpcServiceProvider);
        // The lambdas capture the service pointer by value, because the fetch runs after this
        // factory has returned; the service must therefore outlive the notifier.
        return std::make_unique<OsEnvNotifier>([service] {
            return fetchEnvironmentRecord<OsInfo, env::OsEnvironmentResponse>(service,
                [service] { return service->getOsEnvironment(); }, mapOsResponse, fetchTexts());
        });
    },
    {&osGrpcServiceProvider, &connectionNotifierProvider}};

} // namespace tolvane
