#pragma once

// The four vendor cards of the GPU page (NVIDIA, AMD, Intel, Apple Silicon): each row's value,
// state and guide, and the card that shows them.

#include "features/environment/gpu/domain/models/gpu_environment.h"
#include "features/environment/gpu/presentation/pages/gpu_info_row.h"

#include <QList>

class QWidget;

namespace tolvane {

QList<GpuInfoRowSpec> nvidiaRows(const GpuEnvironment& environment);
QList<GpuInfoRowSpec> amdRows(const GpuEnvironment& environment);
QList<GpuInfoRowSpec> intelRows(const GpuEnvironment& environment);
QList<GpuInfoRowSpec> appleRows(const GpuEnvironment& environment);

// A vendor card with its badge, title and rows; each follows `follow`. The rows of a vendor are
// the same ones in every record, each with its own value and state.
QWidget* gpuVendorCard(GpuVendor vendor, const Follow& follow, std::function<QString()> title,
    std::function<QList<GpuInfoRowSpec>()> rows);

} // namespace tolvane
