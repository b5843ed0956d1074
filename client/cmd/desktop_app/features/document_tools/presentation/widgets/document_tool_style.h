#pragma once

// The document tools' looks and automation keys for the tool page's parts: the progress block of
// a run over its start button, and the result card of a written file, as every document page
// shows them.
//
//   const DocumentRunFoot foot = documentRunFoot(run, {.key = ..., .run = &run});
//   frame->setBottomBar(foot.widget);  // foot.bar->startButton(): the start button
//   auto* card = documentResultCard({.success = true, .message = ..., .onOpenFolder = open});

#include "core/widgets/tool_page/file_result_card.h"
#include "core/widgets/tool_page/tool_run_bar.h"
#include "core/widgets/tool_page/tool_run_progress.h"

namespace tolvane::document_tools {

// The foot of a document page: the run's progress block (shown while it works, its percentage at
// the message's end) `spacing` above the start bar (-1: the style's spacing), in the bar's margins.
struct DocumentRunFoot {
    QWidget* widget = nullptr;
    ToolRunBar* bar = nullptr;
};
DocumentRunFoot documentRunFoot(ToolRunBase& run, ToolRunBar::Params bar, int spacing = -1);
// The card's parts named document_tools_result_message, _detail, _close, _open and _folder.
ToolResultCard* documentResultCard(FileResult result, QWidget* parent = nullptr);

}  // namespace tolvane::document_tools
