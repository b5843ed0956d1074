/*
 * Runs the real chat page on gateways that reach the demo's node agent, inside a window of a
 * chosen size. A test calls openNewTask, which builds a new provider container and page and
 * selects a fresh thread, then sends through list() or presses widgets and polls what the page
 * shows. The services, backend and operations live as long as the fixture and are shared by each
 * container built on it. The container, the placement and the page pointers are replaced by each
 * openNewTask, so nothing taken from an earlier page may be used after the next call.
 */
#pragma once

// The chat page as the app builds it, against the demo's node agent: its parts with the demo's
// reads of the run workspace, a new task opened on a page of a given window size (beside a
// stand-in for the app's sidebar when asked), and what the tests read off the page.

#include "testing/fake_node_agent_exe/demo_agent_test.h"

#include "features/chat/controller/export_error_notifier.h"
#include "features/chat/controller/llm_chat_controller.h"
#include "features/chat/engine/llm_approval_service.h"
#include "features/chat/engine/llm_grpc_service.h"
#include "features/chat/operations/llm_metrics_service.h"
#include "features/chat/operations/llm_project_operations.h"
#include "features/chat/operations/llm_thread_operations.h"
#include "features/chat/operations/llm_workspace_service.h"
#include "features/chat/presentation/composer/chat_input.h"
#include "features/chat/presentation/composer/composer_text_edit.h"
#include "features/chat/presentation/composer/composer_services.h"
#include "features/chat/presentation/composer/send_stop_button.h"
#include "features/chat/presentation/markdown/citation_markdown_body.h"
#include "features/chat/presentation/markdown/web_search_results_section.h"
#include "features/chat/presentation/message_list/chat_message_list.h"
#include "features/chat/presentation/message_list/chat_message_list_wiring.h"
#include "features/chat/presentation/page/chat_page_overlay.h"
#include "features/chat/presentation/page/chat_page_parts.h"
#include "features/chat/presentation/page/llm_chat_page.h"
#include "features/chat/presentation/toolbar/llm_chat_toolbar.h"
#include "features/chat/state/llm_message_list_backend.h"
#include "features/chat/state/message_list_providers.h"
#include "features/conversation_tools/project_files/chat_project_files_button.h"
#include "features/conversation_tools/toolbar_menu/llm_toolbar_menu.h"
#include "features/skills/state/available_skills_notifier.h"
#include "features/ai_workspace/workspace_settings_button.h"
#include "features/run_workspace/state/run_workspace_run_start.h"
#include "features/model_providers/data/provider_list_providers.h"
#include "features/chat/projects/project_providers.h"
#include "features/conversation_tools/context_bar/composer_context_bar.h"
#include "features/conversation_tools/context_bar/composer_context_bar_seam.h"
#include "features/run_workspace/approvals/run_approval_providers.h"
#include "features/run_workspace/approvals/run_approval_resolution_gateway.h"
#include "features/run_workspace/approvals/run_workspace_approval_tile.h"
#include "features/run_workspace/presentation/run_workspace_panel.h"
#include "features/run_workspace/state/run_watcher.h"
#include "features/chat/state/run_workspace_activity.h"
#include "features/chat/state/run_workspace_opener.h"
#include "features/run_workspace/state/run_workspace_providers.h"
#include "features/run_workspace/state/run_workspace_reads.h"
#include "features/voice/presentation/system_tts/system_tts_button.h"

#include "core/debug/mcp_debug_keys.h"
#include "core/identity/scope/profile_identity_scope.h"
#include "core/workspace/active_space_providers.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/widgets/feedback/circular_progress.h"
#include "core/router/opening_control.h"

#include "core/async/guarded_launch.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_llm/demo_run_workspace.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/themed_placement/pointer_reach.h"
#include "testing/themed_placement/themed_placement.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace tolvane::test {

using tolvane::testing::waitForTask;

// Finishes without suspending and yields a value-initialised T: an empty vector, a disengaged
// optional or a default struct. A read answered with it therefore counts as loaded and empty
// instead of staying in its loading state. T has to be default constructible.
template <typename T>
inline QCoro::Task<T> none()
{
    co_return T{};
}

// Counts the widgets put under a parent anywhere in the application while it lives.
class WidgetsAdded : public QObject {
public:
    // A filter on the application object sees the events of the objects in its thread, so no
    // parent has to be named beforehand.
    WidgetsAdded() { qApp->installEventFilter(this); }
    ~WidgetsAdded() override { qApp->removeEventFilter(this); }
    // Counts additions, not distinct widgets: one moved to a second parent is counted again. It is
    // not lowered when a widget goes, so compare two readings to measure a single step.
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // ChildAdded can arrive while the child is still being constructed, when its subclass is
        // not yet known. isWidgetType() can be relied on at that point, a cast to the concrete
        // class cannot.
        if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child()->isWidgetType())
            ++count;
        // False passes the event on to its receiver; true would swallow it and change the
        // application being measured.
        return false;
    }
};

// The helpers that look at the page or the list dereference `page_` or `scope`, so openNewTask has
// to come before them.
class DemoChatScreen : public DemoAgentTest {
protected:
    void SetUp() override
    {
        DemoAgentTest::SetUp();
        // Installed before a page is built, so the page's labels and the expected texts the tests
        // build with tr() come from the same table.
        setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }
    // Takes things down in reverse order of use: the page, the container it reads, the translation
    // table, then the base fixture.
    void TearDown() override
    {
        placed.reset();
        scope.reset();
        // Cleared so that the next fixture in this process does not inherit the Chinese table.
        setEffectiveTranslationTable(nullptr);
        DemoAgentTest::TearDown();
    }

    // What the run workspace reads, through the demo's agent; what it does not show is empty.
    std::shared_ptr<const RunWorkspaceReads> reads()
    {
        // The lambdas capture the fixture, so the reads must not outlive it; the container that
        // holds them is reset in TearDown.
        auto reads = std::make_shared<RunWorkspaceReads>();
        reads->listRuns = [this](RunListAuthority authority) {
            return service.workspace().listRuns(authority.threadId.toStdString(), RunWorkspaceReads::kRunPageSize);
        };
        reads->workspace = [this](QString runId) { return service.workspace().getRunWorkspace(runId.toStdString()); };
        reads->plan = [this](QString runId) { return service.workspace().getRunPlan(runId.toStdString()); };
        reads->cost = [this](QString runId) { return service.metrics().getRunCostSummary(runId.toStdString()); };
        reads->connectorActions = [](QString) { return none<std::vector<llm::ConnectorActionAuditRecord>>(); };
        reads->planRevisions = [this](QString runId) { return service.workspace().listRunPlanRevisions(runId.toStdString()); };
        // Keyed by project, unlike the run-keyed reads above, so a pending approval of another
        // task in the same project is listed too.
        reads->pendingApprovals = [this](QString projectId) {
            return service.approvals().listPendingRunApprovals(projectId.toStdString());
        };
        reads->memoryCandidates = [](QString) { return none<std::vector<ProjectMemory>>(); };
        reads->conceptGraph = [](QString) { return none<ProjectConceptGraph>(); };
        reads->runtimeMetrics = [](QString) { return none<llm::RunRuntimeMetricsSummary>(); };
        return reads;
    }

    // Starts from the default parts and replaces those set here. The factories keep references to
    // the container they are given, so the widgets they make must go before it does.
    ChatPageParts parts()
    {
        ChatPageParts parts = defaultChatPageParts();
        parts.readAloud = [](ProviderContainer& in, QWidget* parent) -> QWidget* { return new SystemTTSButton(in, parent); };
        parts.projectFilesButton = [](ProviderContainer& in, bool compact) -> QWidget* {
            return new ChatProjectFilesButton(in, compact);
        };
        parts.toolbarMenu = [](ProviderContainer& in, LLMChatController& controller) -> QWidget* {
            return new LLMToolbarMenu(in, controller);
        };
        parts.runStart = runWorkspaceRunStartSources;
        parts.workspaceSettingsButton = [](ProviderContainer& in) -> QWidget* {
            return new WorkspaceSettingsButton(in, /*compact=*/true);
        };
        parts.messageList = [](ProviderContainer& in, QWidget* parent) -> QWidget* {
            MessageBubbleSeams seams;
            seams.markdown = messageTextView;
            // The null result for a message without search results also guards the dereference of
            // its webSearchResult.
            seams.webResults = [](const ChatMessage& message, QWidget* at) -> QWidget* {
                return message.hasWebSearchResults() ? new WebSearchResultsSection(*message.webSearchResult, at) : nullptr;
            };
            // Started without being awaited, since a click handler cannot wait. The callback asked
            // for skill secrets answers with none, so no prompt interrupts a regeneration.
            seams.regenerate = [&in](const QString& messageId) {
                launchGuarded(in.read(messageListProvider).regenerateMessage(messageId,
                    [](std::vector<SkillSecretInputRequirement>) { return none<std::optional<std::vector<RunSkillSecretInput>>>(); }));
            };
            return createChatMessageList(in, std::move(seams), parent);
        };
        parts.composer = [](ProviderContainer& in, QWidget* parent) -> QWidget* {
            ComposerServices services = composerServicesFor(in);
            installComposerContextBar(services, in);
            // Looks at the notifier's state on each call, so skills loaded after the composer was
            // built are taken into account.
            services.secretRequirements = [&in](QStringList skillIds) {
                return in.read(availableSkillsProvider).state().secretInputRequirements(skillIds);
            };
            services.reloadSkills = [&in] { return in.read(availableSkillsProvider).load(); };
            return new ChatInput(std::move(services), std::nullopt, {}, parent);
        };
        parts.runWorkspace = [](ProviderContainer& in, QWidget* parent) -> QWidget* {
            RunWorkspaceSections sections;
            sections.approvalTile.make = [&in](const RunApproval& approval) -> QWidget* {
                return new RunWorkspaceApprovalTile(in, approval, {});
            };
            // The static_cast holds because `make` above returns exactly this tile type; change
            // the two together.
            sections.approvalTile.set = [](QWidget* tile, const RunApproval& approval) {
                static_cast<RunWorkspaceApprovalTile*>(tile)->setApproval(approval);
            };
            return new RunWorkspacePanel(in, std::move(sections), parent);
        };
        // The controller works on the same `projects` and `threads` objects that openNewTask
        // installs as gateways, so page and controller act through one set of operations.
        parts.controller = [this](ProviderContainer& in, QWidget*) {
            return std::make_unique<LLMChatController>(
                ChatControllerServices{
                    .projects = projects,
                    .threads = threads,
                    .getProject = [this](std::string id) { return projects.getProject(std::move(id)); },
                    .firstProviderId = [] { return std::optional<QString>(); },
                    .reloadProviders = [] {},
                    .pickSavePath = [](QString, QString, QStringList) -> QCoro::Task<std::optional<QString>> {
                        // Answers with no path at once, so an export opens no file dialog that
                        // would hold up the test.
                        co_return std::nullopt;
                    },
                },
                in.read(projectListProvider), in.read(currentProjectProvider), in.read(messageListProvider),
                in.read(exportErrorProvider), in.read(appFeedbackProvider));
        };
        return parts;
    }

    // A task the user creates in `projectId` once the page shows, on a page of the given window
    // size: the run workspace has read its catalogue of tasks before the task exists. A
    // `navigation` width stands for the app's own sidebar on the page's left, which takes that much
    // of the window.
    void openNewTask(const std::string& projectId, QSize window, int navigation = 0)
    {
        // The page of an earlier task goes before the providers it reads.
        placed.reset();
        // emplace destroys the previous container first, so no provider state passes from one task
        // to the next; only the fixture's own services and backend carry over.
        scope.emplace(std::vector<Override>{
            projectGatewayProvider.overrideWithValue(&projects),
            threadGatewayProvider.overrideWithValue(&threads),
            messageListBackendProvider.overrideWithValue(std::shared_ptr<MessageListBackend>(backend)),
            runWorkspaceReadsProvider.overrideWithValue(reads()),
            runApprovalResolutionGatewayProvider.overrideWithValue(&resolutions),
            currentRunWatcherProvider.overrideWith([](Ref&) { return std::make_unique<RunWatcherNotifier>(); }),
            // Signed in, so the task's runs are listed once the run no longer streams.
            profileIdentityScopeProvider.overrideWith(
                [](Ref&) { return std::optional(ProfileIdentityScope{QStringLiteral("demo-profile"), 1}); }),
            activeSpaceIdProvider.overrideWith([](Ref&) { return QStringLiteral("personal"); }),
            llmProviderListProvider.overrideWith([](Ref&) {
                return std::make_unique<ProviderListNotifier>(none<QList<ProviderDetail>>());
            }),
        });
        auto* page = new LLMChatPage(*scope, parts(), [](const QString&) {});
        page_ = page;
        QWidget* view = navigation > 0 ? besideAppSidebar(page, navigation, &navigation_) : page;
        placed.emplace(view, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        // Sizes the window, not the page: at 1440 wide with a navigation width of 244 the page is
        // left 1196, and with 80 it gets 1360.
        page->window()->resize(window);
        // Created once the project list and the catalogue have loaded; chosen after the list,
        // which would otherwise put the project's own task in its place.
        ProjectListNotifier& projectList = scope->read(projectListProvider);
        // The ASSERT macros return without a value, so this method has to stay void. A failure
        // leaves only this method, and the calling test goes on.
        ASSERT_TRUE(pumpUntil([&] { return !projectList.state().isLoading(); }));
        ASSERT_TRUE(pumpUntil([&] { return scope->read(currentRunProjectCatalogProvider).hasValue(); }));
        const llm::Thread created =
            waitForTask(service.threads().createUserThread(projectId, "create-" + projectId, QStringLiteral("新任务")));
        ASSERT_FALSE(created.thread_id().empty());
        ChatProject project;
        project.id = QString::fromStdString(projectId);
        project.threadId = QString::fromStdString(created.thread_id());
        project.title = QStringLiteral("新任务");
        scope->read(currentProjectProvider).setProject(project);
        // Selecting the project binds the list to the new thread and loads it. Waiting for both
        // lets the caller send a message straight away.
        ASSERT_TRUE(pumpUntil([&] { return list().boundScope().has_value() && list().state().hasValue(); }));
    }

    MessageListNotifier& list() { return scope->read(messageListProvider); }
    LLMChatPage* page() const { return page_; }

    // The last message if the assistant wrote it. Empty for an empty list, and also while the
    // user's question is still last, so poll it after sending. The result is a copy: call again to
    // see a later status.
    std::optional<ChatMessage> answer()
    {
        const QList<ChatMessage> messages = list().messages();
        if (messages.isEmpty() || messages.last().role != MessageRole::assistant)
            return std::nullopt;
        return messages.last();
    }

    // The first shown widget of a kind (and key) under `root`: a rebuilt panel's old parts are
    // still its hidden children until their deferred deletion.
    template <class T>
    static T* shownIn(const QWidget* root, const QString& key = {})
    {
        // The default null key matches any object name.
        for (T* widget : root->findChildren<T*>(key)) {
            // isVisible() also requires the ancestors and the window to be shown, which is
            // stricter than the isVisibleTo() used by the lookups below.
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    // The texts of the visible labels under `root`.
    static QStringList textsIn(const QWidget* root)
    {
        QStringList texts;
        for (const QLabel* label : root->findChildren<QLabel*>()) {
            // Judged relative to `root`, so labels still count when `root` itself is hidden. Check
            // the visibility of `root` separately where it matters.
            if (label->isVisibleTo(root))
                texts << label->text();
        }
        return texts;
    }

    // The waiting line of the answer on screen, if one shows.
    QLabel* waitingLine() const
    {
        for (QLabel* label : page()->findChildren<QLabel*>(QStringLiteral("message_waiting_status"))) {
            if (label->isVisibleTo(page()))
                return label;
        }
        return nullptr;
    }
    // Null when no such button shows, which a test can expect as well as its presence.
    QAbstractButton* waitingLineOpener() const
    {
        for (auto* button : page()->findChildren<QAbstractButton*>(QStringLiteral("llm_message_open_run_workspace"))) {
            if (button->isVisibleTo(page()))
                return button;
        }
        return nullptr;
    }

    // Builds the expected text of a metric through the translation table. With the template given
    // here, the label 工具 and count 1 make "工具 1". textsIn() lists whole label texts, so a match
    // means the entire label, not a part of it.
    static QString chip(const char* key, const char* label, int count)
    {
        return tolvane::tr(QStringLiteral("llm.run_workspace.metric_value"), QStringLiteral("{label} {count}"),
            {{QStringLiteral("label"), tolvane::tr(QLatin1String(key), QString::fromUtf8(label))},
                {QStringLiteral("count"), count}});
    }

    // The name becomes part of the file name: "waiting" is saved as
    // demo_chat_approval_waiting.png. EXPECT lets the test go on if saving fails.
    void snapshot(const std::string& name)
    {
        EXPECT_TRUE(saveTestScreenshot(placed->frame(), QString::fromStdString("demo_chat_approval_" + name + ".png")));
    }

    // Members are initialised in declaration order: `backend` and `resolutions` are built from
    // `service`, so it has to stay above them.
    LLMGrpcService service{channels};
    std::shared_ptr<LLMMessageListBackend> backend = std::make_shared<LLMMessageListBackend>(service);
    LlmProjectOperations projects{channels};
    LlmThreadOperations threads{channels};
    GrpcRunApprovalResolutionGateway resolutions{service.approvals()};
    std::optional<ProviderContainer> scope;
    // Declared after `scope` so that, destroyed in reverse order, the page goes before its
    // container here too.
    std::optional<ThemedPlacement> placed;
    // Not an owner; valid until the next openNewTask or TearDown resets `placed`.
    LLMChatPage* page_ = nullptr;
    // Set only when openNewTask gets a navigation width above zero, so use it only after such a
    // call. Changing its fixed width widens or narrows the page beside it.
    QWidget* navigation_ = nullptr;
};

// Names a widget for a failure message: a QLabel called message_waiting_status gives "QLabel
// message_waiting_status". The widget must not be null, while QApplication::focusWidget() is null
// when nothing has the focus, so check that first.
inline QString describeFocus(const QWidget* widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
}

}  // namespace tolvane::test
