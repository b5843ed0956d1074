#pragma once

// The disk page ("/environment/disk" and the "磁盘" tab): the physical disks in the order
// received, then the partitions fullest first.

#include "features/environment/disk/state/disk_provider.h"
#include "features/environment/presentation/widgets/environment_page_frame.h"

namespace tolvane {

class DiskEnvPage : public EnvironmentHolderPage<DiskEnvNotifier> {
    Q_OBJECT
public:
    explicit DiskEnvPage(ProviderContainer& scope, QWidget* parent = nullptr);

protected:
    QWidget* buildContent() override;
};

} // namespace tolvane
