/*
 * Converts the node agent's GPU response into the page's own record and defines the two providers
 * that supply it. The service provider hands out the shared gRPC service; the notifier provider
 * combines it with the call to make, mapGpuResponse() and the failure texts. The mapping keeps no
 * state and contacts nothing, so it can be called on a response built by hand.
 */
#include "features/environment/gpu/state/gpu_provider.h"

#include "features/environment/state/environment_notifier_factory.h"

namespace tolvane {

namespace env = brivanta::facade::environment;

namespace {

EnvironmentFetchTexts fetchTexts()
{
    EnvironmentFetchTexts texts{QStringLiteral("GpuEnvProvider"), QStringLiteral("获取 GPU 环境信息失败")};
    texts.failureKey = QStringLiteral("environment.gpu.fetch_failed");
    texts.failureDefault = QStringLiteral("获取 GPU 环境信息失败: {error}");
    return texts;
}

} // namespace

namespace {

// Any wire value without a case here, including one added to the message later, becomes `unknown`
// and so gets the neutral colour and the fallback name.
GpuVendor vendorOf(env::GpuVendor vendor)
{
    switch (vendor) {
    case env::GPU_VENDOR_NVIDIA: return GpuVendor::nvidia;
    case env::GPU_VENDOR_AMD: return GpuVendor::amd;
    case env::GPU_VENDOR_INTEL: return GpuVendor::intel;
    case env::GPU_VENDOR_APPLE: return GpuVendor::apple;
    default: return GpuVendor::unknown;
    }
}

// NVIDIA devices report every figure; the others report 0 for what they do not measure.
std::optional<int> figure(int value, bool keepZero)
{
    // With `keepZero` a 0 is a real reading: a fan speed of 0 from an NVIDIA device stays 0. From
    // another vendor the same 0 becomes "no value", while a temperature of 45 is kept for both.
    if (keepZero || value != 0) {
        return value;
    }
    return std::nullopt;
}

GpuDeviceInfo mapGpu(const env::GpuDeviceInfo& gpu)
{
    // Decided once for the device and passed to all five figures below, so they follow the same
    // rule for 0.
    const bool nvidia = gpu.vendor() == env::GPU_VENDOR_NVIDIA;
    GpuDeviceInfo device;
    device.index = gpu.index();
    device.name = QString::fromStdString(gpu.name());
    // The memory sizes bypass figure(): a 0 stays 0 for every vendor.
    device.memoryTotalBytes = gpu.memory_total_bytes();
    device.memoryUsedBytes = gpu.memory_used_bytes();
    device.computeCapability = QString::fromStdString(gpu.compute_capability());
    device.gpuUtilization = figure(gpu.gpu_utilization(), nvidia);
    device.temperature = figure(gpu.temperature(), nvidia);
    device.powerWatts = figure(gpu.power_watts(), nvidia);
    device.powerLimitWatts = figure(gpu.power_limit_watts(), nvidia);
    device.fanSpeed = figure(gpu.fan_speed(), nvidia);
    device.vendor = vendorOf(gpu.vendor());
    return device;
}

} // namespace

// Fields the agent did not set read as false, 0 or empty in protobuf, so they arrive here as "not
// available" or "not detected" and need no checks. A new field must be copied here by hand, or the
// page keeps its default.
GpuEnvironment mapGpuResponse(const env::GpuEnvironmentResponse& response)
{
    auto text = [](const std::string& value) { return QString::fromStdString(value); };
    GpuEnvironment environment;
    environment.nvmlAvailable = response.nvml_available();
    environment.driverVersion = text(response.driver_version());
    environment.cudaVersion = text(response.cuda_version());
    environment.cudaRuntimeAvailable = response.cuda_runtime_available();
    environment.cudaRuntimeVersion = text(response.cuda_runtime_version());
    environment.cudnnAvailable = response.cudnn_available();
    environment.cudnnVersion = text(response.cudnn_version());
    environment.rocmAvailable = response.rocm_available();
    environment.rocmVersion = text(response.rocm_version());
    environment.amdDriverVersion = text(response.amd_driver_version());
    environment.intelGpuToolsAvailable = response.intel_gpu_tools_available();
    environment.intelDriverVersion = text(response.intel_driver_version());
    environment.oneapiAvailable = response.oneapi_available();
    environment.oneapiVersion = text(response.oneapi_version());
    environment.metalAvailable = response.metal_available();
    environment.metalGpuFamily = text(response.metal_gpu_family());
    environment.mpsAvailable = response.mps_available();
    environment.os = text(response.os());
    environment.arch = text(response.arch());
    // Devices are appended in the order of the response; nothing is sorted or dropped.
    for (const env::GpuDeviceInfo& gpu : response.gpus()) {
        environment.gpus.append(mapGpu(gpu));
    }
    // Copied beside the data and not in place of it, so a record can carry both devices and an
    // error line.
    environment.errorMessage = text(response.error_message());
    return environment;
}

// Points to the process-wide service, which the provider does not own and must not delete.
const Provider<const GpuGrpcService*> gpuGrpcServiceProvider{
    "gpuGrpcServiceProvider", [](Ref&) -> const GpuGrpcService* { return &GpuGrpcService::instance(); }};

// Must stay below gpuGrpcServiceProvider, which it uses: objects at namespace scope in one file
// are initialised in the order of their definitions. The list at the end names what the notifier
// depends on, the service and the connection state.
const NotifierProvider<GpuEnvironmentNotifier> gpuEnvironmentProvider{"gpuEnvironmentProvider",
    environmentNotifierFactory<GpuEnvironmentNotifier>(
        gpuGrpcServiceProvider, &GpuGrpcService::getGpuEnvironment, mapGpuResponse, fetchTexts()),
    {&gpuGrpcServiceProvider, &connectionNotifierProvider}};

} // namespace tolvane
