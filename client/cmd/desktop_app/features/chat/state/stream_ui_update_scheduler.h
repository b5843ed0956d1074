#pragma once

// Throttles the publication of a streaming answer to one per 33 ms on the app clock: text deltas
// are scheduled, everything else is flushed at once so phase changes are never delayed.
//
//   StreamUiUpdateScheduler scheduler;
//   scheduler.schedule(answer, publish);      // a delta: published when the interval ends
//   scheduler.flushNow(answer, publish);      // any other event: published now
//   scheduler.publishAfter(event, answer, publish);   // picks one of the two for the event

#include "core/async/timer.h"
#include "features/chat/domain/stream_event.h"
#include "features/chat/state/chat_message.h"

#include <functional>
#include <optional>

namespace tolvane {

class StreamUiUpdateScheduler {
public:
    using Apply = std::function<void(const ChatMessage&)>;

    static constexpr qint64 kIntervalMs = 33;

    StreamUiUpdateScheduler() = default;
    StreamUiUpdateScheduler(const StreamUiUpdateScheduler&) = delete;
    StreamUiUpdateScheduler& operator=(const StreamUiUpdateScheduler&) = delete;

    // A later schedule before the timer fires only replaces the pending message: updates are
    // throttled, not postponed.
    void schedule(const ChatMessage& message, Apply apply);
    void flushPending();
    void flushNow(const ChatMessage& message, const Apply& apply);
    void cancel();

    // The answer after `event`: nothing for a heartbeat, scheduled for text deltas, at once
    // otherwise (a run start included).
    void publishAfter(const StreamEvent& event, const ChatMessage& message, Apply apply);

private:
    Timer timer_;
    std::optional<ChatMessage> pendingMessage_;
    Apply pendingApply_;
};

} // namespace tolvane
