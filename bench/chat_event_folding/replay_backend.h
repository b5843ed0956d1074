/*
 * Stands in for the chat backend with canned answers: loading returns the given history, and
 * starting, regenerating or resuming a run returns a stream of one shared controller. The
 * benchmark adds events to that controller through events(), and they reach the list through the
 * stream it was given. The remaining calls return empty results or do nothing, and no coroutine
 * here waits for anything.
 */
#pragma once

// A message list backend for the benchmark: a thread with a given history, and one started run
// whose events the benchmark feeds itself.

#include "features/chat/engine/event_stream.h"
#include "features/chat/state/message_list_backend.h"

#include <memory>

namespace tolvane::bench {

class ReplayBackend : public MessageListBackend {
public:
    explicit ReplayBackend(QList<ChatMessage> history) : history_(std::move(history)) {}

    // The controller is created with the backend and is not replaced, so this reference holds for
    // as long as the backend lives.
    EventStreamController<StreamEvent>& events() { return *events_; }

    QCoro::Task<QList<ChatMessage>> loadMessages(MessageListScope) override { co_return history_; }
    bool hasPendingRunStart(const QString&) const override { return false; }
    QCoro::Task<bool> reconcilePendingRunStart(std::string) override { co_return false; }
    QCoro::Task<RunStreamSession> startRunStream(RunStart, std::vector<RunSkillSecretInput>&) override
    {
        // The id equals the run id stamped on the events by recordedRun(), so the session and its
        // events name the same run.
        co_return RunStreamSession{"run-bench", events_->stream()};
    }
    QCoro::Task<RunStreamSession> regenerateRunStream(std::string, std::vector<RunSkillSecretInput>&, std::string,
        std::string, std::string) override
    {
        co_return RunStreamSession{"run-bench", events_->stream()};
    }
    QCoro::Task<std::vector<SkillSecretInputRequirement>> runSkillSecretRequirements(std::string) override
    {
        co_return {};
    }
    QCoro::Task<std::vector<RunInfo>> listRunInfos(std::string, int) override { co_return {}; }
    QCoro::Task<void> rateMessage(std::string, std::int32_t, std::string) override { co_return; }
    QCoro::Task<void> cancelRun(std::string) override { co_return; }
    QCoro::Task<RunMessageIds> runMessageIds(std::string) override { co_return RunMessageIds{}; }
    QCoro::Task<RunInfo> runInfo(std::string) override { co_return RunInfo{}; }
    QCoro::Task<std::vector<brivanta::facade::llm::Run>> listRuns(std::string) override { co_return {}; }
    RunStreamSession resumeRunStream(const std::string& runId) override
    {
        // Keeps the id the caller asked for, unlike the two above, but draws on the same
        // controller.
        return RunStreamSession{runId, events_->stream()};
    }

private:
    QList<ChatMessage> history_;
    std::shared_ptr<EventStreamController<StreamEvent>> events_ = std::make_shared<EventStreamController<StreamEvent>>();
};

} // namespace tolvane::bench
