#pragma once

// The image tools' named looks of the shared tool page parts, with their keys.
//
//   column->addWidget(new ToolRunProgressBlock(kit::batchRunProgressStyle("batch_watermark"), *run_));
//   column->addWidget(new ToolResultCard(kit::batchRunSummaryStyle("batch_watermark"), *run_));

#include "core/widgets/tool_page/tool_result_card.h"
#include "core/widgets/tool_page/tool_run_progress.h"

namespace tolvane::kit {

// A batch run's progress in the run bar: its line ("处理中: 2/5") and the cancel beside it, no
// frame of its own and no spinner (the start button turns its own). Keyed "<prefix>_progress"
// and "<prefix>_cancel".
ToolRunProgressStyle batchRunProgressStyle(const QString& prefix);
// A batch run's summary in the run bar: the status glyph beside the counts, the failed items
// under them in the warning colour, on the bar itself. Keyed "<prefix>_result", "<prefix>_summary"
// and "<prefix>_failed_items".
ToolResultCard::Style batchRunSummaryStyle(const QString& prefix);

}  // namespace tolvane::kit
