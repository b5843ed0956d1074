#pragma once

// How the app reads the events of a run: the order in which it applies them, the reply text and
// artifacts an event carries, its stream phase, whether it ends the run, and the checks on an
// execution-routes event.

#include "brivanta/facade/llm/runs.pb.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

// What to do with a watched event after `lastApplied`: the next one is applied, one already held
// is dropped, and a jump makes the reply rebuild from a snapshot.
enum class RunEventStep { apply, drop, rebuild };

namespace RunEventReading {

RunEventStep stepAfter(std::int64_t lastApplied, const llm::RunEvent& event);

// `textDelta`, else the final message's content, else nothing; an execution-routes event adds no
// text.
QString replyText(const llm::RunEvent& event);
// The event's artifacts, else the final message's, else none.
std::vector<llm::StreamArtifact> artifacts(const llm::RunEvent& event);
// The event's own phase (when this app knows its number), else the phase of its type; nothing
// for a cancellation, an interruption or a change of execution routes, which have no phase of
// their own.
std::optional<llm::StreamPhase> streamPhase(const llm::RunEvent& event);
// Types 11, 12, 13 and 27, or a phase that stands for one of them.
bool endsRun(const llm::RunEvent& event);

// The run workspace's watcher accepts an event only when an execution-routes payload comes with
// its own type and nowhere else, for the watched run, with a canonical lower-case operation id
// and a positive revision. A refused event ends that watch with an error.
bool acceptsExecutionRoutes(const llm::RunEvent& event, const std::string& watchedRunId);

} // namespace RunEventReading

} // namespace tolvane
