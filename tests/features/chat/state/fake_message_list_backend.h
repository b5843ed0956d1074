#pragma once

// A scripted node agent for the message list: history per thread, a start that can be held open,
// the thread's runs, and the event stream of each started or resumed run under the test's control.
// Every answer is a copy: QCoro moves from a member named in co_return, which would empty the
// script for the next call.

#include "features/chat/engine/event_stream.h"
#include "features/chat/state/message_list_backend.h"
#include "features/chat/state/stream_completion.h"

#include <QMap>

#include <exception>
#include <memory>

namespace tolvane {

class FakeMessageListBackend : public MessageListBackend {
public:
    QCoro::Task<QList<ChatMessage>> loadMessages(MessageListScope scope) override
    {
        co_return history.value(scope.threadId);
    }

    bool hasPendingRunStart(const QString& threadId) const override { return pendingThreads.contains(threadId); }

    QCoro::Task<bool> reconcilePendingRunStart(std::string threadId) override
    {
        if (reconcileError)
            std::rethrow_exception(reconcileError);
        const bool wasPending = pendingThreads.removeAll(QString::fromStdString(threadId)) > 0;
        co_return wasPending && startPrevented;
    }

    QCoro::Task<RunStreamSession> startRunStream(RunStart start, std::vector<RunSkillSecretInput>&) override
    {
        started.append(start);
        if (holdStart)
            co_await startGate->wait();
        if (startError)
            std::rethrow_exception(startError);
        events = std::make_shared<EventStreamController<StreamEvent>>();
        co_return RunStreamSession{runId, events->stream()};
    }

    QCoro::Task<RunStreamSession> regenerateRunStream(std::string requestId, std::vector<RunSkillSecretInput>& secrets,
        std::string sourceRunId, std::string threadId, std::string sourceMessage) override
    {
        regenerations.append({requestId, sourceRunId, threadId, sourceMessage});
        regeneratedSecrets.append(secrets.empty() ? std::string() : secrets.front().value);
        if (startError)
            std::rethrow_exception(startError);
        events = std::make_shared<EventStreamController<StreamEvent>>();
        co_return RunStreamSession{runId, events->stream()};
    }

    QCoro::Task<std::vector<SkillSecretInputRequirement>> runSkillSecretRequirements(std::string) override
    {
        auto requirements = secretRequirements;
        co_return requirements;
    }

    QCoro::Task<std::vector<RunInfo>> listRunInfos(std::string threadId, int pageSize) override
    {
        runInfoListings.append({threadId, std::to_string(pageSize)});
        auto infos = runInfos;
        co_return infos;
    }

    QCoro::Task<void> rateMessage(std::string messageId, std::int32_t rating, std::string threadId) override
    {
        ratings.append({messageId, std::to_string(rating), threadId});
        if (rateError)
            std::rethrow_exception(rateError);
        co_return;
    }

    QCoro::Task<void> cancelRun(std::string id) override
    {
        cancelled.append(id);
        if (cancelError)
            std::rethrow_exception(cancelError);
        co_return;
    }

    QCoro::Task<RunMessageIds> runMessageIds(std::string) override
    {
        RunMessageIds ids = runIds;
        co_return ids;
    }

    QCoro::Task<RunInfo> runInfo(std::string id) override
    {
        runInfoReads.append(id);
        RunInfo record = runRecord;
        co_return record;
    }

    QCoro::Task<std::vector<brivanta::facade::llm::Run>> listRuns(std::string) override
    {
        ++runListings;
        if (holdRunListing)
            co_await runListingGate->wait();
        auto listed = runs;
        co_return listed;
    }

    RunStreamSession resumeRunStream(const std::string& id) override
    {
        resumed.append(id);
        events = std::make_shared<EventStreamController<StreamEvent>>();
        return RunStreamSession{id, events->stream()};
    }

    QMap<QString, QList<ChatMessage>> history;
    std::vector<brivanta::facade::llm::Run> runs;
    int runListings = 0;
    QList<std::string> resumed;
    QStringList pendingThreads;
    std::string runId = "run-1";
    RunMessageIds runIds;
    bool holdStart = false;
    std::unique_ptr<StreamCompletion> startGate = std::make_unique<StreamCompletion>();
    // Held listings answer with the runs as they are when the gate opens.
    bool holdRunListing = false;
    std::unique_ptr<StreamCompletion> runListingGate = std::make_unique<StreamCompletion>();
    std::exception_ptr startError;
    std::exception_ptr cancelError;
    std::exception_ptr reconcileError;
    bool startPrevented = false;
    QList<RunStart> started;
    QList<std::string> cancelled;
    // requestId, sourceRunId, threadId, sourceMessage of each regeneration, and the first
    // secret's value as the start saw it.
    QList<std::vector<std::string>> regenerations;
    QList<std::string> regeneratedSecrets;
    std::vector<SkillSecretInputRequirement> secretRequirements;
    std::vector<RunInfo> runInfos;
    RunInfo runRecord;
    QList<std::string> runInfoReads;
    QList<std::vector<std::string>> runInfoListings;
    // messageId, rating, threadId of each rating sent.
    QList<std::vector<std::string>> ratings;
    std::exception_ptr rateError;
    std::shared_ptr<EventStreamController<StreamEvent>> events;
};

} // namespace tolvane
