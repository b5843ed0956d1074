#pragma once

// The convert family's progress block: a framed card with a spinner beside the message and, for a
// known fraction (above 0), its percentage under the message and a bar. Zero, negative or NaN
// progress turns the spinner only.
//
//   column->addSection(new ToolRunProgressBlock(convertProgressStyle(), *run_));   // follows a run
//   column->addSection(new ConvertProgressIndicator(0.6, tr(..., "Converting...")));

#include "core/widgets/tool_page/tool_run_progress.h"

namespace tolvane {

ToolRunProgressStyle convertProgressStyle();

class ConvertProgressIndicator : public ToolRunProgressBlock {
    Q_OBJECT
public:
    ConvertProgressIndicator(double progress, const QString& message, QWidget* parent = nullptr);
};

}  // namespace tolvane
