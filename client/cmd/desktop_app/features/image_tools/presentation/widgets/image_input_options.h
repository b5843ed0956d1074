#pragma once

// What every image tool's file input shares: its key, the text of the pick-files button, a drop
// taking every extension of those formats (JPG takes
// .jpeg too, as the pickers do; see image_formats.h), and the warning naming the formats of a drop
// that the tool does not read. The page gives the rest.
//
//   ToolFileInput::Options zone;
//   zone.title = ...;
//   zone.acceptedTypes = {"JPG", "PNG"};
//   auto* input = new ToolFileInput(kit::imageInputOptions(std::move(zone), feedback));

#include "core/widgets/tool_page/tool_file_input.h"

namespace tolvane {

class AppFeedbackNotifier;

namespace kit {

ToolFileInput::Options imageInputOptions(ToolFileInput::Options options, AppFeedbackNotifier& feedback);

}  // namespace kit
}  // namespace tolvane
