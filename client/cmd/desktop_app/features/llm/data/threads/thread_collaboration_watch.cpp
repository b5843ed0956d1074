#include "features/llm/data/threads/thread_collaboration_watch.h"

#include "features/llm/data/threads/thread_collaboration_reading.h"
#include "features/llm/data/threads/thread_collaboration_requests.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace tolvane {

using WatchCall = StreamCallPtr<llm::WatchThreadCollaborationRequest, llm::ThreadCollaborationEvent>;

struct ThreadCollaborationWatch::State : std::enable_shared_from_this<State> {
    const ThreadGrpcService& service;
    std::string threadId;
    ThreadCollaborationCursor cursor;
    Handlers handlers;
    WatchCall call;
    bool running = false;
    int reopens = 0;

    State(const ThreadGrpcService& s, std::string id, std::int64_t after, Handlers h)
        : service(s), threadId(std::move(id)), cursor(after), handlers(std::move(h))
    {
    }

    void open()
    {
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
        if (!running)
            return;
        switch (cursor.apply(event)) {
        case CollaborationEventStep::fail:
            end(std::make_exception_ptr(service.handleCommonError(&event.error())));
            return;
        case CollaborationEventStep::deliver:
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
        if (status.ok()) {
            end(nullptr);
            return;
        }
        if (isPassing(status.status.error_code()) && reopens < kMaxReopens) {
            ++reopens;
            // Opened from the event loop: the ended call is released outside its own handler.
            std::weak_ptr<State> weak = weak_from_this();
            QMetaObject::invokeMethod(QCoreApplication::instance(), [weak] {
                if (auto self = weak.lock(); self && self->running)
                    self->reopen();
            }, Qt::QueuedConnection);
            return;
        }
        end(std::make_exception_ptr(service.handleGrpcError(status.status)));
    }

    void end(std::exception_ptr failure)
    {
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
    ThreadCollaborationRequests::watch(state_->threadId, 0);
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
    state_->running = false;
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
    case grpc::StatusCode::DEADLINE_EXCEEDED:
    case grpc::StatusCode::RESOURCE_EXHAUSTED:
    case grpc::StatusCode::ABORTED:
        return true;
    default:
        return false;
    }
}

} // namespace tolvane
