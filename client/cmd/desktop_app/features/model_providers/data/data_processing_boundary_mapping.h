#pragma once

#include "core/labels/data_processing_boundary.h"

namespace tolvane {

// Wire numbers 1 to 4 name the boundaries; every other number is `unspecified`.
DataProcessingBoundary dataProcessingBoundaryFromProtoValue(int wire);

} // namespace tolvane
