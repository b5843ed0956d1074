#pragma once

// Reads every page of a thread's history and maps it. Paging stops at an empty token and fails on
// a repeated one; a message seen twice is kept once when both copies are identical and fails the
// load when they differ.
//
//   QList<ChatMessage> list = co_await loadPersistedMessages(
//       [&](std::optional<std::string> token) { return threads.listMessages(threadId, token); });

#include "features/chat/state/chat_message.h"
#include "features/chat/state/visible_content_filter.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <string>

namespace tolvane {

using MessagePageFetcher =
    std::function<QCoro::Task<brivanta::facade::llm::ListThreadMessagesResponse>(std::optional<std::string> pageToken)>;

QCoro::Task<QList<ChatMessage>> loadPersistedMessages(MessagePageFetcher fetchPage, VisibleContentFilter visibleContent = {});

} // namespace tolvane
