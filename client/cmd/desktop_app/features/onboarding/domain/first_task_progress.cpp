/*
 * Derives the current stage and the number of finished steps from the four flags alone, so neither
 * can disagree with them.
 */
#include "features/onboarding/domain/first_task_progress.h"

namespace tolvane {

FirstTaskStage FirstTaskProgress::stage() const
{
    if (!importSubmitted) {
        return FirstTaskStage::importFiles;
    }
    if (!searchSucceeded) {
        return FirstTaskStage::searchFiles;
    }
    if (!aiAnswerSucceeded) {
        return FirstTaskStage::askAi;
    }
    if (!resultSaved) {
        return FirstTaskStage::saveResult;
    }
    return FirstTaskStage::completed;
}

int FirstTaskProgress::completedCount() const
{
    // Can run ahead of stage(): with import and AI answer done but no search, this is 2 while the
    // stage is searchFiles.
    return int(importSubmitted) + int(searchSucceeded) + int(aiAnswerSucceeded) + int(resultSaved);
}

}  // namespace tolvane
