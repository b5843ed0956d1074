#pragma once

// Run watching of the agent service client: the event stream behind every run session (the watch
// loop of run_event_watch.h on WatchRun and GetRunSnapshot), and the light watcher that tells the
// run workspace which parts of a run changed.
//
//   EventStream<RunWatchSignal> signals = service.watch().watchRun(runId);
//   auto subscription = signals.listen({.onEvent = [](const RunWatchSignal& s) { ... }});

#include "features/chat/engine/event_stream.h"
#include "features/chat/engine/run_session_output.h"
#include "features/chat/engine/run_watch_signal.h"
#include "features/chat/engine/stream_watch_control.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <cstdint>
#include <string>

namespace tolvane {

class LLMGrpcService;

class LLMWatchService {
public:
    static constexpr std::chrono::seconds kSessionSnapshotTimeout{15};
    static constexpr std::chrono::hours kValidationSnapshotTimeout{3};

    explicit LLMWatchService(LLMGrpcService& service) : service_(service) {}

    // A run session's events; with `replaySnapshotFirst` the run's history comes first.
    EventStream<RunSessionEvent> watchRunEvents(const std::string& runId, bool replaySnapshotFirst);

    // Starts when listened to. Transport failures are retried five times in a row at most (200 ms
    // times the attempt), then end the stream with their public failure; snapshot and route faults
    // end it with their state error.
    EventStream<RunWatchSignal> watchRun(const std::string& runId);

    // The sequence that the run's complete snapshot covers; LlmReplyError for a broken snapshot,
    // GrpcError when the stream fails.
    // With `control`, its cancel() stops the check too (which then fails with CANCELLED).
    QCoro::Task<std::int64_t> validateRunSnapshot(std::string runId, StreamWatchControl* control = nullptr);

    LLMGrpcService& service() { return service_; }

private:
    LLMGrpcService& service_;
};

} // namespace tolvane
