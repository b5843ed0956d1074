#pragma once

// Run events and snapshots as a test scripts them: a watch that repeats, skips or drops, and a
// snapshot whose header and events a test can break one rule at a time.
//
//   runs.watchRun.push(watchScript({1, 2, 2, 3}, kCompletedAt(3)));
//   runs.runSnapshot.push(snapshotScript(snapshotFrames(4)));

#include "testing/fake_node_agent/scripted_replies.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// A text delta, or the completion of the run when `completes`.
inline llm::RunEvent runEvent(std::int64_t sequence, bool completes = false, const char* runId = "run-1")
{
    llm::RunEvent event;
    event.set_run_id(runId);
    event.set_sequence(sequence);
    event.set_type(completes ? llm::RUN_EVENT_TYPE_RUN_COMPLETED : llm::RUN_EVENT_TYPE_MESSAGE_DELTA);
    if (!completes)
        event.set_text_delta("t" + std::to_string(sequence));
    return event;
}

// Live events in the given order; `completedAt` (when not 0) marks the one that ends the run.
inline std::vector<llm::RunEvent> runEvents(std::initializer_list<std::int64_t> sequences,
    std::int64_t completedAt = 0)
{
    std::vector<llm::RunEvent> events;
    for (const auto sequence : sequences)
        events.push_back(runEvent(sequence, sequence == completedAt));
    return events;
}

// A header through `through` and the events 1..`count` (all of them by default); the event at
// `completedAt` ends the run.
inline std::vector<llm::RunSnapshotFrame> snapshotFrames(std::int64_t through, std::int64_t count = -1,
    std::int64_t completedAt = 0)
{
    std::vector<llm::RunSnapshotFrame> frames(1);
    frames[0].mutable_header()->mutable_run()->set_run_id("run-1");
    frames[0].mutable_header()->set_through_sequence(through);
    for (std::int64_t sequence = 1; sequence <= (count < 0 ? through : count); ++sequence)
        *frames.emplace_back().mutable_event() = runEvent(sequence, sequence == completedAt);
    return frames;
}

template <class Message>
StreamScript<Message> scriptOf(const std::vector<Message>& messages, grpc::Status end = grpc::Status::OK)
{
    StreamScript<Message> script;
    for (const auto& message : messages)
        script.message(message);
    script.end(std::move(end));
    return script;
}

} // namespace tolvane::test
