/*
 * Joins notifiers through signals: a change of current project becomes a new scope for the message
 * list, and a completed run or loaded history hands the list's messages to the title generator.
 * The generator's callback comes out as threadRenamed, which the provider turns into an
 * invalidated thread-views revision. The list is held weakly, so the methods that read it later
 * check it first, and the destructor takes back the hook placed in it.
 */
#include "features/chat/controller/conversation_wiring.h"

#include "features/chat/controller/conversation_message_mapping.h"
#include "features/chat/projects/project_providers.h"
#include "features/chat/projects/thread_views_revision.h"

#include "core/log/tagged_logger.h"
#include "core/state/ref.h"

namespace tolvane {

namespace {

// The message list's tag: naming a project is one of its actions.
const TaggedLogger& logger()
{
    static const TaggedLogger log(QStringLiteral("LLM-Stream"));
    return log;
}

} // namespace

// Both ids are needed: project "p1" with thread "t1" gives {p1, t1}, while "p1" with an empty
// thread id gives none, the same as no project.
std::optional<MessageListScope> conversationScopeOf(const ChatProject* project)
{
    if (!project || project->id.isEmpty() || project->threadId.isEmpty())
        return std::nullopt;
    return MessageListScope{project->id, project->threadId};
}

ConversationWiring::ConversationWiring(CurrentProjectNotifier& current, ConversationScopeHolder& scope,
    MessageListNotifier& list, ProjectListNotifier& projects, ThreadGateway& threads)
    : current_(current)
    , scope_(scope)
    , list_(&list)
    , projects_(projects)
    , titles_(threads, projects, [this](const QString& projectId) { emit threadRenamed(projectId); })
{
    list_->setProjects(&projects_);
    connect(&current_, &NotifierBase::changed, this, &ConversationWiring::followCurrentProject);
    connect(list_, &MessageListNotifier::runCompleted, this, &ConversationWiring::nameThread);
    connect(list_, &MessageListNotifier::historyLoaded, this, &ConversationWiring::nameThread);
    // The signal reports later changes only, so the project that is already current is applied
    // here, once the hook and connections are in place to serve the load it may start.
    followCurrentProject();
}

ConversationWiring::~ConversationWiring()
{
    // The title callback captures this, so the generator is disposed while the object is still
    // whole. The list can outlive the wiring and points at projects_, hence the reset to null.
    titles_.dispose();
    if (list_)
        list_->setProjects(nullptr);
}

void ConversationWiring::followCurrentProject()
{
    scope_.setState(conversationScopeOf(current_.project()));
}

QCoro::Task<void> ConversationWiring::generateTitleForProject(ChatProject project)
{
    if (!list_ || !list_->state().hasValue())
        co_return;
    // The messages are mapped before the wait and list_ is not read after it.
    auto naming = titles_.generateTitleForProject(std::move(project), toConversationMessages(list_->messages()));
    try {
        co_await std::move(naming);
    } catch (...) {
        logger().w(QStringLiteral("项目命名失败"), {.error = std::current_exception()});
    }
}

void ConversationWiring::nameThread(const MessageListScope& scope)
{
    // A signal for a thread the list has left is dropped: with t2 bound, a completed run of t1
    // would otherwise be titled from t2's messages.
    if (!list_ || list_->boundScope() != scope)
        return;
    // A voice conversation's thread is named by the voice flow, not after its first request.
    const ChatProject* project = current_.project();
    if (project && project->id == scope.projectId && project->kind == ProjectKind::voiceInteraction)
        return;
    titles_.autoGenerateThreadTitle(toConversationMessages(list_->messages()), scope.projectId, scope.threadId);
}

const Provider<std::shared_ptr<ConversationWiring>> conversationWiringProvider{
    "conversationWiringProvider",
    [](Ref& ref) {
        auto wiring = std::make_shared<ConversationWiring>(ref.read(currentProjectProvider),
            ref.read(conversationScopeProvider), ref.read(messageListProvider), ref.read(projectListProvider),
            *ref.read(threadGatewayProvider));
        // The project's task list and tree watch its revision, and the sidebar projection watches
        // the task lists: raising it shows the new title without waiting for another reload.
        auto alive = std::make_shared<bool>(true);
        // A holder of the shared wiring can keep it past the provider's disposal, and the flag
        // then stops the slot from using ref.
        ref.onDispose([alive] { *alive = false; });
        QObject::connect(wiring.get(), &ConversationWiring::threadRenamed, wiring.get(),
            [ref, alive](const QString& projectId) mutable {
                if (*alive)
                    ref.read(threadViewsRevisionProvider).invalidate(projectId);
            });
        return wiring;
    },
    {&currentProjectProvider, &conversationScopeProvider, &messageListProvider, &projectListProvider,
        &threadGatewayProvider, &threadViewsRevisionProvider}};

} // namespace tolvane
