/*
 * Runs the light watch: run() wraps watchLive(), which repeats readLive() and decides from its
 * LiveEnd whether to reopen, retry or stop. lastSequence_ and attempts_ live in the object, so
 * they carry over from one connection to the next. Failures leave as exceptions that run() turns
 * into the stream's error, and after a cancel nothing more is reported.
 */
#include "features/chat/engine/run_signal_watch.h"

#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/engine/llm_watch_service.h"
#include "features/chat/engine/self_owned_watch.h"

#include "features/llm/data/runs/run_event_reading.h"

#include "core/async/guarded_launch.h"
#include "core/services/grpc_error.h"

namespace tolvane {

EventStream<RunWatchSignal> RunSignalWatch::start()
{
    return startSelfOwnedWatch(shared_from_this(), controller_, control_,
        [](const std::shared_ptr<RunSignalWatch>& watch) { launchGuarded(watch->run(watch)); });
}

QCoro::Task<void> RunSignalWatch::run([[maybe_unused]] std::shared_ptr<RunSignalWatch> self)
{
    std::exception_ptr failure;
    try {
        // Inside the try, so that a failed initialisation also reaches the listener as a stream
        // error.
        watch_.service().initialize();
        co_await watchLive();
    } catch (...) {
        failure = std::current_exception();
    }
    // An exception, such as one from a malformed route change, can leave readLive() with its call
    // still open.
    control_.stopReading();
    if (control_.cancelled())
        co_return;
    if (failure)
        controller_.addError(failure);
    else
        controller_.close();
}

QCoro::Task<void> RunSignalWatch::watchLive()
{
    auto& service = watch_.service();
    for (;;) {
        const auto live = co_await readLive();
        // Cancellation is tested before the status, so the CANCELLED failure that a cancel causes
        // is not reported as an error.
        if (control_.cancelled() || live.kind == LiveEnd::Kind::ended)
            co_return;
        if (live.kind == LiveEnd::Kind::reopen)
            continue;
        const auto& end = live.status;
        const auto code = end.error_code();
        const bool transient = code == grpc::StatusCode::UNAVAILABLE || code == grpc::StatusCode::DEADLINE_EXCEEDED;
        if (transient && attempts_ < kAttempts) {
            // The waits grow from 200 ms to 1000 ms over five failures in a row; a sixth is
            // thrown.
            co_await control_.backoff((attempts_ + 1) * kBackoffStepMs);
            ++attempts_;
            if (control_.cancelled())
                co_return;
            continue;
        }
        service.logTransportFailure(QStringLiteral("watchRun"), end);
        throw service.publicFailureOf(end);
    }
}

QCoro::Task<RunSignalWatch::LiveEnd> RunSignalWatch::readLive()
{
    auto inbox = std::make_shared<ServerStreamInbox<llm::RunEvent>>();
    control_.beginReading(inbox,
        readingOf(watch_.service().runs().watchRun(runId_, lastSequence_, inbox->handlers())));
    for (;;) {
        auto next = co_await inbox->next();
        if (control_.cancelled())
            co_return LiveEnd{};
        if (!next.message) {
            control_.stopReading();
            if (next.end.ok())
                co_return LiveEnd{};
            co_return LiveEnd{LiveEnd::Kind::failed, next.end.status};
        }
        const auto& event = *next.message;
        switch (RunEventReading::stepAfter(lastSequence_, event)) {
        case RunEventStep::drop:
            break;
        case RunEventStep::apply:
            // The next connection resumes after this sequence, so it moves with each applied
            // event.
            lastSequence_ = event.sequence();
            attempts_ = 0;
            controller_.add(RunWatchSignal::of(event, mapRunRouteInvalidation(event, runId_)));
            break;
        case RunEventStep::rebuild: {
            // The live call is closed first because the snapshot check below registers its own
            // reading with the same control.
            control_.stopReading();
            std::int64_t covered = 0;
            std::optional<grpc::Status> failed;
            try {
                // Only a GrpcError is caught, which makes a dropped snapshot call retryable. A
                // broken snapshot raises LlmReplyError, which passes through and ends the watch.
                covered = co_await watch_.validateRunSnapshot(runId_, &control_);
            } catch (const GrpcError& error) {
                failed = error.status;
            }
            if (failed)
                co_return LiveEnd{LiveEnd::Kind::failed, *failed};
            if (control_.cancelled())
                co_return LiveEnd{};
            // One signal stands for everything missed: if 7 was last applied and the snapshot
            // covers 12, the listener gets a single resync at 12 and the watch reopens after 12.
            controller_.add(RunWatchSignal::resynchronizedAt(covered));
            lastSequence_ = covered;
            attempts_ = 0;
            co_return LiveEnd{LiveEnd::Kind::reopen, {}};
        }
        }
    }
}

} // namespace tolvane
