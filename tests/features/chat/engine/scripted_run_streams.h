#pragma once

// In-process openers for the run watch loop: each open plays the next script, after a delay of
// fake time when the script asks for one. An open with no script left fails with UNAVAILABLE.

#include "features/chat/engine/run_event_watch.h"

#include "core/async/clock.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tolvane {

template <class Message>
struct StreamPlay {
    std::vector<Message> messages;
    grpc::Status end = grpc::Status::OK;
    qint64 afterMs = 0;
    bool stayOpen = false;
};

class ScriptedRunStreams {
public:
    std::deque<StreamPlay<llm::RunEvent>> watches;
    std::deque<StreamPlay<llm::RunSnapshotFrame>> snapshots;
    // "after@time" of every WatchRun opened.
    std::vector<std::string> watchOpens;
    int snapshotOpens = 0;

    // Calls the loop cancelled while the peer still held them open.
    int openCallsCancelled() const { return *openCallsCancelled_; }

    RunWatchOpener watchOpener()
    {
        return [this](std::int64_t after, StreamHandlers<llm::RunEvent> handlers) {
            watchOpens.push_back(std::to_string(after) + "@" + std::to_string(clock().nowMs()));
            return play(watches, std::move(handlers));
        };
    }

    RunSnapshotOpener snapshotOpener()
    {
        return [this](StreamHandlers<llm::RunSnapshotFrame> handlers) {
            ++snapshotOpens;
            return play(snapshots, std::move(handlers));
        };
    }

private:
    template <class Message>
    StreamReading play(std::deque<StreamPlay<Message>>& queue, StreamHandlers<Message> handlers)
    {
        StreamPlay<Message> script;
        script.end = grpc::Status(grpc::StatusCode::UNAVAILABLE, "no script");
        if (!queue.empty()) {
            script = std::move(queue.front());
            queue.pop_front();
        }
        auto live = std::make_shared<bool>(true);
        auto ended = std::make_shared<bool>(false);
        auto deliver = [script, handlers, live, ended] {
            for (const auto& message : script.messages) {
                if (!*live)
                    return;
                handlers.onMessage(message);
            }
            if (*live && !script.stayOpen) {
                *ended = true;
                handlers.onFinished(CallStatus{script.end, {}, {}});
            }
        };
        if (script.afterMs == 0)
            deliver();
        else
            timers_.push_back(clock().singleShot(script.afterMs, nullptr, deliver));
        return StreamReading([live, ended, counter = openCallsCancelled_] {
            if (*live && !*ended)
                ++*counter;
            *live = false;
        });
    }

    std::vector<Timer> timers_;
    std::shared_ptr<int> openCallsCancelled_ = std::make_shared<int>(0);
};

} // namespace tolvane
