/*
 * Keeps a server stream of collaboration events open and passes new messages to the handlers. The
 * shared State holds the cursor, call, timer and counter; stream callbacks and the timer reach it
 * through weak pointers, so they do nothing once it is gone. Each event goes through the cursor,
 * and each stream end either schedules a reopen or ends the watch. The running flag gates all of
 * these paths and is cleared before the end is reported.
 */
#include "features/llm/data/threads/thread_collaboration_watch.h"

#include "features/llm/data/threads/thread_collaboration_reading.h"
#include "features/llm/data/threads/thread_collaboration_requests.h"

#include "core/async/clock.h"
#include "core/log/tagged_logger.h"
#include "core/services/grpc_status_name.h"

namespace tolvane {

using WatchCall = StreamCallPtr<llm::WatchThreadCollaborationRequest, llm::ThreadCollaborationEvent>;

namespace {

constexpr qint64 kReopenStepMs = 200;

const TaggedLogger& watchLog()
{
    static const TaggedLogger logger(QStringLiteral("LLMGrpc"));
    return logger;
}

} // namespace

struct ThreadCollaborationWatch::State : std::enable_shared_from_this<State> {
    const ThreadGrpcService& service;
    std::string threadId;
    ThreadCollaborationCursor cursor;
    Handlers handlers;
    WatchCall call;
    Timer reopenTimer;
    bool running = false;
    int reopens = 0;

    State(const ThreadGrpcService& s, std::string id, std::int64_t after, Handlers h)
        : service(s), threadId(std::move(id)), cursor(after), handlers(std::move(h))
    {
    }

    void open()
    {
        // A strong pointer here would form a cycle, since State owns the call whose handlers would
        // own State.
        std::weak_ptr<State> weak = weak_from_this();
        StreamHandlers<llm::ThreadCollaborationEvent> streamHandlers;
        streamHandlers.onMessage = [weak](const llm::ThreadCollaborationEvent& event) {
            if (auto self = weak.lock())
                self->onEvent(event);
        };
        streamHandlers.onFinished = [weak](const CallStatus& end) {
            if (auto self = weak.lock())
                self->onFinished(end);
        };
        // Reading the position at each open makes a reopened stream continue after the last
        // delivered message.
        call = service.watchThreadCollaboration(
            ThreadCollaborationRequests::watch(threadId, cursor.position()), std::move(streamHandlers));
    }

    // A reopen that cannot even start (no channel since the reconnect) ends the watch with that
    // error: nobody would ever be told otherwise.
    void reopen()
    {
        try {
            open();
        } catch (...) {
            end(std::current_exception());
        }
    }

    void onEvent(const llm::ThreadCollaborationEvent& event)
    {
        // Drops events that still arrive after the watch was stopped or ended.
        if (!running)
            return;
        switch (cursor.apply(event)) {
        case CollaborationEventStep::fail:
            end(std::make_exception_ptr(service.handleCommonError(&event.error())));
            return;
        case CollaborationEventStep::deliver:
            // Only a delivered message proves progress; a stream that opens and breaks again keeps
            // counting towards the limit.
            reopens = 0;
            if (handlers.onMessage)
                handlers.onMessage(event.message());
            return;
        case CollaborationEventStep::skip:
            return;
        }
    }

    void onFinished(const CallStatus& status)
    {
        if (!running)
            return;
        // A normal close is final and reported with null; only breaks lead to a reopen.
        if (status.ok()) {
            end(nullptr);
            return;
        }
        // With no delivery in between, five breaks wait 200, 400, 600, 800 and 1000 ms; the sixth
        // finds reopens at 5 and ends the watch.
        if (isPassing(status.status.error_code()) && reopens < kMaxReopens) {
            // Each passing break in a row waits a step longer; the timer also keeps the ended
            // call from being released inside its own handler.
            const qint64 waitMs = (reopens + 1) * kReopenStepMs;
            ++reopens;
            std::weak_ptr<State> weak = weak_from_this();
            reopenTimer = clock().singleShot(waitMs, nullptr, [weak] {
                if (auto self = weak.lock(); self && self->running)
                    self->reopen();
            });
            return;
        }
        watchLog().e(QStringLiteral("watchThreadCollaboration failed: code=") + grpcStatusName(status.status.error_code()));
        end(std::make_exception_ptr(service.handleGrpcError(status.status)));
    }

    void end(std::exception_ptr failure)
    {
        // Cleared first, so isRunning is already false inside onEnded and a late callback from the
        // cancelled call cannot report a second end.
        running = false;
        if (call)
            call->cancel();
        if (handlers.onEnded)
            handlers.onEnded(failure);
    }
};

ThreadCollaborationWatch::ThreadCollaborationWatch(const ThreadGrpcService& service, std::string threadId,
    std::int64_t afterActivitySequence, Handlers handlers)
    : state_(std::make_shared<State>(service, std::move(threadId), afterActivitySequence, std::move(handlers)))
{
}

ThreadCollaborationWatch::~ThreadCollaborationWatch()
{
    stop();
}

void ThreadCollaborationWatch::start()
{
    if (state_->running)
        return;
    // Built only for its check: a blank thread id throws before any state changes.
    ThreadCollaborationRequests::watch(state_->threadId, 0);
    // Set before opening, because events are dropped while it is false. The cursor is not reset,
    // so a start after a stop continues from its position.
    state_->running = true;
    state_->reopens = 0;
    try {
        state_->open();
    } catch (...) {
        state_->running = false;
        throw;
    }
}

void ThreadCollaborationWatch::stop()
{
    // The flag goes first so that callbacks do nothing, then the pending reopen and the call are
    // dropped. onEnded is not called on this path.
    state_->running = false;
    state_->reopenTimer.cancel();
    state_->call.reset();
}

std::int64_t ThreadCollaborationWatch::cursor() const
{
    return state_->cursor.position();
}

bool ThreadCollaborationWatch::isRunning() const
{
    return state_->running;
}

bool ThreadCollaborationWatch::isPassing(grpc::StatusCode code)
{
    switch (code) {
    case grpc::StatusCode::UNAVAILABLE:
    // A stream that lives until kWatchDeadline ends with this code, so a long quiet watch is
    // renewed like after any other break.
    case grpc::StatusCode::DEADLINE_EXCEEDED:
        return true;
    default:
        return false;
    }
}

} // namespace tolvane
