/*
 * Turns the node agent's disk reply into a DiskInfo and sets up the notifier that the disk page
 * follows. The factory ties the steps into one path: the service from diskGrpcServiceProvider, its
 * getDiskEnvironment() call, then mapDiskResponse().
 */
#include "features/environment/disk/state/disk_provider.h"

#include "features/environment/state/environment_notifier_factory.h"

namespace tolvane {

namespace env = brivanta::facade::environment;

DiskInfo mapDiskResponse(const env::DiskEnvironmentResponse& response)
{
    DiskInfo info;
    for (const env::DiskPartitionInfo& partition : response.partitions()) {
        // The braces fill DiskPartition by position, so the values must follow its declaration
        // order. Total, used and free bytes share a type, and swapping two of them would still
        // compile.
        info.partitions.append({QString::fromStdString(partition.device()), QString::fromStdString(partition.mount_point()),
            QString::fromStdString(partition.fs_type()), partition.total_bytes(), partition.used_bytes(),
            partition.free_bytes(), partition.usage_percent(), partition.read_only()});
    }
    for (const env::DiskDeviceInfo& device : response.devices()) {
        info.devices.append({QString::fromStdString(device.name()), QString::fromStdString(device.model()),
            device.size_bytes(), QString::fromStdString(device.disk_type())});
    }
    // An error text does not empty the lists; the record can carry both, and the page shows each
    // on its own.
    info.errorMessage = QString::fromStdString(response.error_message());
    return info;
}

const Provider<const DiskGrpcService*> diskGrpcServiceProvider{
    "diskGrpcServiceProvider", [](Ref&) -> const DiskGrpcService* { return &DiskGrpcService::instance(); }};

const NotifierProvider<DiskEnvNotifier> diskEnvProvider{"diskEnvProvider",
    environmentNotifierFactory<DiskEnvNotifier>(
        diskGrpcServiceProvider, &DiskGrpcService::getDiskEnvironment, mapDiskResponse,
        {QStringLiteral("DiskProvider"), QStringLiteral("获取磁盘信息失败")}),
    {&diskGrpcServiceProvider, &connectionNotifierProvider}};

} // namespace tolvane
