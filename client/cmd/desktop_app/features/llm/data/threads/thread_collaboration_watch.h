#pragma once

// Follows the new collaboration activity of one thread. Only activity beyond the cursor is passed
// on; an error event ends the watch with its failure; a stream that breaks for a passing reason
// is opened again from the cursor after 200 ms times the number of breaks in a row (five at most,
// so a node agent that keeps refusing ends the watch instead of spinning; a delivered message
// starts the count again). Waits run on the app clock.
//
//   watch_ = std::make_unique<ThreadCollaborationWatch>(ThreadGrpcService::instance(), threadId,
//       *pager.watchCursor(), ThreadCollaborationWatch::Handlers{onMessage, onEnded});
//   watch_->start();          // destroying the watch cancels it; no handler runs afterwards

#include "features/llm/data/threads/thread_grpc_service.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace tolvane {

class ThreadCollaborationWatch {
public:
    static constexpr int kMaxReopens = 5;

    struct Handlers {
        std::function<void(const llm::AgentMessage&)> onMessage;
        // The watch is over: with the failure that ended it, or null when the node agent closed it.
        std::function<void(std::exception_ptr)> onEnded;
    };

    // `service` must outlive the watch.
    ThreadCollaborationWatch(const ThreadGrpcService& service, std::string threadId,
        std::int64_t afterActivitySequence, Handlers handlers);
    ~ThreadCollaborationWatch();

    ThreadCollaborationWatch(const ThreadCollaborationWatch&) = delete;
    ThreadCollaborationWatch& operator=(const ThreadCollaborationWatch&) = delete;

    // Throws LlmRequestError for a blank thread id, ChannelNotInitializedError without a channel
    // (the watch is then not running).
    void start();
    void stop();
    std::int64_t cursor() const;
    bool isRunning() const;

    // Stream ends after which the watch is opened again.
    static bool isPassing(grpc::StatusCode code);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace tolvane
