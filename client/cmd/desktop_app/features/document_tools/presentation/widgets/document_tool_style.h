#pragma once

// The document tools' looks and automation keys for the tool page's parts: the progress block of
// a run and the result card of a written file, as every document page shows them.
//
//   auto* bar = new ToolRunBar({.key = ..., .run = run_, .runProgress = documentProgressStyle()});
//   auto* card = documentResultCard({.success = true, .message = ..., .onOpenFolder = open});

#include "core/widgets/tool_page/file_result_card.h"
#include "core/widgets/tool_page/tool_run_progress.h"

namespace tolvane::document_tools {

ToolRunProgressStyle documentProgressStyle();
// The card's parts named document_tools_result_message, _detail, _close, _open and _folder.
ToolResultCard* documentResultCard(FileResult result, QWidget* parent = nullptr);

}  // namespace tolvane::document_tools
