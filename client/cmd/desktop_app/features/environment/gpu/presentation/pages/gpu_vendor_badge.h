#pragma once

// The vendor label of the GPU page ("NVIDIA", "AMD", "Intel", "Apple", "未知") on the vendor's
// colour, and that colour.

#include "core/widgets/text/themed_text.h"
#include "features/environment/gpu/domain/models/gpu_environment.h"

class QLabel;

namespace tolvane {

ColorFn gpuVendorColor(GpuVendor vendor);
QString gpuVendorName(GpuVendor vendor);
QLabel* gpuVendorBadge(GpuVendor vendor);

} // namespace tolvane
