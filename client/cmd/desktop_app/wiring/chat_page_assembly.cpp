/*
 * Fills the chat page's table of parts with factories that build the real views; nothing is built
 * until the page calls one. Each factory is handed the ProviderContainer, reads providers from it
 * and returns a widget whose callbacks start their work through launchGuarded or write a
 * provider's state. The container is captured by reference or raw pointer, so it must outlive the
 * widgets made here. Helpers that no widget owns, such as subscriptions and action objects, live
 * in a shared_ptr captured by a handler on the widget's destroyed signal. Pages and slots that
 * later callbacks need are held as QPointer, since they may be deleted before the callback runs.
 */
#include "wiring/chat_page_assembly.h"

#include "core/async/guarded_launch.h"
#include "core/state/provider_container.h"
#include "features/chat/presentation/composer/chat_input.h"
#include "features/chat/presentation/composer/composer_services.h"
#include "features/chat/presentation/composer/secrets/skill_secret_input_dialog.h"
#include "features/chat/presentation/markdown/citation_markdown_body.h"
#include "features/chat/presentation/markdown/rag_references_widget.h"
#include "features/chat/presentation/markdown/web_search_results_section.h"
#include "features/chat/presentation/message/native_audio_history.h"
#include "features/chat/presentation/message_list/chat_message_list.h"
#include "features/chat/presentation/message_list/chat_message_list_wiring.h"
#include "features/chat/presentation/page/chat_controller_factory.h"
#include "features/chat/presentation/page/llm_chat_page.h"
#include "features/chat/state/message_list_providers.h"
#include "features/chat/controller/llm_chat_controller.h"
#include "features/run_workspace/file_changes/presentation/file_changes_section.h"
#include "features/run_workspace/presentation/run_workspace_panel.h"
#include "features/run_workspace/state/run_diagnostic_health.h"
#include "features/run_workspace/state/run_workspace_run_start.h"
#include "features/chat/engine/llm_grpc_service.h"
#include "features/conversation_tools/preview/document_artifact_preview_page.h"
#include "features/conversation_tools/project_files/chat_project_files_panel.h"
#include "features/conversation_tools/project_files/chat_project_files_button.h"
#include "features/conversation_tools/project_files/project_file_actions.h"
#include "features/chat/state/project_files_visibility.h"
#include "features/conversation_tools/toolbar_menu/llm_toolbar_menu.h"
#include "features/skills/state/available_skills_notifier.h"
#include "features/ai_workspace/workspace_settings_button.h"
#include "core/file/utils/file_utils_service.h"
#include "wiring/conversation_tools_wiring.h"
#include "wiring/run_workspace_sections.h"
#include "features/chat/presentation/composer/attachments/chat_attachment_pickers.h"
#include "features/sidebar/presentation/task_sidebar.h"
#include "features/sidebar/presentation/thread_breadcrumb.h"
#include "features/sidebar/presentation/sidebar_branch_actions.h"
#include "features/sidebar/presentation/sidebar_state_model.h"
#include "features/sidebar/presentation/thread_branch_flows.h"

#include "core/i18n/tr.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/privacy/audio/audio_consent_service.h"
#include "core/workspace/capability_routing_scope_provider.h"
#include "features/voice/state/activation/voice_assistant_activation_provider.h"
#include "features/voice/state/cloud/voice_llm_resolver.h"
#include "features/voice/presentation/speech/speech_input_controls.h"
#include "features/voice/presentation/system_tts/system_tts_button.h"
#include "features/voice/state/voice_providers.h"

#include <QFileInfo>
#include <QPointer>

namespace tolvane {

namespace {

// The composer's microphone: dictation through the app's one speech input controller.
ChatInput::SpeechControlsFactory composerMicrophone(ProviderContainer& scope)
{
    // The factory runs later, when the composer wants its microphone, so the reference to the
    // scope is used long after this function has returned.
    return [&scope](std::function<void(QString)> onTranscript) -> QWidget* {
        // No parent is passed here, so the caller that receives the controls has to place them.
        auto* controls = new SpeechInputControls(scope.read(speechInputProvider), scope.read(audioConsentProvider),
            &scope.read(appFeedbackProvider), std::move(onTranscript));
        // The microphone works only while the assistant is switched on.
        auto follow = [&scope, controls] { controls->setAssistantEnabled(scope.read(voiceAssistantActivationProvider).state().enabled); };
        // The subscription is moved to the heap so that the handler below can own it; as a plain
        // local it would end when the factory returns, and later switch changes would go
        // unnoticed.
        auto watching = std::make_shared<Subscription>(scope.listen(voiceAssistantActivationProvider, controls, follow));
        // The handler has an empty body and exists for its capture: it holds the last reference to
        // the subscription, which goes when Qt drops the connection along with the controls.
        QObject::connect(controls, &QObject::destroyed, [watching] {});
        // Applies the present switch state at once; the subscription is there for the changes that
        // come later.
        follow();
        return controls;
    };
}

// A typed message in the voice-interaction project runs on the LLM of the voice chain.
void installVoiceLLM(ComposerServices& services, ProviderContainer& scope)
{
    // The container is used only before the first co_await below. A lambda's captures live in the
    // lambda object and not in the coroutine frame, while `project`, taken by value, is kept in
    // the frame.
    ProviderContainer* container = &scope;
    services.voiceProvider = [container](ChatProject project) -> QCoro::Task<std::optional<QString>> {
        const std::optional<CapabilityRoutingScope> routing = container->read(capabilityRoutingScopeProvider);
        // Without a routing scope there is nothing to resolve against. The caller gets the same
        // nullopt as for a failed resolution and cannot tell the two apart.
        if (!routing) {
            co_return std::nullopt;
        }
        // A local copy in the coroutine frame keeps the resolver alive until its task has
        // finished, whatever happens to the provider meanwhile.
        const VoiceLLMResolver resolve = container->read(voiceLLMResolverProvider);
        // The call and the wait are both inside the try, so a throw from either one ends as
        // nullopt.
        try {
            auto resolving = resolve(*routing, project.providerId);
            const RoutingTarget target = co_await std::move(resolving);
            co_return target.providerId;
        } catch (...) {
            // A directory that failed to load counts as no verified model as well.
            co_return std::nullopt;
        }
    };
    services.voiceModelRequired = [] { return voiceLocalModelMessage(); };
}

// Before a send, the composer asks the shared skill list which secrets the project's skills need.
void installSkillSecrets(ComposerServices& services, ProviderContainer& scope)
{
    ProviderContainer* container = &scope;
    // The skill state is read at each call, so the answer reflects the list loaded at that moment;
    // it does not load anything itself, which is what reloadSkills is for.
    services.secretRequirements = [container](QStringList skillIds) {
        return container->read(availableSkillsProvider).state().secretInputRequirements(skillIds);
    };
    services.reloadSkills = [container] { return container->read(availableSkillsProvider).load(); };
}

// The seams come in two kinds. Those that build a widget for part of a message return nullptr when
// the message has no such part, checking before they dereference the optional field; those that
// act on a message start a coroutine and return at once. `page` is used only as the parent of
// dialogs.
MessageBubbleSeams bubbleSeams(ProviderContainer& scope, QWidget* page)
{
    MessageBubbleSeams seams;
    seams.markdown = messageTextView;
    seams.references = [](const ChatMessage& message, QWidget* parent) -> QWidget* {
        return message.hasReferences() ? RAGReferencesWidget::fromMessage(message, parent) : nullptr;
    };
    seams.webResults = [](const ChatMessage& message, QWidget* parent) -> QWidget* {
        return message.hasWebSearchResults() ? new WebSearchResultsSection(*message.webSearchResult, parent) : nullptr;
    };
    QPointer<QWidget> dialogParent(page);
    seams.regenerate = [&scope, dialogParent](const QString& messageId) {
        // The second argument lets a regeneration ask for skill secrets while it is running. The
        // page pointer is read when that callback runs, so a page deleted in the meantime gives a
        // null parent and not a dangling one.
        launchGuarded(scope.read(messageListProvider).regenerateMessage(messageId,
            [dialogParent](std::vector<SkillSecretInputRequirement> requirements) {
                return showSkillSecretInputDialog(dialogParent, std::move(requirements));
            }));
    };
    seams.rate = [&scope](const QString& messageId, int rating) {
        launchGuarded(scope.read(messageListProvider).rateMessage(messageId, rating));
    };
    seams.fileChanges = [](const ChatMessage& message, const QString& projectId, QWidget* parent) -> QWidget* {
        // The approvals come from the process-wide service instance and not from the scope, as the
        // section needs them to act on the changes.
        return message.fileChangeset ? new FileChangesSection(*message.fileChangeset, projectId,
                                           LLMGrpcService::instance().approvals(), parent)
                                     : nullptr;
    };
    seams.nativeAudio = [](const ChatMessage& message, bool showTranscript, QWidget* parent) -> QWidget* {
        return message.nativeAudio ? new NativeAudioHistory(*message.nativeAudio, showTranscript, parent) : nullptr;
    };
    seams.fork = [&scope, dialogParent](const QString& messageId) {
        // A fork is dropped when the page is gone, whereas a regeneration above still runs without
        // it.
        if (dialogParent)
            launchGuarded(forkFromMessage(dialogParent, scope, messageId));
    };
    return seams;
}

// The page `inside` belongs to, if any.
LLMChatPage* chatPageOf(QWidget* inside)
{
    // The walk starts at `inside` itself, so a page passed in is its own answer. The nearest page
    // wins, and a null `inside` skips the loop and gives nullptr.
    for (QWidget* widget = inside; widget; widget = widget->parentWidget()) {
        if (auto* page = qobject_cast<LLMChatPage*>(widget))
            return page;
    }
    return nullptr;
}

// Asks for a folder and makes a project in it; nothing when the user cancels.
QCoro::Task<void> addWorkspace(QPointer<QWidget> slot, ProviderContainer& scope,
    std::function<void(std::optional<QString>, NewSessionAction)> createProject)
{
    // The picker and its task are kept in locals of the coroutine so that both stay alive while
    // the folder dialog is open. `scope` is a plain reference and is not touched again after the
    // wait.
    std::shared_ptr<ChatFilePicker> picker = scope.read(chatFilePickerProvider);
    QCoro::Task<std::optional<QString>> picking = picker->pickFolder(slot);
    const std::optional<QString> folder = co_await picking;
    // The slot is checked after the wait because its widget may have been deleted while the dialog
    // was open; a folder chosen by then is ignored.
    if (folder && slot)
        createProject(folder, NewSessionAction::addWorkspace);
}

// The view is built from a model and an actions object that must both outlive it. The model
// becomes the view's child once the view exists, and the actions are held by the view's destroyed
// handler, so deleting the view releases all three.
QWidget* taskSidebar(ProviderContainer& scope, QWidget* parent)
{
    auto* model = new SidebarStateModel(scope);
    auto actions = std::make_shared<SidebarBranchActions>(scope, *model);
    // The slot is the parent and not the sidebar itself; the callbacks below use it both to find
    // the page and to learn whether it still exists.
    QPointer<QWidget> slot(parent);
    // The page's way of making a project: in a folder the user chose, else in the node agent's
    // default workspace.
    auto createProject = [slot](std::optional<QString> folder, NewSessionAction action) {
        // The page is looked up at each call, so the parent chain has to lead to one only by the
        // time the user acts. Outside a chat page nothing is created.
        if (LLMChatPage* page = slot ? chatPageOf(slot) : nullptr) {
            // The folder's last path component becomes the title: "/home/u/demo" gives "demo". No
            // folder, or a path ending in a slash such as "/home/u/demo/", gives an empty name,
            // and the translated default title is used instead.
            const QString title = folder ? QFileInfo(*folder).fileName() : QString();
            launchGuarded(page->composeAfter(page->controller().createNewSession(
                title.isEmpty() ? tolvane::tr(QStringLiteral("llm.sidebar.new_task_default"), QStringLiteral("新任务")) : title,
                folder, action)));
        }
    };
    auto newTask = [slot, &scope, createProject] {
        if (!slot)
            return;
        // The task is made before the page is looked up, because it is needed with or without one.
        // The callback it gets makes a project without a folder.
        QCoro::Task<void> starting =
            startNewTask(slot, scope, [createProject] { createProject(std::nullopt, NewSessionAction::newTask); });
        // Within a page the task goes to composeAfter, elsewhere it simply runs guarded. A task
        // can only be moved, and exactly one of the two branches takes it.
        if (LLMChatPage* page = chatPageOf(slot))
            launchGuarded(page->composeAfter(std::move(starting)));
        else
            launchGuarded(std::move(starting));
    };
    auto* view = new TaskSidebar(*model, *actions,
        {.newTask = newTask,
         .addWorkspace = [slot, &scope, createProject] { launchGuarded(addWorkspace(slot, scope, createProject)); },
         // With no project yet, the empty list's button takes the new-task path, which makes the first one.
         .createProject = newTask},
        parent);
    // The view's constructor needs the model, so the model can be given its parent only after the
    // view has been made.
    model->setParent(view);
    // The actions go with the view (before the model they read, a child of the view).
    QObject::connect(view, &QObject::destroyed, [actions] {});
    return view;
}

// The breadcrumb above the conversation, following the current project's thread.
QWidget* threadBreadcrumb(ProviderContainer& scope, QWidget* parent)
{
    // The breadcrumb has a model of its own, not shared with the sidebar's, so either view can be
    // deleted without the other.
    auto* model = new SidebarStateModel(scope);
    auto actions = std::make_shared<SidebarBranchActions>(scope, *model);
    // There may be no current project yet; the breadcrumb then starts with an empty one, and the
    // handler below sets the real one when the model reports a change.
    const ChatProject* current = model->currentProject();
    auto* view = new ThreadBreadcrumb(current ? *current : ChatProject{}, *model, *actions, parent);
    model->setParent(view);
    // The view is the connection's context, so the handler stops with it. When no project is
    // current, setProject is skipped and the breadcrumb goes on showing the last one.
    QObject::connect(model, &SidebarModel::changed, view, [view, model] {
        if (const ChatProject* now = model->currentProject())
            view->setProject(*now);
    });
    QObject::connect(view, &QObject::destroyed, [actions] {});
    return view;
}

// Keeps a page-sized cover as large as the page it covers.
class CoverPage : public QObject {
public:
    // As a child of the cover this object is deleted with it, and Qt then drops it from the page's
    // event filters, so nobody has to remove the filter.
    CoverPage(QWidget* cover, QWidget* page) : QObject(cover), cover_(cover)
    {
        page->installEventFilter(this);
        // The filter hears only later resizes, so the present size has to be applied by hand.
        cover->setGeometry(page->rect());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter is installed on the page alone, so `watched` is that page and the cast to
        // QWidget holds.
        if (event->type() == QEvent::Resize)
            cover_->setGeometry(static_cast<QWidget*>(watched)->rect());
        // Returning false lets the page handle the resize itself as well; true would swallow the
        // event and leave its own layout stale.
        return false;
    }

private:
    QWidget* cover_;
};

// A previewed file covers the chat page until its back button is pressed.
void pushDocumentPreview(QPointer<QWidget> page, const ArtifactInfo& artifact)
{
    // The preview is opened from a callback kept by the file actions, which may run after the page
    // has gone.
    if (!page)
        return;
    auto* preview = new DocumentArtifactPreviewPage(artifact, page);
    // The result is not stored because the preview owns it as its child.
    new CoverPage(preview, page);
    // The signal is sent by the preview itself, so it must not be deleted until control is back in
    // the event loop.
    QObject::connect(preview, &DocumentArtifactPreviewPage::closeRequested, preview, &QObject::deleteLater);
    // A child added to a visible parent stays hidden until shown, and raise() puts it above the
    // page's other children. Nothing here closes an earlier preview, so a second one is laid over
    // the first.
    preview->show();
    preview->raise();
}

QWidget* projectFilesPanel(ProviderContainer& scope, QWidget* page)
{
    QPointer<QWidget> cover(page);
    // The panel receives only the raw pointer to the actions; the destroyed handler further down
    // holds the owning reference.
    auto actions = std::make_shared<ProjectFileActions>(LLMGrpcService::instance().runs(), FileUtilsService::instance(),
        [cover](const ArtifactInfo& artifact) { pushDocumentPreview(cover, artifact); });
    // Closing only clears the visibility provider; the panel is neither hidden nor deleted at this
    // point.
    auto* panel = new AdaptiveProjectFilesPanel(actions.get(), [&scope] {
        scope.read(chatProjectFilesVisibleProvider).setState(false);
    }, page);
    panel->follow(scope);
    // The actions live as long as the panel that uses them.
    QObject::connect(panel, &QObject::destroyed, [actions] {});
    return panel;
}

}  // namespace

// Starts from the default parts and replaces those named below, so a part that is not assigned
// here keeps its default. The factories assigned here capture nothing and get the scope at each
// call, so one table can serve several pages.
ChatPageParts productionChatPageParts()
{
    ChatPageParts parts = defaultChatPageParts();
    parts.messageList = [](ProviderContainer& scope, QWidget* parent) -> QWidget* {
        // The parent serves twice: it holds the list, and it is the page over which the bubbles'
        // dialogs open.
        ChatMessageList* list = createChatMessageList(scope, bubbleSeams(scope, parent), parent);
        return list;
    };
    // Factories like this one are given no parent, so their caller has to place the widget.
    parts.workspaceSettingsButton = [](ProviderContainer& scope) -> QWidget* {
        return new WorkspaceSettingsButton(scope, /*compact=*/true);
    };
    parts.readAloud = [](ProviderContainer& scope, QWidget* parent) -> QWidget* { return new SystemTTSButton(scope, parent); };
    parts.projectFilesButton = [](ProviderContainer& scope, bool compact) -> QWidget* {
        return new ChatProjectFilesButton(scope, compact);
    };
    parts.toolbarMenu = [](ProviderContainer& scope, LLMChatController& controller) -> QWidget* {
        return new LLMToolbarMenu(scope, controller);
    };
    parts.sidebar = taskSidebar;
    parts.breadcrumb = threadBreadcrumb;
    parts.projectFiles = projectFilesPanel;
    parts.runWorkspace = [](ProviderContainer& scope, QWidget* parent) -> QWidget* {
        auto* panel = new RunWorkspacePanel(scope, productionRunWorkspaceSections(scope), parent);
        bridgeRunToRoutes(scope, panel);
        return panel;
    };
    parts.runStart = runWorkspaceRunStartSources;
    parts.controller = [](ProviderContainer& scope, QWidget* page) {
        // The run health is passed as a function, so it is computed afresh each time the
        // controller asks.
        return makeLLMChatController(scope, page, [&scope] { return currentDiagnosticRunHealth(scope); });
    };
    parts.composer = [](ProviderContainer& scope, QWidget* parent) -> QWidget* {
        const QString prompt = LLMChatPage::promptOf(parent);
        // The installers fill in the services in place, so they all have to run before the
        // services are moved into the ChatInput.
        ComposerServices services = composerServicesFor(scope);
        installSkillSecrets(services, scope);
        installConversationTools(services, scope);
        installVoiceLLM(services, scope);
        // An empty prompt is turned into nullopt, so the composer can tell "no prompt" from a text
        // to start with.
        return new ChatInput(std::move(services), prompt.isEmpty() ? std::nullopt : std::optional(prompt),
            composerMicrophone(scope), parent);
    };
    return parts;
}

}  // namespace tolvane
