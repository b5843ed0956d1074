/*
 * Rebuilds a run's snapshot from streamed frames: add() takes each frame in order of arrival, and
 * finish() is called once when the stream closes. An engaged snapshot_ means that the header has
 * been seen, and the number of stored events gives the next sequence expected.
 */
#include "features/llm/data/runs/run_snapshot_assembler.h"

#include "features/llm/data/common/llm_reply_error.h"

namespace tolvane {

bool isRunEndingEvent(llm::RunEventType type)
{
    return type == llm::RUN_EVENT_TYPE_RUN_COMPLETED || type == llm::RUN_EVENT_TYPE_RUN_FAILED
        || type == llm::RUN_EVENT_TYPE_RUN_CANCELLED || type == llm::RUN_EVENT_TYPE_RUN_INTERRUPTED;
}

void RunSnapshotAssembler::add(const llm::RunSnapshotFrame& frame)
{
    if (frame.has_header()) {
        if (snapshot_)
            throw LlmReplyError("snapshot repeats its header");
        // A lower value would take the client back behind events it has applied; an equal one is
        // accepted.
        const auto through = frame.header().through_sequence();
        if (through < 0 || through < lastApplied_)
            throw LlmReplyError("snapshot ends before the applied sequence");
        snapshot_ = RunSnapshot{frame.header().run(), through, {}};
        return;
    }
    if (!frame.has_event())
        throw LlmReplyError("snapshot frame is empty");
    if (!snapshot_)
        throw LlmReplyError("snapshot starts without a header");
    if (ended_)
        throw LlmReplyError("snapshot continues after the run ended");
    // With two events stored, only sequence 3 is accepted, and only if the header reaches that
    // far.
    const auto expected = static_cast<std::int64_t>(snapshot_->events.size()) + 1;
    if (frame.event().sequence() != expected || expected > snapshot_->throughSequence)
        throw LlmReplyError("snapshot events are out of sequence");
    ended_ = isRunEndingEvent(frame.event().type());
    snapshot_->events.push_back(frame.event());
}

RunSnapshot RunSnapshotAssembler::finish()
{
    // A header with through-sequence 0 and no events is complete.
    if (!snapshot_
        || static_cast<std::int64_t>(snapshot_->events.size()) != snapshot_->throughSequence)
        throw LlmReplyError("snapshot stream ended incomplete");
    // Moves the content out, so the assembler must not be used afterwards.
    return std::move(*snapshot_);
}

} // namespace tolvane
