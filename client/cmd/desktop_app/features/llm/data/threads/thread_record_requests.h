#pragma once

// The thread records the app creates and the record changes it sends besides property updates:
// root user threads (a retried creation of one title in one project repeats its request id),
// forks, lifecycle actions offered by the thread's state, and message ratings.

#include "features/llm/data/common/request_id_memo.h"

#include "brivanta/facade/llm/threads.pb.h"

#include <QString>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tolvane {

namespace llm = brivanta::facade::llm;

class ThreadCreations {
public:
    // A root thread of the user in `projectId`; throws LlmRequestError for a blank project.
    llm::CreateThreadRequest request(const std::string& projectId, const QString& title);
    // The creation went through: the next one of this title gets a new request id.
    void succeeded(const std::string& projectId, const QString& title);

private:
    RequestIdMemo<std::pair<std::string, std::string>> ids_;
};

namespace ThreadRecordRequests {

// All values trimmed; throws LlmRequestError when the request id, source thread or message is
// blank. The goal is never set.
llm::ForkThreadRequest fork(const std::string& requestId, const std::string& sourceThreadId,
    const std::string& throughMessageId, const QString& title);

// Pin or unpin (by `isPinned`) for threads that are not deleted, archive for active ones,
// unarchive for archived ones, delete for both, and restore for deleted ones.
std::vector<llm::ThreadLifecycleAction> offeredActions(const llm::Thread& thread);
// Throws LlmRequestError for an action the thread's state does not offer.
llm::MutateThreadLifecycleRequest lifecycle(const llm::Thread& thread, llm::ThreadLifecycleAction action);

// 1 for a new thumbs up, -1 for a new thumbs down, 0 when the user repeats the current rating.
std::int32_t nextRating(std::int32_t currentRating, bool up);
llm::RateThreadMessageRequest rate(const std::string& threadId, const std::string& messageId,
    std::int32_t currentRating, bool up);

} // namespace ThreadRecordRequests

} // namespace tolvane
