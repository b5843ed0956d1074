#pragma once

// Where a tool page's run stands, as its bar, progress block and result card read it: the phase,
// the progress while it works, whether it may be cancelled, the place chosen and the name claimed
// for its output, and the reason of a failure. One value, replaced as a whole (ToolRun).
//
//   if (run.status().isBusy()) ...;                 // a start is refused
//   bar->setText(run.status().phase == ToolRunPhase::running ? busy : start);

#include <QString>

#include <optional>

namespace tolvane {

enum class ToolRunPhase {
    idle,            // not started, or reset since its end
    choosingOutput,  // the folder or file dialog is open
    claimingName,    // a free output name is being found and held
    running,         // the work goes on
    cancelling,      // a cancel was asked; the work is finishing
    done,            // the three ends
    failed,
    cancelled,
};

struct ToolRunProgress {
    std::optional<double> fraction;  // 0..1; none: unknown
    QString text;                    // empty: the page's own line

    bool operator==(const ToolRunProgress&) const = default;
};

struct ToolRunStatus {
    ToolRunPhase phase = ToolRunPhase::idle;
    int run = 0;         // counts the starts; an end belongs to the run it numbers
    bool ready = true;  // the page has what a run needs (an input chosen, say)
    ToolRunProgress progress;
    bool cancellable = false;  // a cancel is offered now
    QString chosen;            // what the output dialog gave
    QString output;            // the claimed free output path; empty without one
    QString failure;           // failed: the public reason, as the page words it

    bool isBusy() const
    {
        return phase == ToolRunPhase::choosingOutput || phase == ToolRunPhase::claimingName ||
               phase == ToolRunPhase::running || phase == ToolRunPhase::cancelling;
    }
    // The work (or the claim of its output's name) is under way: what the page says while it runs.
    // An output dialog still open is not yet: the run starts once a place is chosen.
    bool isWorking() const
    {
        return phase == ToolRunPhase::claimingName || phase == ToolRunPhase::running || phase == ToolRunPhase::cancelling;
    }
    bool isOver() const { return phase == ToolRunPhase::done || phase == ToolRunPhase::failed || phase == ToolRunPhase::cancelled; }
    // The start button offers a run.
    bool canStart() const { return ready && !isBusy(); }

    bool operator==(const ToolRunStatus&) const = default;
};

}  // namespace tolvane
