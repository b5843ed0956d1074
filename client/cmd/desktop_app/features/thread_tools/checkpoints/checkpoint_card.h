#pragma once

// One checkpoint of the checkpoint dialog: status, trigger and active chips, source range,
// parent, tokens, the fallback note, the summary's task context, the failure code, and one action
// (retry for a failed, stale or cancelled checkpoint; preview for a completed one that is not the
// thread's active checkpoint).

#include "features/thread_tools/common/thread_tool_card.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <functional>

namespace tolvane {

class CheckpointCard : public ThreadToolCard {
    Q_OBJECT
public:
    static constexpr int kSpacing = 6;
    static constexpr int kTaskContextLines = 3;

    struct Actions {
        std::function<void(const brivanta::facade::llm::ThreadCheckpoint&)> onRetry;
        std::function<void(const brivanta::facade::llm::ThreadCheckpoint&)> onPreview;
    };

    CheckpointCard(brivanta::facade::llm::ThreadCheckpoint checkpoint, bool isActive, bool isBusy,
        Actions actions, QWidget* parent = nullptr);

private:
    brivanta::facade::llm::ThreadCheckpoint checkpoint_;
};

} // namespace tolvane
