#pragma once

// The loop behind LLMWatchService::watchRun: WatchRun from the last sequence, a snapshot check at
// a gap, reconnection after UNAVAILABLE or DEADLINE_EXCEEDED with a count that every event resets.

#include "features/chat/engine/event_stream.h"
#include "features/chat/engine/run_watch_signal.h"
#include "features/chat/engine/stream_watch_control.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <string>

namespace tolvane {

class LLMWatchService;

class RunSignalWatch : public std::enable_shared_from_this<RunSignalWatch> {
public:
    static constexpr int kAttempts = 5;
    static constexpr qint64 kBackoffStepMs = 200;

    RunSignalWatch(LLMWatchService& watch, std::string runId) : watch_(watch), runId_(std::move(runId)) {}

    EventStream<RunWatchSignal> start();

private:
    QCoro::Task<void> run(std::shared_ptr<RunSignalWatch> self);
    QCoro::Task<void> watchLive();
    struct LiveEnd {
        enum class Kind { reopen, ended, failed } kind = Kind::ended;
        grpc::Status status;
    };
    // Reopen after a resynchronisation, ended when the stream ended by itself, else its failure.
    QCoro::Task<LiveEnd> readLive();

    LLMWatchService& watch_;
    const std::string runId_;
    EventStreamController<RunWatchSignal> controller_;
    StreamWatchControl control_;
    std::int64_t lastSequence_ = 0;
    int attempts_ = 0;
};

} // namespace tolvane
