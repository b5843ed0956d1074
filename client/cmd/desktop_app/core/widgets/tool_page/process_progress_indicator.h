#pragma once

// The progress block of a running tool: the owner's message with the percentage at its end over
// an 8-pixel bar, or a running bar without a value when indeterminate. The percentage rounds as
// every progress block does ("100%" for 0.999).
//
//   auto* block = new ToolRunProgressBlock(percentAtEndProgressStyle(), *run_);   // follows a run
//   indicator_ = new ProcessProgressIndicator(tr(..., "Splitting..."));      // set by its owner

#include "core/widgets/tool_page/tool_run_progress.h"

namespace tolvane {

// The message with its percentage at the end (bold, in the primary colour) over an 8-pixel bar,
// a running bar while the fraction is unknown.
ToolRunProgressStyle percentAtEndProgressStyle();

class ProcessProgressIndicator : public ToolRunProgressBlock {
    Q_OBJECT
public:
    explicit ProcessProgressIndicator(const QString& message, bool indeterminate = false, QWidget* parent = nullptr);

    // An indeterminate block keeps its running bar.
    void setProgress(double progress);
    QString percentText() const { return shownPercent(); }
    static QString percentOf(double progress) { return ToolRunProgressBlock::percentText(progress); }

private:
    bool indeterminate_;
};

}  // namespace tolvane
