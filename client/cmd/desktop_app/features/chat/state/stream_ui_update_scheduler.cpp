/*
 * Keeps at most one answer waiting behind one timer, and an immediate publication replaces
 * whatever waits.
 */
#include "features/chat/state/stream_ui_update_scheduler.h"

#include "core/async/clock.h"

namespace tolvane {

void StreamUiUpdateScheduler::schedule(const ChatMessage& message, Apply apply)
{
    pendingMessage_ = message;
    pendingApply_ = std::move(apply);
    // A running timer is not restarted: deltas at 0, 10 and 20 ms give one publication at about 33
    // ms, carrying the third.
    if (!timer_.isActive())
        timer_ = clock().singleShot(kIntervalMs, nullptr, [this] { flushPending(); });
}

void StreamUiUpdateScheduler::flushPending()
{
    timer_.cancel();
    // Both slots are emptied before the call, so an apply that schedules again keeps its new
    // entry.
    auto message = std::exchange(pendingMessage_, std::nullopt);
    auto apply = std::exchange(pendingApply_, {});
    if (message && apply)
        apply(*message);
}

void StreamUiUpdateScheduler::flushNow(const ChatMessage& message, const Apply& apply)
{
    // Otherwise the older waiting answer would be published after this newer one.
    cancel();
    if (apply)
        apply(message);
}

void StreamUiUpdateScheduler::cancel()
{
    timer_.cancel();
    pendingMessage_.reset();
    pendingApply_ = {};
}

void StreamUiUpdateScheduler::publishAfter(const StreamEvent& event, const ChatMessage& message, Apply apply)
{
    if (event.phase == StreamPhase::heartbeat)
        return;
    const bool textDelta = event.phase == StreamPhase::llmDelta || event.phase == StreamPhase::llmStreaming;
    if (textDelta && !event.runStarted)
        schedule(message, std::move(apply));
    else
        flushNow(message, apply);
}

} // namespace tolvane
