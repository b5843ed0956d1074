#pragma once

// What every convert page's single-file input shares: the card look judged by the first dropped
// path, its spoken hint, the keys of its parts, the change and clear texts, the image preview of
// a chosen image when the page shows one, and the warning naming the extension it does not take.
//
//   ToolFileInput::Options drop;
//   drop.title = ...;
//   auto* input = ToolFileInput::forOneFile(convertInputOptions(std::move(drop), true, feedback), load);

#include "core/widgets/tool_page/tool_file_input.h"

namespace tolvane {

class AppFeedbackNotifier;

ToolFileInput::Options convertInputOptions(ToolFileInput::Options options, bool imagePreview, AppFeedbackNotifier& feedback);

// What the pick area of the single-file convert tools holds in its card until a file is chosen,
// from the card's options: quieter than the card's own parts, a neutral 40 px glyph over a small
// title and the formats, 24 px in from the frame.
//
//   if (!pick.chosenPath) pick.content = convertPickBody(pick);
QWidget* convertPickBody(const ToolFileInput::Options& pick);

// A batch page's file list held in the card, `padding` in from its frame and as tall as the list.
// The page takes the drops (anywhere on it); the card lights while they come.
ToolFileInput* convertFileListArea(const QString& key, int padding, QWidget* list, bool draggedOver);

}  // namespace tolvane
