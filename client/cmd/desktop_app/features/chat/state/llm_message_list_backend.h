#pragma once

// The message list's node agent: history through the thread operations, runs through the
// engine's control service. While a start on the thread is unconfirmed, the history ends with
// the pending turn and an interrupted answer, and a failed history load shows just those.
//
//   LLMMessageListBackend backend(LLMGrpcService::instance());
//   MessageListNotifier list(backend, registry);

#include "features/chat/state/message_list_backend.h"
#include "features/chat/state/visible_content_filter.h"

namespace tolvane {

class LLMGrpcService;

class LLMMessageListBackend : public MessageListBackend {
public:
    explicit LLMMessageListBackend(LLMGrpcService& service, VisibleContentFilter visibleContent = {});

    QCoro::Task<QList<ChatMessage>> loadMessages(MessageListScope scope) override;
    bool hasPendingRunStart(const QString& threadId) const override;
    QCoro::Task<bool> reconcilePendingRunStart(std::string threadId) override;
    QCoro::Task<RunStreamSession> startRunStream(RunStart start, std::vector<RunSkillSecretInput>& secrets) override;
    QCoro::Task<RunStreamSession> regenerateRunStream(std::string requestId, std::vector<RunSkillSecretInput>& secrets,
        std::string sourceRunId, std::string threadId, std::string sourceMessage) override;
    QCoro::Task<std::vector<SkillSecretInputRequirement>> runSkillSecretRequirements(std::string runId) override;
    QCoro::Task<std::vector<RunInfo>> listRunInfos(std::string threadId, int pageSize) override;
    QCoro::Task<void> rateMessage(std::string messageId, std::int32_t rating, std::string threadId) override;
    QCoro::Task<void> cancelRun(std::string runId) override;
    QCoro::Task<RunMessageIds> runMessageIds(std::string runId) override;
    QCoro::Task<RunInfo> runInfo(std::string runId) override;
    QCoro::Task<std::vector<brivanta::facade::llm::Run>> listRuns(std::string threadId) override;
    RunStreamSession resumeRunStream(const std::string& runId) override;

private:
    LLMGrpcService& service_;
    VisibleContentFilter visibleContent_;
};

} // namespace tolvane
