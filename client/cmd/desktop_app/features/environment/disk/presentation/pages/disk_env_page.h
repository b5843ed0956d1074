#pragma once

// The disk page ("/environment/disk" and the "磁盘" tab): the physical disks in the order
// received, then the partitions fullest first.

#include "core/widgets/layout/keyed_widgets.h"
#include "features/environment/disk/presentation/pages/disk_cards.h"
#include "features/environment/disk/state/disk_provider.h"
#include "features/environment/presentation/widgets/environment_page_frame.h"

#include <memory>

namespace tolvane {

class DiskEnvPage : public EnvironmentHolderPage<DiskEnvNotifier> {
    Q_OBJECT
public:
    explicit DiskEnvPage(ProviderContainer& scope, QWidget* parent = nullptr);

protected:
    QWidget* buildContent() override;

private:
    std::unique_ptr<KeyedWidgets<DiskDevice, DiskDeviceCard>> devices_;           // by name and kind
    std::unique_ptr<KeyedWidgets<DiskPartition, DiskPartitionCard>> partitions_;  // by mount point
};

} // namespace tolvane
