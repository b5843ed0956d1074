#pragma once

// The events of one run, each once and in sequence order, across dropped connections and gaps.
// Live events come from WatchRun after the last delivered sequence; a gap (or, when asked, the
// start) replays the run's snapshot from sequence 1 between a begin and a commit marker, so the
// consumer can replace its view at commit or drop the replay at discard. Reconnections and gap
// replays share one budget of five for the stream's life; when it is spent, or on any other error,
// one last replay decides between a normal end (the run had ended) and a RunWatchException.
//
//   EventStream<Event> events = watchRunEvents<Event>(false, openSnapshot, openWatch, output);
//   auto subscription = events.listen({...});   // work starts here; cancel() stops it at once

#include "features/chat/engine/event_stream.h"
#include "features/chat/operations/llm_grpc_log.h"
#include "features/chat/engine/run_watch_output.h"
#include "features/chat/engine/self_owned_watch.h"
#include "features/chat/engine/stream_watch_control.h"

#include "features/llm/data/common/llm_reply_error.h"
#include "features/llm/data/runs/run_event_reading.h"

#include "core/async/guarded_launch.h"
#include "core/services/grpc_error.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tolvane {

// Opens WatchRun for events after the given sequence.
using RunWatchOpener = std::function<StreamReading(std::int64_t, StreamHandlers<llm::RunEvent>)>;
// Opens GetRunSnapshot for the run.
using RunSnapshotOpener = std::function<StreamReading(StreamHandlers<llm::RunSnapshotFrame>)>;

namespace detail {

template <class T>
class RunEventWatchLoop : public std::enable_shared_from_this<RunEventWatchLoop<T>> {
public:
    static constexpr int kInterruptionBudget = 5;
    static constexpr qint64 kBackoffStepMs = 200;

    RunEventWatchLoop(bool replayFirst, RunSnapshotOpener snapshot, RunWatchOpener watch,
        RunWatchOutput<T> output)
        : replayFirst_(replayFirst), openSnapshot_(std::move(snapshot)), openWatch_(std::move(watch)),
          output_(std::move(output))
    {
    }

    EventStream<T> start()
    {
        // The handle owns the loop until it is listened to; then the running loop owns itself.
        return startSelfOwnedWatch(this->shared_from_this(), controller_, control_,
            [](const std::shared_ptr<RunEventWatchLoop>& loop) { launchGuarded(loop->run(loop)); });
    }

private:
    // `self` keeps the loop alive while it runs.
    QCoro::Task<void> run([[maybe_unused]] std::shared_ptr<RunEventWatchLoop> self)
    {
        std::exception_ptr failure;
        try {
            if (replayFirst_)
                co_await reconcile();
            co_await watchLive();
        } catch (...) {
            failure = std::current_exception();
        }
        if (control_.cancelled())
            co_return;
        if (failure) {
            const auto error = RunWatchException::fromError(failure);
            llmGrpcLogger().w(QStringLiteral("Run 监听失败: ") + watchErrorText(failure));
            controller_.addError(std::make_exception_ptr(error));
        } else {
            controller_.close();
        }
    }

    QCoro::Task<void> watchLive()
    {
        while (!control_.cancelled() && !finished_) {
            std::exception_ptr failure;
            try {
                const bool gap = co_await readLive();
                if (control_.cancelled() || finished_)
                    break;
                if (gap) {
                    if (interruptions_ >= kInterruptionBudget)
                        throw LlmReplyError("持续事件缺口");
                    co_await reconcile();
                    ++interruptions_;
                    continue;
                }
                throw GrpcError(grpc::Status(grpc::StatusCode::UNAVAILABLE, "Run 监听提前结束"));
            } catch (...) {
                failure = std::current_exception();
            }
            if (control_.cancelled())
                co_return;
            if (isReconnectable(failure) && interruptions_ < kInterruptionBudget) {
                ++interruptions_;
                llmGrpcLogger().w(QStringLiteral("Run 监听中断，稍后重连: ") + watchErrorText(failure));
                deliver(output_.connectionInterrupted(RunWatchException::fromError(failure)), false);
                co_await control_.backoff(interruptions_ * kBackoffStepMs);
                continue;
            }
            // A last replay: a run that has ended meanwhile ends the stream normally.
            try {
                co_await reconcile();
            } catch (...) {
                llmGrpcLogger().w(QStringLiteral("Run 最后一次 snapshot 校验失败: ")
                    + watchErrorText(std::current_exception()));
            }
            if (control_.cancelled() || finished_)
                co_return;
            std::rethrow_exception(failure);
        }
    }

    // True when reading stopped at a gap; throws GrpcError when the call failed.
    QCoro::Task<bool> readLive()
    {
        auto inbox = std::make_shared<ServerStreamInbox<llm::RunEvent>>();
        control_.beginReading(inbox, openWatch_(lastSequence_, inbox->handlers()));
        bool gap = false;
        std::optional<CallStatus> end;
        while (!gap && !end) {
            auto next = co_await inbox->next();
            if (control_.cancelled() || finished_)
                break;
            if (!next.message) {
                end = next.end;
                break;
            }
            const auto& event = *next.message;
            switch (RunEventReading::stepAfter(lastSequence_, event)) {
            case RunEventStep::drop:
                break;
            case RunEventStep::apply:
                lastSequence_ = event.sequence();
                deliver(output_.map(event), RunEventReading::endsRun(event));
                break;
            case RunEventStep::rebuild:
                gap = true;
                break;
            }
            // The run has ended: a peer that keeps the stream open must not hold the call.
            if (finished_)
                break;
        }
        control_.stopReading();
        if (end && !end->ok() && !control_.cancelled())
            throw GrpcError(end->status);
        co_return gap;
    }

    // Replays the run from its snapshot; a fault discards what was begun and propagates.
    QCoro::Task<void> reconcile()
    {
        auto inbox = std::make_shared<ServerStreamInbox<llm::RunSnapshotFrame>>();
        bool begun = false;
        std::exception_ptr failure;
        try {
            control_.beginReading(inbox, openSnapshot_(inbox->handlers()));
            co_await replaySnapshot(*inbox, begun);
        } catch (...) {
            failure = std::current_exception();
        }
        control_.stopReading();
        if ((failure || control_.cancelled()) && begun)
            deliver(output_.marker(RunWatchMarker::projectionDiscard), false);
        if (failure)
            std::rethrow_exception(failure);
    }

    QCoro::Task<void> replaySnapshot(ServerStreamInbox<llm::RunSnapshotFrame>& inbox, bool& begun)
    {
        std::optional<std::int64_t> through;
        std::int64_t count = 0;
        bool ended = false;
        std::optional<T> heldTerminal;
        for (;;) {
            auto next = co_await inbox.next();
            if (control_.cancelled())
                co_return;
            if (!next.message) {
                if (!next.end.ok())
                    throw GrpcError(next.end.status);
                break;
            }
            const auto& frame = *next.message;
            if (frame.has_header()) {
                if (through)
                    throw LlmReplyError("重复 snapshot header");
                if (frame.header().through_sequence() < lastSequence_)
                    throw LlmReplyError("snapshot 序号回退");
                through = frame.header().through_sequence();
                begun = true;
                deliver(output_.marker(RunWatchMarker::projectionBegin), false);
                deliver(output_.marker(RunWatchMarker::runStarted), false);
                continue;
            }
            if (!through || !frame.has_event())
                throw LlmReplyError("snapshot 序列无效");
            const auto& event = frame.event();
            // The numbering is checked first: an event past the header's sequence is out of
            // sequence even when it also follows the run's end.
            if (event.sequence() != count + 1 || event.sequence() > *through)
                throw LlmReplyError("snapshot 序列无效");
            if (ended)
                throw LlmReplyError("终态后存在 snapshot 事件");
            ++count;
            if (RunEventReading::endsRun(event)) {
                ended = true;
                heldTerminal = output_.map(event);
            } else {
                deliver(output_.map(event), false);
            }
        }
        if (!through || count != *through)
            throw LlmReplyError("snapshot 不完整");
        lastSequence_ = *through;
        deliver(output_.marker(RunWatchMarker::projectionCommit), false);
        if (heldTerminal)
            deliver(*heldTerminal, true);
    }

    void deliver(const T& event, bool terminal)
    {
        if (control_.cancelled())
            return;
        if (terminal)
            finished_ = true;
        controller_.add(event);
    }

    static bool isReconnectable(std::exception_ptr error)
    {
        try {
            std::rethrow_exception(error);
        } catch (const GrpcError& grpcError) {
            const auto code = grpcError.status.error_code();
            return code == grpc::StatusCode::UNAVAILABLE || code == grpc::StatusCode::DEADLINE_EXCEEDED;
        } catch (...) {
            return false;
        }
    }

    const bool replayFirst_;
    RunSnapshotOpener openSnapshot_;
    RunWatchOpener openWatch_;
    RunWatchOutput<T> output_;
    EventStreamController<T> controller_;

    StreamWatchControl control_;
    bool finished_ = false;
    std::int64_t lastSequence_ = 0;
    int interruptions_ = 0;
};

} // namespace detail

// Returns at once; nothing is opened until the stream is listened to.
template <class T>
EventStream<T> watchRunEvents(bool replaySnapshotFirst, RunSnapshotOpener snapshot, RunWatchOpener watch,
    RunWatchOutput<T> output)
{
    auto loop = std::make_shared<detail::RunEventWatchLoop<T>>(replaySnapshotFirst, std::move(snapshot),
        std::move(watch), std::move(output));
    return loop->start();
}

} // namespace tolvane
