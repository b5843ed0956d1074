#pragma once

// All pages of a thread's run listing as one canonical list: clean run ids, a run repeated on a
// later page only when it is the same run, and page tokens that are trimmed and never come back.
// Any fault fails the listing whole.
//
//   auto runs = co_await collectCanonicalRunPages(
//       [&](const std::string& token) { return fetchRunsPage(threadId, token); },
//       [&](const llm::ListRunsResponse& page) { requireSuccess(page); });

#include "features/chat/domain/run_info.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <string>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

using RunPageFetcher = std::function<QCoro::Task<llm::ListRunsResponse>(const std::string& pageToken)>;
// Throws for a page that does not count (a failed reply).
using RunPageCheck = std::function<void(const llm::ListRunsResponse&)>;

// The runs in first-seen order; LlmReplyError for a listing that breaks the rules.
QCoro::Task<std::vector<RunInfo>> collectCanonicalRunPages(RunPageFetcher fetchPage, RunPageCheck checkPage);

} // namespace tolvane
