#pragma once

// The image tools' named looks of the shared tool page parts; the page gives the keys' prefix.
//
//   column->addWidget(new ToolRunProgressBlock(kit::batchRunProgressStyle(), *run_, "batch_watermark"));
//   column->addWidget(new ToolResultCard(kit::batchRunSummaryStyle(), *run_, "batch_watermark"));

#include "core/widgets/tool_page/tool_result_card.h"
#include "core/widgets/tool_page/tool_run_progress.h"

namespace tolvane::kit {

// A batch run's progress in the run bar: its line ("处理中: 2/5") and the cancel beside it, no
// frame of its own and no spinner (the start button turns its own).
ToolRunProgressStyle batchRunProgressStyle();
// A batch run's summary in the run bar: the status glyph beside the counts, the failed items
// under them in the warning colour, on the bar itself.
ToolResultCard::Style batchRunSummaryStyle();

}  // namespace tolvane::kit
