/*
 * Adapts the gRPC run calls to the two watch loops and checks run snapshots. Both watch methods
 * only build a loop and return its stream, with runs opened later through the closures or through
 * this service. validateRunSnapshot reads a snapshot to its end and yields the sequence it covers,
 * which RunSignalWatch uses as its new position after a gap.
 */
#include "features/chat/engine/llm_watch_service.h"

#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/engine/run_event_watch.h"
#include "features/chat/engine/run_signal_watch.h"

#include "features/llm/data/common/llm_reply_error.h"

#include "core/services/grpc_error.h"

#include <optional>

namespace tolvane {

EventStream<RunSessionEvent> LLMWatchService::watchRunEvents(const std::string& runId, bool replaySnapshotFirst)
{
    const RunGrpcService& runs = service_.runs();
    // The run id is copied because the closure runs after this call has returned; the run service
    // is held by reference and has to outlive the stream.
    RunSnapshotOpener snapshot = [&runs, runId](StreamHandlers<llm::RunSnapshotFrame> handlers) {
        return readingOf(runs.openRunSnapshot(runId, kSessionSnapshotTimeout, std::move(handlers)));
    };
    RunWatchOpener watch = [&runs, runId](std::int64_t after, StreamHandlers<llm::RunEvent> handlers) {
        return readingOf(runs.watchRun(runId, after, std::move(handlers)));
    };
    return tolvane::watchRunEvents<RunSessionEvent>(replaySnapshotFirst, std::move(snapshot), std::move(watch),
        runSessionOutput());
}

EventStream<RunWatchSignal> LLMWatchService::watchRun(const std::string& runId)
{
    // The loop keeps a reference to this service, so the service must outlive the watch.
    return std::make_shared<RunSignalWatch>(*this, runId)->start();
}

QCoro::Task<std::int64_t> LLMWatchService::validateRunSnapshot(std::string runId, StreamWatchControl* control)
{
    auto inbox = std::make_shared<ServerStreamInbox<llm::RunSnapshotFrame>>();
    auto reading = readingOf(service_.runs().openRunSnapshot(runId, kValidationSnapshotTimeout, inbox->handlers()));
    // Handing over the reading lets a cancel reach this call while it waits for a frame.
    if (control)
        control->beginReading(inbox, std::move(reading));
    std::optional<std::int64_t> through;
    std::int64_t count = 0;
    for (;;) {
        auto next = co_await inbox->next();
        if (!next.message) {
            if (!next.end.ok())
                throw GrpcError(next.end.status);
            break;
        }
        const auto& frame = *next.message;
        if (frame.has_header()) {
            if (through)
                throw LlmReplyError("Run snapshot 包含重复 header");
            through = frame.header().through_sequence();
            continue;
        }
        if (!through || !frame.has_event())
            throw LlmReplyError("Run snapshot frame 顺序无效");
        const auto sequence = frame.event().sequence();
        // Events must run 1, 2, 3 up to the header's sequence. With through=3, event 3 arriving
        // after event 1 fails, since 2 was expected, and so does an event 4.
        if (sequence != count + 1 || sequence > *through) {
            throw LlmReplyError("Run snapshot 序列不连续: expected=" + std::to_string(count + 1) + ", actual="
                + std::to_string(sequence) + ", through=" + std::to_string(*through));
        }
        ++count;
    }
    // Catches a stream that closed cleanly but short: through=3 with two events fails, while a
    // header of 0 with no events passes and returns 0.
    if (!through || count != *through) {
        throw LlmReplyError("Run snapshot 不完整: replayed=" + std::to_string(count)
            + ", through=" + std::to_string(through.value_or(0)));
    }
    co_return *through;
}

} // namespace tolvane
