#pragma once

// The document tools' looks and automation keys for the tool page's parts: the progress block of
// a run, the result card of a written file and the clear button of a chosen output place, as every
// document page shows them.
//
//   auto* bar = new ToolRunBar({.key = ..., .run = run_, .runProgress = documentProgressStyle()});
//   auto* card = documentResultCard({.success = true, .message = ..., .onOpenFolder = open});
//   folder.chosenMark = clearOutputButton("pdf_merge_clear_output_dir", [this] { ... });

#include "core/widgets/tool_page/file_result_card.h"
#include "core/widgets/tool_page/tool_run_progress.h"

#include <QToolButton>

#include <functional>

namespace tolvane::document_tools {

ToolRunProgressStyle documentProgressStyle();
// The card's parts named document_tools_result_message, _detail, _close, _open and _folder.
ToolResultCard* documentResultCard(FileResult result, QWidget* parent = nullptr);
// The close glyph at the end of an output row once a place is chosen; a click forgets the place.
QToolButton* clearOutputButton(const QString& key, std::function<void()> onClear);

}  // namespace tolvane::document_tools
