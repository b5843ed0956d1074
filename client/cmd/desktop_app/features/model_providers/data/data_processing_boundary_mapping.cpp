/*
 * Maps a wire number to a processing boundary, with `cloud` passed as the enum's last member.
 */
#include "features/model_providers/data/data_processing_boundary_mapping.h"

#include "core/utils/enum_fallback.h"

namespace tolvane {

DataProcessingBoundary dataProcessingBoundaryFromProtoValue(int wire)
{
    return enumOrUnspecified(wire, DataProcessingBoundary::cloud);
}

} // namespace tolvane
