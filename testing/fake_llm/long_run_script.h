#pragma once

// A long answer for the runs whose question asks for one (asksForLongAnswer): hundreds of events,
// text deltas in numbered paragraphs with a tool call and its result between them, numbered from
// 1. Every text delta names its own place in the answer ("〔12〕"), so an answer that lost or
// repeated a delta reads differently from the whole one.
//
//   if (asksForLongAnswer(question)) events = longRunEvents("demo-run-3", "demo-answer-3");
//   std::string text = joinedTextDeltas(events);   // what the answer reads once complete

#include "brivanta/facade/llm/runs.pb.h"

#include <string>
#include <vector>

namespace tolvane::test {

namespace llm = brivanta::facade::llm;

// A question that names a long answer ("长篇", "long answer").
bool asksForLongAnswer(const std::string& question);

inline constexpr int kLongRunParagraphs = 40;
inline constexpr int kLongRunDeltasPerParagraph = 8;

std::vector<llm::RunEvent> longRunEvents(const std::string& runId, const std::string& messageId);

// The text deltas of `events` joined in order.
std::string joinedTextDeltas(const std::vector<llm::RunEvent>& events);

} // namespace tolvane::test
