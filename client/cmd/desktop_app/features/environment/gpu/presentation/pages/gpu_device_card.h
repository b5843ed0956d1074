#pragma once

// One GPU: its number, vendor, name and compute capability, its memory bar and the live figures
// it reported. Built once per device.

#include "features/environment/gpu/domain/models/gpu_environment.h"
#include "features/environment/presentation/widgets/environment_card.h"

namespace tolvane {

// The chip text and tooltip of a device's compute capability ("CC 8.6" / "CUDA 计算能力").
QPair<QString, QString> computeCapabilityChip(const GpuDeviceInfo& gpu);

class GpuDeviceCard : public EnvironmentCard {
    Q_OBJECT
public:
    explicit GpuDeviceCard(const GpuDeviceInfo& gpu, QWidget* parent = nullptr);

    // Shows another reading of the same device (its number and vendor stay) in place.
    void setGpu(const GpuDeviceInfo& gpu);

signals:
    void gpuChanged();

private:
    GpuDeviceInfo gpu_;
};

} // namespace tolvane
