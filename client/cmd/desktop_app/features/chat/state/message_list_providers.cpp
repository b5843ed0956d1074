#include "features/chat/state/message_list_providers.h"

#include "core/state/ref.h"
#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/operations/llm_thread_operations.h"
#include "features/chat/state/llm_message_list_backend.h"
#include "features/chat/support/message_sanitizer.h"
#include "features/chat/state/active_execution_run.h"
#include "features/chat/state/run_workspace_refresh.h"

namespace tolvane {

const NotifierProvider<ConversationScopeHolder> conversationScopeProvider{
    "conversationScopeProvider", [](Ref&) { return std::make_unique<ConversationScopeHolder>(); }};

const Provider<std::shared_ptr<MessageListBackend>> messageListBackendProvider{
    "messageListBackendProvider", [](Ref&) -> std::shared_ptr<MessageListBackend> {
        return std::make_shared<LLMMessageListBackend>(LLMGrpcService::instance());
    }};

const NotifierProvider<BackgroundRunRegistry> backgroundRunRegistryProvider{
    "backgroundRunRegistryProvider", [](Ref&) { return std::make_unique<BackgroundRunRegistry>(); }};

const NotifierProvider<MessageListNotifier> messageListProvider{
    "messageListProvider",
    [](Ref& ref) {
        auto backend = ref.read(messageListBackendProvider);
        auto& scope = ref.read(conversationScopeProvider);
        auto list = std::make_unique<MessageListNotifier>(
            *backend, ref.read(backgroundRunRegistryProvider), &MessageSanitizer::visibleContent);
        // The same list follows every change of conversation, so a run still going is handed to
        // the background registry instead of being dropped with a rebuilt list.
        MessageListNotifier* raw = list.get();
        // The run views follow the run whose stream the list consumes.
        auto& activeRun = ref.read(activeExecutionRunIdProvider);
        QObject::connect(raw, &MessageListNotifier::activeRunIdChanged, &activeRun, [&activeRun](const QString& runId) {
            activeRun.setState(runId.isEmpty() ? std::nullopt : std::optional<QString>(runId));
        });
        // The run's workspace reloads for the events that change it (throttled) and once the
        // consumed run has ended.
        auto& workspace = ref.read(runWorkspaceGenerationProvider);
        auto policy = std::make_shared<RunWorkspaceRefreshPolicy>();
        QObject::connect(raw, &MessageListNotifier::runEventMerged, &workspace,
            [policy, &workspace](const StreamEvent& event) { policy->refreshForEvent(workspace, event); });
        QObject::connect(raw, &MessageListNotifier::activeRunIdChanged, &workspace, [&workspace](const QString& runId) {
            if (runId.isEmpty())
                refreshRunWorkspace(workspace);
        });
        QObject::connect(raw, &MessageListNotifier::runWorkspaceStale, &workspace,
            [&workspace] { refreshRunWorkspace(workspace); });
        // Last: a run resumed for the first conversation is announced to the connections above.
        QObject::connect(&scope, &NotifierBase::changed, raw, [raw, &scope] { raw->setScope(scope.state()); });
        raw->setScope(scope.state());
        ref.onDispose([&activeRun] { activeRun.setState(std::nullopt); });
        // The backend lives until the list itself is gone (released after disposal).
        QObject::connect(raw, &QObject::destroyed, [backend] {});
        return list;
    },
    {&messageListBackendProvider, &conversationScopeProvider, &backgroundRunRegistryProvider}};

const NotifierProvider<StateHolder<RunReasoningEffort>> reasoningEffortProvider{
    "reasoningEffortProvider", [](Ref&) { return std::make_unique<StateHolder<RunReasoningEffort>>(); }};

const NotifierProvider<RunCollaborationModes> runCollaborationModeProvider{
    "runCollaborationModeProvider", [](Ref&) { return std::make_unique<RunCollaborationModes>(); }};

} // namespace tolvane
