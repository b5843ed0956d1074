#pragma once

// The user's progress through the four first-task steps: import, search, ask, save. Each flag
// turns true once its step succeeded and never goes back.

namespace tolvane {

enum class FirstTaskStage { importFiles, searchFiles, askAi, saveResult, completed };

struct FirstTaskProgress {
    bool importSubmitted = false;
    bool searchSucceeded = false;
    bool aiAnswerSucceeded = false;
    bool resultSaved = false;

    // The first step, in order, that has not succeeded; a later flag never skips an earlier one.
    FirstTaskStage stage() const;
    bool completed() const { return stage() == FirstTaskStage::completed; }
    // True flags, whatever their order.
    int completedCount() const;

    bool operator==(const FirstTaskProgress&) const = default;
};

}  // namespace tolvane
