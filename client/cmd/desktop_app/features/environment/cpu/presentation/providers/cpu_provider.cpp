/*
 * Supplies the processor page's state from two providers: one gives the process-wide gRPC service,
 * the other builds the notifier around a fetch function. That function calls getCpuEnvironment(),
 * with mapCpuResponse() to turn the reply into a CpuInfo and fetchTexts() for the wording of a
 * failure.
 */
#include "features/environment/cpu/presentation/providers/cpu_provider.h"

#include "core/connection/recovery/connection_providers.h"
#include "core/state/ref.h"
#include "features/environment/presentation/environment_fetch.h"

namespace tolvane {

namespace env = brivanta::facade::environment;

namespace {

EnvironmentFetchTexts fetchTexts()
{
    EnvironmentFetchTexts texts{QStringLiteral("CpuProvider"), QStringLiteral("获取 CPU 信息失败")};
    return texts;
}

} // namespace

// Flags keep the order of the reply, and the reply's own error text travels in the record beside
// whatever data came with it.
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

const NotifierProvider<CpuEnvNotifier> cpuEnvProvider{
    "cpuEnvProvider",
    [](Ref& ref) {
        // The result is not used: watching is what ties the notifier to the connection state, so
        // that a change there leads to a new fetch.
        ref.watch(connectionNotifierProvider);
        const CpuGrpcService* service = ref.read(cpuGrpcServiceProvider);
        // The service pointer is captured by value because the fetch can run after this factory
        // and its locals are gone.
        return std::make_unique<CpuEnvNotifier>([service] {
            return fetchEnvironmentRecord<CpuInfo, env::CpuEnvironmentResponse>(service,
                [service] { return service->getCpuEnvironment(); }, mapCpuResponse, fetchTexts());
        });
    },
    {&cpuGrpcServiceProvider, &connectionNotifierProvider}};

} // namespace tolvane
