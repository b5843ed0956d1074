#pragma once

// Reads every page of a thread's history and maps it. Paging stops at an empty token and fails on
// a repeated one; a message seen twice is kept once when both copies are identical and fails the
// load when they differ. A stopped answer learns why from its run.
//
//   QList<ChatMessage> list = co_await loadPersistedMessages(
//       [&](std::optional<std::string> token) { return threads.listMessages(threadId, token); });

#include "features/chat/state/chat_message.h"
#include "features/chat/state/visible_content_filter.h"

#include "brivanta/facade/llm/runs.pb.h"
#include "brivanta/facade/llm/threads.pb.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

using MessagePageFetcher =
    std::function<QCoro::Task<brivanta::facade::llm::ListThreadMessagesResponse>(std::optional<std::string> pageToken)>;

QCoro::Task<QList<ChatMessage>> loadPersistedMessages(MessagePageFetcher fetchPage, VisibleContentFilter visibleContent = {});

// The history keeps that an answer was stopped; the run that gave it keeps why. Whether an answer
// of `messages` was stopped and does not say why yet.
bool awaitsCancellationReason(const QList<ChatMessage>& messages);
// Each stopped answer takes why from its run among `runs` (matched by the run's answer id), as the
// answer said when it stopped on screen. One left with nothing to show, neither text nor a
// reason, is dropped, as an empty answer is.
void takeCancellationsFromRuns(QList<ChatMessage>& messages, const std::vector<brivanta::facade::llm::Run>& runs);

} // namespace tolvane
