#pragma once

// The messages of the conversation that is current: one thread of one project. Sends a turn and
// folds its run's events into the answer, and hands a run that is still going to the background
// registry when the user switches conversation. Every write after an await checks an identity
// token and the bound scope, so a stale consumer never writes into a newer conversation.
//
//   MessageListNotifier list(backend, registry);
//   list.setScope(MessageListScope{projectId, threadId});     // loads the thread's messages
//   MessageSendOutcome outcome = co_await list.sendMessage(text, {}, secrets);
//   connect(&list, &NotifierBase::changed, view, [&] { show(list.state()); });

#include "core/state/async_value.h"
#include "core/state/notifier.h"
#include "features/chat/state/chat_message.h"
#include "features/chat/state/cloud_run_observation.h"
#include "features/chat/state/message_list_scope.h"
#include "features/chat/state/message_send_outcome.h"
#include "features/chat/engine/run_skill_secret_input.h"
#include "features/chat/engine/run_start.h"
#include "features/chat/engine/run_stream_session.h"
#include "features/chat/state/stream_event_handler.h"
#include "features/chat/state/visible_content_filter.h"

#include "brivanta/facade/llm/runs.pb.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tolvane {

class BackgroundRunRegistry;
class ConversationProjects;
class MessageListBackend;
class StreamCompletion;
class EventStreamSubscription;

// A published list is a new shared value: a change is a new pointer, so a streaming answer does
// not cost a deep comparison of the whole conversation on every publication.
using MessageListValue = std::shared_ptr<const QList<ChatMessage>>;

class MessageListNotifier : public Notifier<AsyncValue<MessageListValue>> {
    Q_OBJECT
public:
    MessageListNotifier(MessageListBackend& backend, BackgroundRunRegistry& registry,
        VisibleContentFilter visibleContent = {}, QObject* parent = nullptr);
    ~MessageListNotifier() override;

    // Fills a start with the choices of the composer and the project (reasoning effort,
    // collaboration mode, tools, skills, goal, web search); without it a start carries none.
    using RunChoices = std::function<void(const MessageListScope& scope, RunStart& start)>;
    void setRunChoices(RunChoices choices) { runChoices_ = std::move(choices); }

    // The project list the list reports to; none in tests that do not need it.
    void setProjects(ConversationProjects* projects) { projects_ = projects; }

    // What the current project gives (none without a project and thread); a change rebuilds.
    void setScope(std::optional<MessageListScope> scope);
    const std::optional<MessageListScope>& boundScope() const { return boundScope_; }
    QList<ChatMessage> messages() const;
    bool isGenerating() const { return generating_; }
    const QString& activeRunId() const { return activeRunId_; }

    // Called once a turn's run has started and its stream is consumed; `detach` stops the local
    // consumption early (the answer shows interrupted) and leaves the run to whoever called.
    using RunStarted = std::function<void(const QString& runId, std::function<void()> detach)>;
    struct TurnOptions {
        std::vector<brivanta::facade::llm::Attachment> attachments;
        RunStarted onStarted;
        // Empty counts as none.
        std::optional<QString> providerIdOverride;
    };
    // Answers the regeneration's skill secret requirements with what the user typed; none when
    // the user cancelled.
    using CollectSkillSecrets = std::function<QCoro::Task<std::optional<std::vector<RunSkillSecretInput>>>(
        std::vector<SkillSecretInputRequirement> requirements)>;

    // The secrets are zeroed on every way out; the caller keeps them alive until the send ends.
    QCoro::Task<MessageSendOutcome> sendMessage(QString text, std::vector<brivanta::facade::llm::Attachment> attachments,
        std::vector<RunSkillSecretInput>& skillSecrets);
    // A voice turn: throws ArgumentError "inputBinding" unless the binding is a valid voice one.
    QCoro::Task<MessageSendOutcome> sendVoiceMessage(
        QString text, RunInputBinding binding, std::vector<RunSkillSecretInput>& skillSecrets);
    // Any turn: the voice flow passes its own provider and follows the run once it started.
    QCoro::Task<MessageSendOutcome> sendTurn(QString text, RunInputBinding binding,
        std::vector<RunSkillSecretInput>& skillSecrets, TurnOptions options);
    // A new branch answering the user turn before this assistant answer again: the new answer
    // streams in right after the old one and takes its place once it completed; until then, and
    // when it does not complete, the old answer stays. Never throws: failures are logged.
    QCoro::Task<void> regenerateMessage(QString assistantMessageId, CollectSkillSecrets collectSkillSecrets);
    // Never throws: a failure is logged and the list keeps the old rating.
    QCoro::Task<void> rateMessage(QString messageId, int rating);
    // Rethrows when the node agent refused the cancel; nothing changes locally then.
    QCoro::Task<void> cancelGeneration();
    // After the node agent cleared the thread: an empty list, and the project's count is 0.
    void clearMessages();
    // For an answer left interrupted: settles the thread's unconfirmed start. True when the node
    // agent prevented it (the answer shows cancelled); otherwise the list reloads and resumes.
    QCoro::Task<bool> retryRunObservation();
    // Reads the thread's history again for the audio of cloud voice turns and merges it in
    // (mergeNativeAudioHistory); dropped when the list moved on or a newer read started meanwhile,
    // or `stillWanted` says no. Read failures reach the caller.
    QCoro::Task<void> refreshNativeAudioHistory(std::function<bool()> stillWanted);
    // Follows in this thread a run that the node agent started for a cloud voice input: checks it
    // against the persisted audio input, then streams its events into its answer under the list's
    // one observation token, so that the list's own resumption never follows it as well. Throws
    // StateError when the run, its input or the list do not fit; the receipt's outcome says how
    // the following ended.
    QCoro::Task<CloudRunReceipt> observeCloudVoiceRun(CloudRunRequest request);

signals:
    void generatingChanged(bool generating);
    // The run whose stream the list consumes: set when it starts, empty when the stream ends, is
    // cancelled or the conversation changes. A resumed run that ends keeps its id here, so that
    // its views stay on it; runWorkspaceStale() then tells its workspace to reload.
    void activeRunIdChanged(const QString& runId);
    void runWorkspaceStale();
    // Each event of the consumed run, once folded into its answer.
    void runEventMerged(const StreamEvent& event);
    // A run of the conversation on screen ended completed (its thread may now be named).
    void runCompleted(const MessageListScope& scope);
    // The conversation's history has loaded and the list is bound to it (its thread may now be
    // named: a naming that failed after an earlier run is tried again here).
    void historyLoaded(const MessageListScope& scope);

private:
    struct Consumption;
    struct Resumption;
    struct CloudObservation;

    void rebuild();
    QCoro::Task<void> load(MessageListScope scope, quint64 generation);
    bool isCurrentScope(const MessageListScope& scope) const;
    bool ownsRun(const MessageListScope& scope, const std::shared_ptr<void>& token) const;
    void publish(QList<ChatMessage> messages, bool reindex);
    void rebuildIndex(const QList<ChatMessage>& messages);
    void updateAssistant(const QString& messageId, const ChatMessage& message);
    QList<ChatMessage> takeOrCopyMessages();
    void adoptMessageIdentity(const QString& localId, const QString& stableId);
    QCoro::Task<void> adoptRunMessageIdentities(MessageListScope scope, std::string runId, QString assistantLocalId,
        QString userLocalId);
    void handleStreamError(std::exception_ptr error, const ChatMessage& message);
    void detachLocalStream(const std::optional<MessageListScope>& previousScope);
    void trackBackgroundRun(const MessageListScope& scope, const QString& runId);
    void setGenerating(bool generating);
    void setActiveRunId(const QString& runId);
    void onRegistryChanged();
    // Starts the run with the caller's secrets; a task, so that the start may be any of the engine's.
    using RunStarter = std::function<QCoro::Task<RunStreamSession>(std::vector<RunSkillSecretInput>& secrets)>;
    // With `replacedAnswerId` the run answers a turn already on screen again: `user` is that turn
    // and is not added a second time, the answer streams in after the replaced one and, once the
    // run completed, the replaced answer leaves the list.
    QCoro::Task<MessageSendOutcome> consumeNewRun(MessageListScope scope, RunStarter start, ChatMessage user,
        std::vector<RunSkillSecretInput>& secrets, RunStarted onStarted = {}, QString replacedAnswerId = {});
    void detachRun(const std::shared_ptr<Consumption>& run);
    void onRunEvent(const std::shared_ptr<Consumption>& run, const StreamEvent& event);
    QCoro::Task<void> resumeActiveRun(MessageListScope scope, QString backgroundRunId);
    void onResumedEvent(const std::shared_ptr<Resumption>& run, const StreamEvent& event);
    void finishRecoveredRun(const MessageListScope& scope, const std::shared_ptr<void>& token);
    QCoro::Task<void> reloadCurrentMessages();
    // The cloud observation (message_list_cloud_observation.cpp).
    void claimObservation(const QString& runId);
    void followCloudRun(const std::shared_ptr<CloudObservation>& run);
    void onCloudEvent(const std::shared_ptr<CloudObservation>& run, const StreamEvent& event);
    void endCloudObservation(const std::shared_ptr<CloudObservation>& run, MessageSendOutcome outcome);

    MessageListBackend& backend_;
    QPointer<BackgroundRunRegistry> registry_;
    StreamEventHandler handler_;
    RunChoices runChoices_;
    ConversationProjects* projects_ = nullptr;
    std::optional<MessageListScope> currentScope_;
    std::optional<MessageListScope> boundScope_;
    quint64 buildGeneration_ = 0;
    QHash<QString, qsizetype> messageIndex_;
    std::unique_ptr<EventStreamSubscription> streamSubscription_;
    QPointer<StreamCompletion> streamCompletion_;
    QString activeRunId_;
    // The id last announced through activeRunIdChanged; it may outlive activeRunId_.
    QString announcedRunId_;
    std::shared_ptr<void> activeStreamToken_;
    std::shared_ptr<void> cancelledStreamToken_;
    std::shared_ptr<void> resumeToken_;
    // The registry's binding of the current thread when the list was built; a change rebuilds.
    QString watchedBackgroundRunId_;
    bool generating_ = false;
    quint64 historyReads_ = 0;
};

// The failed answer for a stream error that is not a broken watch: the traffic-quota failure as a
// retryable failure without text, anything else as its public message.
ChatMessage buildStreamErrorMessage(const ChatMessage& message, std::exception_ptr error);

} // namespace tolvane
