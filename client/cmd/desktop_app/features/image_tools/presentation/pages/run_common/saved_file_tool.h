#pragma once

// A one-image tool on the one-file page whose call writes one file where the service names it:
// its ends told as the image tools' saved-file runs tell theirs, and the output folder asked at a
// start that has none yet.
//
//   tellAsSavedFile(tool, {.doneTitleKey = ..., .failedKey = ..., .failedFallback = "保存失败: {error}"});
//   askFolderWhenMissing(tool, *this, [this] { return settings_.outputDir.isEmpty(); }, [this](const QString& f) { ... });

#include "features/image_tools/presentation/pages/run_common/image_tool_run.h"

#include "core/tool_pages/one_file_tool.h"

#include <functional>

namespace tolvane {

// A failure as an error in the failed words, a success as the written file (or the done title
// alone when none is named) under the done title.
void tellAsSavedFile(OneFileTool& tool, SavedFileRunTexts texts);

// While `missing` says so, a start first asks for the folder: no answer cancels the run, an answer
// goes to the call as the run's chosen() and to `onChosen` for later runs.
void askFolderWhenMissing(OneFileTool& tool, OneFileToolPage& page, std::function<bool()> missing,
                          std::function<void(const QString& folder)> onChosen);

}  // namespace tolvane
