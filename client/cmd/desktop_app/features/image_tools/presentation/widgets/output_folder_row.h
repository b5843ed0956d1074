#pragma once

// The bordered folder row of an image tool's output section, on the tool page's output location
// row: a folder icon and the chosen folder (shortened in the middle), or the hint in the hint
// colour while none is chosen; a click asks for the folder. The effects, stitch, GIF, overlay and
// code pages also show a check mark once a folder is chosen.

#include "core/widgets/tool_page/output_location_row.h"

#include <functional>

namespace tolvane {

enum class FolderCheckMark { none, whenChosen };

// An empty `emptyText` gives "Select output folder".
OutputLocationRow* outputFolderRow(std::function<void()> onPick, const QString& key, const QString& emptyText = {},
                                   FolderCheckMark checkMark = FolderCheckMark::none);

}  // namespace tolvane
