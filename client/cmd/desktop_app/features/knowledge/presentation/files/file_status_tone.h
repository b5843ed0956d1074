#pragma once

// The status colour of a knowledge-base file, as the file detail and the chunk viewer show it:
// pending neutral, processing info, completed success, failed error.

#include "features/knowledge/domain/kb_file_enums.h"

#include "core/theme/status_visual_theme.h"

#include <QColor>

namespace tolvane {

inline QColor kbFileStatusColor(FileProcessingStatus status, const StatusVisualTheme& visual)
{
    switch (status) {
    case FileProcessingStatus::pending: return visual.neutral;
    case FileProcessingStatus::processing: return visual.info;
    case FileProcessingStatus::completed: return visual.success;
    case FileProcessingStatus::failed: return visual.error;
    }
    return visual.neutral;
}

} // namespace tolvane
