#pragma once

// What every video page's file block shares: the tinted card look, which takes no drops, its keys
// and glyphs, the browse and reselect texts, and the title and hint a page does not give.
//
//   ToolFileInput::Options file;
//   file.onPickFiles = [this] { pick(); };
//   file.chosenPath = name;
//   auto* block = new ToolFileInput(videoInputOptions(std::move(file)));

#include "core/widgets/tool_page/tool_file_input.h"

namespace tolvane {

ToolFileInput::Options videoInputOptions(ToolFileInput::Options options);

}  // namespace tolvane
