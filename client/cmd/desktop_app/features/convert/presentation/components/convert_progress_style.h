#pragma once

// The convert family's look of the progress block: a framed card with a spinner beside the message
// and, for a known fraction (above 0), its percentage under the message and a bar. Zero, negative
// or NaN progress turns the spinner only.
//
//   column->addSection(new ToolRunProgressBlock(convertProgressStyle(), *run_, convertKeys()));   // follows a run

#include "core/widgets/tool_page/tool_run_progress.h"

namespace tolvane {

ToolRunProgressStyle convertProgressStyle();

}  // namespace tolvane
