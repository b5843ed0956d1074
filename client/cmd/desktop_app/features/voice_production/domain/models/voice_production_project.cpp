/*
 * Formats a project's source file size for display, with an empty string for zero or negative
 * sizes.
 */
#include "features/voice_production/domain/models/voice_production_project.h"

#include "core/labels/format_utils.h"

namespace tolvane::voice_production {

QString VoiceProductionProject::fileSizeFormatted() const
{
    return sourceFileSize > 0 ? formatFileSize(sourceFileSize) : QString();
}

} // namespace tolvane::voice_production
