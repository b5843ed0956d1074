#pragma once

// What every video page's file block shares: the tinted card look, which takes no drops, its keys
// and glyph, the browse text, and the title and hint a page does not give. Once a video is
// chosen the card holds the page's view of it (video_chosen_file.h).
//
//   ToolFileInput::Options file;
//   file.onPickFiles = [this] { pick(); };
//   file.content = videoChosenFileView({.name = name}, [this] { pick(); });
//   auto* block = new ToolFileInput(videoInputOptions(std::move(file)));

#include "core/widgets/tool_page/tool_file_input.h"

namespace tolvane {

ToolFileInput::Options videoInputOptions(ToolFileInput::Options options);

}  // namespace tolvane
