/*
 * Answers one file's status from a reading, testing the index switch before the lookup so that a
 * disabled index overrides any stored state.
 */
#include "features/knowledge/state/visual_files_snapshot.h"

namespace tolvane {

VisualFileStatus VisualFilesSnapshot::status(const QString& fileRecordId) const
{
    if (!configuration.configuration.enabled)
        return {fileRecordId.toStdString(), VisualFilePhase::disabled, 0};
    const auto found = states.constFind(fileRecordId);
    if (found == states.constEnd())
        return {fileRecordId.toStdString(), VisualFilePhase::pending, 0};
    return *found;
}

} // namespace tolvane
