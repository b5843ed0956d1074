#pragma once

// One GPU: its number, vendor, name and compute capability, its memory bar and the live figures
// it reported.

#include "features/environment/gpu/domain/models/gpu_environment.h"
#include "features/environment/presentation/widgets/environment_card.h"

namespace tolvane {

// The chip text and tooltip of a device's compute capability ("CC 8.6" / "CUDA 计算能力").
QPair<QString, QString> computeCapabilityChip(const GpuDeviceInfo& gpu);

class GpuDeviceCard : public EnvironmentCard {
    Q_OBJECT
public:
    explicit GpuDeviceCard(const GpuDeviceInfo& gpu, QWidget* parent = nullptr);
};

} // namespace tolvane
