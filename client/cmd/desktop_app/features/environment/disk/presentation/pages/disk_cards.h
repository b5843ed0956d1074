#pragma once

// The disk page's two cards: one physical disk (kind icon and colour, title, size and kind badge)
// and one partition (mount point, device and file system, read-only badge, fill bar and figures).
// Each is built once; a refreshed reading of its disk or partition is set in place. A disk's kind
// (its icon and colour) is fixed with the card: the page keys its cards by name and kind.

#include "features/environment/disk/domain/models/disk_info.h"
#include "features/environment/presentation/widgets/environment_card.h"

namespace tolvane {

// The colour of a disk kind: NVMe the tertiary colour, SSD info, HDD warning, else neutral.
ColorFn diskKindColor(DiskKind kind);

class DiskDeviceCard : public EnvironmentCard {
    Q_OBJECT
public:
    explicit DiskDeviceCard(const DiskDevice& device, QWidget* parent = nullptr);

    void setDevice(const DiskDevice& device);

signals:
    void deviceChanged();

private:
    DiskDevice device_;
};

class DiskPartitionCard : public EnvironmentCard {
    Q_OBJECT
public:
    explicit DiskPartitionCard(const DiskPartition& partition, QWidget* parent = nullptr);

    void setPartition(const DiskPartition& partition);

signals:
    void partitionChanged();

private:
    DiskPartition partition_;
};

} // namespace tolvane
