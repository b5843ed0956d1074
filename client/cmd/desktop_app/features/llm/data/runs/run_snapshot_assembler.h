#pragma once

// Checks a snapshot stream frame by frame: one header first, then the events 1, 2, 3... up to the
// header's through-sequence, nothing after an event that ends the run, and a through-sequence not
// below what the client had already applied. Only a complete stream yields a snapshot.

#include "brivanta/facade/llm/runs.pb.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

struct RunSnapshot {
    llm::Run run;
    std::int64_t throughSequence = 0;
    std::vector<llm::RunEvent> events;
};

// Events of these types end the run.
bool isRunEndingEvent(llm::RunEventType type);

class RunSnapshotAssembler {
public:
    explicit RunSnapshotAssembler(std::int64_t lastAppliedSequence) : lastApplied_(lastAppliedSequence) {}

    // Throws LlmReplyError at the first frame that breaks the shape.
    void add(const llm::RunSnapshotFrame& frame);
    // Throws LlmReplyError when the stream closed before it was complete.
    RunSnapshot finish();

private:
    std::int64_t lastApplied_;
    std::optional<RunSnapshot> snapshot_;
    bool ended_ = false;
};

} // namespace tolvane
