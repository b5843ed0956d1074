#pragma once

// Renders what a run session delivered as one line: run events by sequence ("3c" completes the
// run), "drop" for an interruption, a committed replay as "[1 2 3]" and a discarded one as "[1 x]".

#include "tests/features/chat/engine/watched_run_event.h"

#include "features/chat/domain/stream_event.h"

#include <exception>
#include <optional>
#include <string>

namespace tolvane {

// Replays collapse to "[1 2 3]" when committed and "[1 x]" when discarded; an interruption is
// "drop", a completing event "3c".
class Recorder {
public:
    void add(const WatchedRunEvent& event)
    {
        switch (event.kind) {
        case WatchedRunEvent::Kind::runEvent: {
            std::string text = std::to_string(event.event.sequence());
            if (event.event.type() == llm::RUN_EVENT_TYPE_RUN_COMPLETED)
                text += "c";
            item(text);
            break;
        }
        case WatchedRunEvent::Kind::connectionInterrupted:
            push("drop");
            lastFailure = event.failure;
            break;
        case WatchedRunEvent::Kind::marker:
            marker(event.marker);
            break;
        }
    }

    // A session's mapped events: the scripts' deltas carry "t<sequence>", the completion has no
    // sequence left and renders as "c".
    void add(const StreamEvent& event)
    {
        switch (event.phase) {
        case StreamPhase::connectionInterrupted:
            push("drop");
            return;
        case StreamPhase::completed:
            item("c");
            return;
        default:
            break;
        }
        switch (event.snapshotProjection) {
        case SnapshotProjection::begin:
            marker(RunWatchMarker::projectionBegin);
            return;
        case SnapshotProjection::commit:
            marker(RunWatchMarker::projectionCommit);
            return;
        case SnapshotProjection::discard:
            marker(RunWatchMarker::projectionDiscard);
            return;
        case SnapshotProjection::none:
            break;
        }
        if (event.content.startsWith(QLatin1Char('t')))
            item(event.content.mid(1).toStdString());
    }

    // "error:" and the cause of a RunWatchException.
    void fail(std::exception_ptr error)
    {
        try {
            std::rethrow_exception(error);
        } catch (const RunWatchException& watchError) {
            push("error:" + watchErrorText(watchError.cause()).toStdString());
        } catch (...) {
            push("error of another kind");
        }
    }

    std::string text;
    std::optional<llm::AgentFailure> lastFailure;

    void push(const std::string& item) { text += (text.empty() ? "" : ",") + item; }

private:
    void item(const std::string& text)
    {
        if (replay_)
            *replay_ += (replay_->size() > 1 ? " " : "") + text;
        else
            push(text);
    }

    void marker(RunWatchMarker marker)
    {
        switch (marker) {
        case RunWatchMarker::projectionBegin:
            replay_ = "[";
            break;
        case RunWatchMarker::runStarted:
            break;
        case RunWatchMarker::projectionCommit:
            push(*replay_ + "]");
            replay_.reset();
            break;
        case RunWatchMarker::projectionDiscard:
            push(*replay_ + (replay_->size() > 1 ? " x]" : "x]"));
            replay_.reset();
            break;
        }
    }

    std::optional<std::string> replay_;
};

} // namespace tolvane
