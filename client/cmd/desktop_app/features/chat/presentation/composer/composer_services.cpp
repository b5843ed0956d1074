/*
 * Joins the composer to the app: the providers of one scope become the callbacks and handles of a
 * single value. State callbacks read the message list, project and conversation notifiers, and
 * watch() connects to those same three, so a composer that redraws on its callback reads current
 * values. Sending goes through the message list, while guidance and uploads go straight to the
 * shared LLM service. The value keeps pointers and references into the scope, which therefore has
 * to outlive it. The message list alone is held weakly, and callbacks that use it fall back to a
 * neutral answer once it is gone.
 */
#include "features/chat/presentation/composer/composer_services.h"

#include "core/identity/scope/profile_identity_scope.h"
#include "features/chat/state/composer_drafts.h"

#include "features/chat/presentation/composer/attachments/workbench_attachments.h"

#include "features/chat/presentation/composer/secrets/skill_secret_input_dialog.h"

#include "features/chat/engine/llm_control_service.h"
#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/operations/llm_goal_service.h"
#include "features/chat/state/current_message_snapshot.h"
#include "features/chat/state/llm_message_view_state.h"
#include "features/chat/state/message_list_providers.h"
#include "features/model_providers/data/provider_list_providers.h"
#include "features/chat/projects/project_providers.h"

#include "core/connection/recovery/node_agent_shortcuts.h"
#include "features/chat/controller/conversation_recovery.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/router/app_router.h"
#include "core/router/app_router_provider.h"
#include "core/state/provider_container.h"
#include "core/state/ref.h"
#include "core/workspace/capability_routing_scope_provider.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

namespace tolvane {
namespace {

namespace llm = brivanta::facade::llm;

// Drops the cached list, waits for the fresh one and looks the id up in it. False comes only from
// a loaded list without the id: with "a" and "b" loaded, "c" gives false, while a failed load, a
// vanished notifier or an exception gives true, so a listing problem does not block the user. The
// id is taken by value because it must survive the suspensions.
QCoro::Task<bool> providerListed(ProviderContainer* scope, QString providerId)
{
    try {
        scope->invalidate(llmProviderListProvider);
        ProviderListNotifier& providers = scope->read(llmProviderListProvider);
        QPointer<ProviderListNotifier> watched = &providers;
        // The notifier can be destroyed while this coroutine is suspended, so each round tests the
        // weak pointer before it touches the state. A change may also leave the list still
        // loading, hence a loop and not a single wait.
        while (watched && watched->state().isLoading()) {
            auto changed = qCoro(watched.data(), &NotifierBase::changed);
            co_await std::move(changed);
        }
        if (!watched || watched->state().hasError() || !watched->state().hasValue()) {
            co_return true;
        }
        for (const ProviderDetail& provider : watched->state().value()) {
            if (provider.providerId == providerId) {
                co_return true;
            }
        }
        co_return false;
    } catch (...) {
        co_return true;
    }
}

} // namespace

// A const at namespace scope would be private to this source; the extern declaration in the header
// is what lets other code read or override it.
const Provider<std::shared_ptr<PlatformClipboardImageReader>> clipboardImageReaderProvider{
    "clipboardImageReaderProvider",
    [](Ref&) { return std::make_shared<PlatformClipboardImageReader>(std::nullopt); }};

// The notifiers, picker, clipboard reader and feedback are read once here and stay fixed in the
// result. The routing scope, profile, drafts and router are read from the container at each call,
// so later changes to them are seen. contextBar and processingPanel are left empty as well.
ComposerServices composerServicesFor(ProviderContainer& scope)
{
    ProviderContainer* container = &scope;
    MessageListNotifier& list = scope.read(messageListProvider);
    CurrentProjectNotifier& current = scope.read(currentProjectProvider);
    ConversationScopeHolder& conversation = scope.read(conversationScopeProvider);
    QPointer<MessageListNotifier> listRef = &list;

    ComposerServices services;
    services.isGenerating = [listRef] { return listRef && listRef->isGenerating(); };
    // The newest assistant message alone decides: the walk starts at the end, passes over messages
    // of other roles and stops at the first assistant one. For assistant, user, assistant it looks
    // at the third only. When nothing is generating the answer is false, whatever an old message
    // says.
    services.isWaitingForUser = [listRef] {
        if (!listRef || !listRef->isGenerating())
            return false;
        const QList<ChatMessage> messages = listRef->messages();
        for (auto message = messages.crbegin(); message != messages.crend(); ++message) {
            if (message->role == MessageRole::assistant)
                return waitsForUser(resolveLifecycle(*message));
        }
        return false;
    };
    services.activeRunId = [listRef] { return listRef ? listRef->activeRunId() : QString(); };
    // Capturing a reference by reference binds to the notifier itself, not to the local name, so
    // the callback stays usable after this function returns. The project is copied out, which
    // leaves the caller with no pointer into the notifier.
    services.currentProject = [&current]() -> std::optional<ChatProject> {
        if (const ChatProject* project = current.project()) {
            return *project;
        }
        return std::nullopt;
    };
    services.hasMessageSnapshot = [listRef, &conversation] {
        return listRef && CurrentMessageSnapshot::of(*listRef, conversation.state()).has_value();
    };
    services.routingScope = [container] { return container->read(capabilityRoutingScopeProvider); };
    // Asked anew by both draft callbacks, so after an account switch drafts are read and written
    // under the new profile's id.
    const auto account = [container] {
        const std::optional<ProfileIdentityScope> profile = container->read(profileIdentityScopeProvider);
        return profile ? profile->profileId : QString();
    };
    services.keptDraft = [container, account] { return container->read(composerDraftsProvider).of(account()); };
    services.keepDraft = [container, account](const QString& text) {
        container->read(composerDraftsProvider).keep(account(), text);
    };
    // Signals are passed on one by one without merging, so a step that raises several of them runs
    // the callback several times; it has to tolerate repeats. Qt drops the connections when
    // `context` is destroyed.
    services.watch = [listRef, &current, &conversation](QObject* context, std::function<void()> callback) {
        if (listRef) {
            QObject::connect(listRef.data(), &NotifierBase::changed, context, callback);
            QObject::connect(listRef.data(), &MessageListNotifier::generatingChanged, context, callback);
        }
        QObject::connect(&current, &NotifierBase::changed, context, callback);
        QObject::connect(&conversation, &NotifierBase::changed, context, callback);
    };
    services.recoverConversation = [&scope] { return recoverConversation(scope); };
    // The captures of a coroutine lambda live in the closure, not in the coroutine's frame, so
    // listRef is used only before the first co_await; code added after it should rely on
    // parameters and locals. `secrets` is a reference and must stay alive until the task has
    // finished.
    services.send = [listRef](QString content, QString, ComposerServices::Attachments attachments,
                        std::vector<RunSkillSecretInput>& secrets,
                        std::optional<QString> providerId) -> QCoro::Task<MessageSendOutcome> {
        if (!listRef) {
            co_return MessageSendOutcome::notStarted;
        }
        // No override means the ordinary send. With one, say "p1", the turn goes through sendTurn
        // with an empty input binding and "p1" in its options, because sendMessage is given no
        // place for a provider.
        if (!providerId) {
            QCoro::Task<MessageSendOutcome> sending = listRef->sendMessage(std::move(content), std::move(attachments), secrets);
            const MessageSendOutcome outcome = co_await std::move(sending);
            co_return outcome;
        }
        // Named values: GCC 12 destroys a braced temporary inside co_await twice.
        RunInputBinding typed;
        MessageListNotifier::TurnOptions options;
        options.attachments = std::move(attachments);
        options.providerIdOverride = std::move(providerId);
        QCoro::Task<MessageSendOutcome> sending = listRef->sendTurn(std::move(content), std::move(typed), secrets, std::move(options));
        const MessageSendOutcome outcome = co_await std::move(sending);
        co_return outcome;
    };
    // Needs the run id alone and captures nothing, so it does not depend on the message list still
    // being there.
    services.sendGuidance = [](QString runId, QString content, ComposerServices::Attachments attachments) -> QCoro::Task<void> {
        auto guiding = LLMGrpcService::instance().goals().guideRun(
            runId.toStdString(), std::move(content), RunGuidanceRuntimeMode::nextSafeBoundary, std::move(attachments));
        co_await std::move(guiding);
    };
    // With the list gone there is nothing to stop, and the task completes at once.
    services.cancelGeneration = [listRef]() -> QCoro::Task<void> {
        if (listRef) {
            co_await listRef->cancelGeneration();
        }
    };
    services.askSecrets = [](QWidget* parent, std::vector<SkillSecretInputRequirement> requirements) {
        return showSkillSecretInputDialog(parent, std::move(requirements));
    };
    // An empty id is refused before any listing. Without this check a failed listing would report
    // it as ready, since providerListed counts errors as true.
    services.isProviderReady = [container](QString providerId) -> QCoro::Task<bool> {
        if (providerId.isEmpty()) {
            co_return false;
        }
        QCoro::Task<bool> listing = providerListed(container, providerId);
        const bool listed = co_await std::move(listing);
        co_return listed;
    };
    services.isSameMachine = []() -> QCoro::Task<bool> { co_return tolvane::isSameMachine(); };
    services.uploadAttachment = [](PendingChatAttachment attachment, QString projectId) {
        return LLMGrpcService::instance().control().uploadRunAttachment(attachmentKindOf(attachment),
            attachment.mimeType.toStdString(), attachment.name.toStdString(), attachment.path,
            projectId.toStdString(), attachment.size);
    };
    services.filePicker = scope.read(chatFilePickerProvider);
    services.clipboard = scope.read(clipboardImageReaderProvider);
    // Does nothing while the container holds no router.
    services.navigate = [container](QString location) {
        if (const std::shared_ptr<AppRouter>& router = container->read(appRouterProvider)) {
            router->go(location);
        }
    };
    // A plain pointer to the scope's own notifier; the services do not own it.
    services.feedback = &scope.read(appFeedbackProvider);
    return services;
}

} // namespace tolvane
