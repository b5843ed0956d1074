/*
 * Builds a ChatMessageList whose actions read their providers from `scope` when they run, so they
 * reach the notifier and project current at that moment, not those of construction. Seams the
 * caller left empty get defaults first; then the list is created, bound to the message notifier
 * and subscribed to three providers. The callbacks hold `scope` by reference and the list through
 * a QPointer, and the subscriptions end with the list.
 */
#include "features/chat/presentation/message_list/chat_message_list_wiring.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "features/chat/controller/send_outcome_notice.h"
#include "features/chat/engine/run_skill_secret_input.h"
#include "features/chat/presentation/message/copy_message.h"
#include "features/chat/presentation/message_list/chat_message_list.h"
#include "features/chat/state/message_list_providers.h"
#include "features/chat/projects/project_providers.h"
#include "features/chat/state/run_workspace_opener.h"

#include <QPointer>

namespace tolvane {

namespace {

// `text` is taken by value because the coroutine may outlive the press that starts it: a reference
// to the caller's string could dangle across the co_await. An outcome without a notice ends
// silently.
QCoro::Task<void> sendQuickPrompt(ProviderContainer& scope, QString text)
{
    std::vector<RunSkillSecretInput> secrets;
    const MessageSendOutcome outcome = co_await scope.read(messageListProvider).sendMessage(text, {}, secrets);
    if (auto notice = sendOutcomeNotice(outcome)) {
        scope.read(appFeedbackProvider).info(*notice);
    }
}

// Takes a fresh snapshot of three providers; with no current project the project id is an empty
// string.
MessageBubbleEnvironment environmentOf(ProviderContainer& scope)
{
    const ChatProject* project = scope.read(currentProjectProvider).project();
    return {.generating = scope.read(messageListProvider).isGenerating(),
        .projectId = project ? project->id : QString(),
        .runWorkspaceOpenable = scope.read(runWorkspaceOpenerProvider).canOpen()};
}

}  // namespace

ChatMessageList* createChatMessageList(ProviderContainer& scope, MessageBubbleSeams bubbleSeams, QWidget* parent)
{
    // A default goes in just where the caller left the seam empty, so the page can replace any of
    // these four.
    if (!bubbleSeams.copy) {
        bubbleSeams.copy = [&scope](const QString& text) { copyMessageToClipboard(text, scope.read(appFeedbackProvider)); };
    }
    if (!bubbleSeams.info) {
        bubbleSeams.info = [&scope](const QString& text) { scope.read(appFeedbackProvider).info(text); };
    }
    if (!bubbleSeams.resumeWatch) {
        bubbleSeams.resumeWatch = [&scope] { return scope.read(messageListProvider).retryRunObservation(); };
    }
    if (!bubbleSeams.openRunWorkspace) {
        bubbleSeams.openRunWorkspace = [&scope] { scope.read(runWorkspaceOpenerProvider).open(); };
    }
    ChatMessageListSeams seams;
    seams.bubble = std::move(bubbleSeams);
    seams.retryLoad = [&scope] { scope.invalidate(messageListProvider); };
    seams.sendQuickPrompt = [&scope](const QString& text) {
        if (!scope.read(currentProjectProvider).project()) {
            scope.read(appFeedbackProvider).warning(
                tolvane::tr(QStringLiteral("llm.feedback.project_required"), QStringLiteral("请先创建或选择一个项目")));
            return;
        }
        launchGuarded(sendQuickPrompt(scope, text));
    };

    auto* list = new ChatMessageList(std::move(seams), parent);
    QPointer<ChatMessageList> guard(list);
    // A reload replaces the list's notifier: bind again, and follow its generation flag.
    struct Binding {
        MessageListNotifier* messages = nullptr;
        QMetaObject::Connection generating;
    };
    // Shared by the copies of `bind`: the one called below and the one handed to the listener must
    // see the same notifier and connection.
    auto binding = std::make_shared<Binding>();
    auto bind = [&scope, guard, binding] {
        MessageListNotifier& messages = scope.read(messageListProvider);
        if (!guard || binding->messages == &messages) {
            return;
        }
        // The old notifier's connection goes before the new one is stored, so the list follows one
        // notifier at a time. On the first bind the connection is still empty and this does
        // nothing.
        QObject::disconnect(binding->generating);
        binding->messages = &messages;
        binding->generating = QObject::connect(&messages, &MessageListNotifier::generatingChanged, guard,
            [&scope, guard] { guard->setEnvironment(environmentOf(scope)); });
        guard->setSource(&messages);
        guard->setEnvironment(environmentOf(scope));
    };
    bind();
    auto listSubscription = std::make_shared<Subscription>(scope.listen(messageListProvider, list, bind));
    auto projectSubscription = std::make_shared<Subscription>(scope.listen(currentProjectProvider, list,
        [&scope, guard] {
            if (guard) {
                guard->setEnvironment(environmentOf(scope));
            }
        }));
    auto openerSubscription = std::make_shared<Subscription>(scope.listen(runWorkspaceOpenerProvider, list,
        [&scope, guard] {
            if (guard) {
                guard->setEnvironment(environmentOf(scope));
            }
        }));
    // The empty lambda exists for its captures: the connection owns the three subscriptions and is
    // destroyed with the list, which releases them.
    QObject::connect(list, &QObject::destroyed, [listSubscription, projectSubscription, openerSubscription] {});
    return list;
}

}  // namespace tolvane
