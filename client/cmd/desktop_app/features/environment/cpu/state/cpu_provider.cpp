/*
 * Wires the processor page's data source: environmentNotifierFactory() takes the service provider,
 * the member function to call, the mapper for its reply and the failure texts, and gives the
 * factory for CpuEnvNotifier. The service is reached through cpuGrpcServiceProvider, so putting
 * another one there changes where the data comes from.
 */
#include "features/environment/cpu/state/cpu_provider.h"

#include "features/environment/state/environment_notifier_factory.h"

namespace tolvane {

namespace env = brivanta::facade::environment;

// Figures stay in the units received, MHz and bytes; turning them into text is left to CpuInfo's
// formatting methods.
CpuInfo mapCpuResponse(const env::CpuEnvironmentResponse& response)
{
    CpuInfo info;
    info.model = QString::fromStdString(response.model());
    info.arch = QString::fromStdString(response.arch());
    info.physicalCores = response.physical_cores();
    info.logicalCores = response.logical_cores();
    info.baseFreqMhz = response.base_freq_mhz();
    info.maxFreqMhz = response.max_freq_mhz();
    info.l1dCacheBytes = response.l1d_cache_bytes();
    info.l1iCacheBytes = response.l1i_cache_bytes();
    info.l2CacheBytes = response.l2_cache_bytes();
    info.l3CacheBytes = response.l3_cache_bytes();
    for (const std::string& flag : response.features()) {
        info.features.append(QString::fromStdString(flag));
    }
    info.errorMessage = QString::fromStdString(response.error_message());
    return info;
}

const Provider<const CpuGrpcService*> cpuGrpcServiceProvider{
    "cpuGrpcServiceProvider", [](Ref&) -> const CpuGrpcService* { return &CpuGrpcService::instance(); }};

const NotifierProvider<CpuEnvNotifier> cpuEnvProvider{"cpuEnvProvider",
    environmentNotifierFactory<CpuEnvNotifier>(
        cpuGrpcServiceProvider, &CpuGrpcService::getCpuEnvironment, mapCpuResponse,
        {QStringLiteral("CpuProvider"), QStringLiteral("获取 CPU 信息失败")}),
    {&cpuGrpcServiceProvider, &connectionNotifierProvider}};

} // namespace tolvane
