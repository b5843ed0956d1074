#pragma once

// The answer the demo's node agent streams for every run: reasoning, text, a tool call, a plan,
// web results, more text and the completion, numbered from 1.
//
//   std::vector<llm::RunEvent> events = demoRunEvents("demo-run-1", "demo-answer-1");
//   std::string text = demoAnswerText();   // what the answer reads once complete

#include "brivanta/facade/llm/runs.pb.h"

#include <optional>
#include <string>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// `artifacts`, when given, is announced before the completion.
std::vector<llm::RunEvent> demoRunEvents(const std::string& runId, const std::string& messageId,
    const std::optional<llm::RunEvent>& artifacts = std::nullopt);

// The text deltas of demoRunEvents joined.
std::string demoAnswerText();

} // namespace tolvane::test
