// The chat page as the user sees it against the demo's node agent at a desktop width: a new task's
// question that asks for approval waits with the approval beside the conversation and its answer
// saying it waits, then, decided from the run workspace, ends completed with its search counted or
// cancelled with the notice of why, and no longer waits. Screenshots of the three states. On a
// narrow page the run workspace is a sheet, opened from the waiting answer or the toolbar, that
// its chevron shrinks to a strip above the composer and Escape closes. A longer walk beside the
// app's sidebar ends with the sidebar collapsed: the run workspace comes in beside the
// conversation, expanded, and the composer's goal control lives through every width on the way.

#include "demo_agent_fixture.h"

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
namespace {

using tolvane::testing::waitForTask;

template <typename T>
QCoro::Task<T> none()
{
    co_return T{};
}

// Counts the widgets put under a parent anywhere in the application while it lives.
class WidgetsAdded : public QObject {
public:
    WidgetsAdded() { qApp->installEventFilter(this); }
    ~WidgetsAdded() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child()->isWidgetType())
            ++count;
        return false;
    }
};

class DemoChatScreen : public DemoAgentTest {
protected:
    void SetUp() override
    {
        DemoAgentTest::SetUp();
        setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
    }
    void TearDown() override
    {
        placed.reset();
        scope.reset();
        setEffectiveTranslationTable(nullptr);
        DemoAgentTest::TearDown();
    }

    // What the run workspace reads, through the demo's agent; what it does not show is empty.
    std::shared_ptr<const RunWorkspaceReads> reads()
    {
        auto reads = std::make_shared<RunWorkspaceReads>();
        reads->listRuns = [this](RunListAuthority authority) {
            return service.workspace().listRuns(authority.threadId.toStdString(), RunWorkspaceReads::kRunPageSize);
        };
        reads->workspace = [this](QString runId) { return service.workspace().getRunWorkspace(runId.toStdString()); };
        reads->plan = [this](QString runId) { return service.workspace().getRunPlan(runId.toStdString()); };
        reads->cost = [this](QString runId) { return service.metrics().getRunCostSummary(runId.toStdString()); };
        reads->connectorActions = [](QString) { return none<std::vector<llm::ConnectorActionAuditRecord>>(); };
        reads->planRevisions = [this](QString runId) { return service.workspace().listRunPlanRevisions(runId.toStdString()); };
        reads->pendingApprovals = [this](QString projectId) {
            return service.approvals().listPendingRunApprovals(projectId.toStdString());
        };
        reads->memoryCandidates = [](QString) { return none<std::vector<ProjectMemory>>(); };
        reads->conceptGraph = [](QString) { return none<ProjectConceptGraph>(); };
        reads->runtimeMetrics = [](QString) { return none<llm::RunRuntimeMetricsSummary>(); };
        return reads;
    }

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
            seams.webResults = [](const ChatMessage& message, QWidget* at) -> QWidget* {
                return message.hasWebSearchResults() ? new WebSearchResultsSection(*message.webSearchResult, at) : nullptr;
            };
            seams.regenerate = [&in](const QString& messageId) {
                launchGuarded(in.read(messageListProvider).regenerateMessage(messageId,
                    [](std::vector<SkillSecretInputRequirement>) { return none<std::optional<std::vector<RunSkillSecretInput>>>(); }));
            };
            return createChatMessageList(in, std::move(seams), parent);
        };
        parts.composer = [](ProviderContainer& in, QWidget* parent) -> QWidget* {
            ComposerServices services = composerServicesFor(in);
            installComposerContextBar(services, in);
            services.secretRequirements = [&in](QStringList skillIds) {
                return in.read(availableSkillsProvider).state().secretInputRequirements(skillIds);
            };
            services.reloadSkills = [&in] { return in.read(availableSkillsProvider).load(); };
            return new ChatInput(std::move(services), std::nullopt, {}, parent);
        };
        parts.runWorkspace = [](ProviderContainer& in, QWidget* parent) -> QWidget* {
            RunWorkspaceSections sections;
            sections.approvalTile = [&in](const RunApproval& approval) -> QWidget* {
                return new RunWorkspaceApprovalTile(in, approval, {});
            };
            return new RunWorkspacePanel(in, std::move(sections), parent);
        };
        parts.controller = [this](ProviderContainer& in, QWidget*) {
            return std::make_unique<LLMChatController>(
                ChatControllerServices{
                    .projects = projects,
                    .threads = threads,
                    .getProject = [this](std::string id) { return projects.getProject(std::move(id)); },
                    .firstProviderId = [] { return std::optional<QString>(); },
                    .reloadProviders = [] {},
                    .pickSavePath = [](QString, QString, QStringList) -> QCoro::Task<std::optional<QString>> {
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
        page->window()->resize(window);
        // Created once the project list and the catalogue have loaded; chosen after the list,
        // which would otherwise put the project's own task in its place.
        ProjectListNotifier& projectList = scope->read(projectListProvider);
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
        ASSERT_TRUE(pumpUntil([&] { return list().boundScope().has_value() && list().state().hasValue(); }));
    }

    MessageListNotifier& list() { return scope->read(messageListProvider); }
    LLMChatPage* page() const { return page_; }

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
        for (T* widget : root->findChildren<T*>(key)) {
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
    QAbstractButton* waitingLineOpener() const
    {
        for (auto* button : page()->findChildren<QAbstractButton*>(QStringLiteral("llm_message_open_run_workspace"))) {
            if (button->isVisibleTo(page()))
                return button;
        }
        return nullptr;
    }

    static QString chip(const char* key, const char* label, int count)
    {
        return tolvane::tr(QStringLiteral("llm.run_workspace.metric_value"), QStringLiteral("{label} {count}"),
            {{QStringLiteral("label"), tolvane::tr(QLatin1String(key), QString::fromUtf8(label))},
                {QStringLiteral("count"), count}});
    }

    void snapshot(const std::string& name)
    {
        EXPECT_TRUE(saveTestScreenshot(placed->frame(), QString::fromStdString("demo_chat_approval_" + name + ".png")));
    }

    LLMGrpcService service{channels};
    std::shared_ptr<LLMMessageListBackend> backend = std::make_shared<LLMMessageListBackend>(service);
    LlmProjectOperations projects{channels};
    LlmThreadOperations threads{channels};
    GrpcRunApprovalResolutionGateway resolutions{service.approvals()};
    std::optional<ProviderContainer> scope;
    std::optional<ThemedPlacement> placed;
    LLMChatPage* page_ = nullptr;
    QWidget* navigation_ = nullptr;
};

QString describeFocus(const QWidget* widget)
{
    return QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
}

TEST_F(DemoChatScreen, AWaitingRunShowsItsApprovalBesideTheConversationAndHowItEnded)
{
    test::allowShownData({QStringLiteral("新任务")});
    struct Case {
        const char* project;
        const char* decision;
        MessageStatus ended;
        int tools;
    };
    // "stop": the composer's red stop button while the run waits, as a user ends it without deciding.
    for (const Case& c : {Case{"demo-site", "approve", MessageStatus::completed, 1},
             Case{"demo-project", "reject", MessageStatus::cancelled, 0},
             Case{"demo-project", "stop", MessageStatus::cancelled, 0}}) {
        SCOPED_TRACE(c.decision);
        openNewTask(c.project, {1440, 900});
        std::vector<RunSkillSecretInput> secrets;
        QCoro::Task<MessageSendOutcome> sending =
            list().sendMessage(QStringLiteral("请帮我整理一份项目周报，需要时请求审批"), {}, secrets);

        // Waiting: the approval stands in the run workspace beside the conversation.
        ASSERT_TRUE(pumpUntil([&] {
            const std::optional<ChatMessage> waiting = answer();
            return waiting && waiting->status == MessageStatus::awaitingApproval;
        }));
        const std::vector<RunApproval> pending = waitForTask(service.approvals().listPendingRunApprovals(c.project));
        ASSERT_EQ(pending.size(), 1u);
        const QString approvalKey = MCPDebugKeys::llmRunApproval(pending[0].approvalId);
        ASSERT_TRUE(pumpUntil([&] { return page()->runWorkspace()->findChild<QWidget*>(approvalKey) != nullptr; }));
        EXPECT_TRUE(page()->runWorkspace()->isVisibleTo(page())) << "beside the conversation, not in a sheet";
        EXPECT_FALSE(page()->runWorkspaceSheet()->isOpen());
        QStringList panel = textsIn(page()->runWorkspace());
        EXPECT_TRUE(panel.contains(chip("llm.run_workspace.pending", "待处理", 1))) << panel.join(u'|').toStdString();
        EXPECT_TRUE(panel.contains(chip("llm.run_workspace.tools", "工具", 0))) << "nothing searched before the approval";
        EXPECT_TRUE(list().isGenerating());
        // The answer says it waits; the workspace beside it needs no way there.
        ASSERT_TRUE(pumpUntil([&] { return waitingLine() != nullptr; }));
        EXPECT_EQ(waitingLine()->text(), tolvane::tr(QStringLiteral("llm.run_plan.status.waiting_approval"), QStringLiteral("等待批准")));
        EXPECT_EQ(waitingLineOpener(), nullptr);
        if (std::string_view(c.decision) == "approve")
            snapshot("waiting");

        // Decided from the tile, or stopped from the composer.
        const bool stopped = std::string_view(c.decision) == "stop";
        const QString decisionKey = MCPDebugKeys::llmRunApprovalDecision(pending[0].approvalId,
            QString::fromLatin1(stopped ? "reject" : c.decision));
        auto* composer = qobject_cast<ChatInput*>(page()->composer());
        ASSERT_TRUE(composer);
        QAbstractButton* button = stopped ? composer->findChild<SendStopButton*>()->stopButton()
                                          : page()->runWorkspace()->findChild<QAbstractButton*>(decisionKey);
        ASSERT_TRUE(button) << decisionKey.toStdString();
        // Every decision lies whole inside its tile, however narrow the side panel is.
        const auto* tile = page()->runWorkspace()->findChild<QWidget*>(approvalKey);
        for (const char* word : {"reject", "auto_approve", "approve"}) {
            const auto* shown = tile->findChild<QAbstractButton*>(
                MCPDebugKeys::llmRunApprovalDecision(pending[0].approvalId, QString::fromLatin1(word)));
            ASSERT_TRUE(shown) << word;
            EXPECT_TRUE(tile->rect().contains(QRect(shown->mapTo(tile, QPoint(0, 0)), shown->size())))
                << word << " is cut off";
        }
        button->click();
        ASSERT_TRUE(pumpUntil([&] { return sending.isReady(); }));
        const std::optional<ChatMessage> ended = answer();
        ASSERT_TRUE(ended);
        EXPECT_EQ(ended->status, c.ended);
        ASSERT_TRUE(pumpUntil([&] { return waitingLine() == nullptr; })) << "decided, the answer waits no more";

        // The workspace reloads once the run has ended: no approval pends, the search is counted.
        ASSERT_TRUE(pumpUntil([&] {
            return textsIn(page()->runWorkspace()).contains(chip("llm.run_workspace.pending", "待处理", 0));
        }));
        panel = textsIn(page()->runWorkspace());
        EXPECT_TRUE(panel.contains(chip("llm.run_workspace.tools", "工具", c.tools))) << panel.join(u'|').toStdString();
        const QStringList conversation = textsIn(page());
        if (stopped) {
            EXPECT_TRUE(conversation.contains(tolvane::tr(QStringLiteral("llm.run.cancelled.user_requested"),
                QStringLiteral("Run stopped by the user"))))
                << conversation.join(u'|').toStdString();
        } else if (c.ended == MessageStatus::cancelled) {
            EXPECT_TRUE(conversation.contains(tolvane::tr(QStringLiteral("llm.run.cancelled.approval_rejected"),
                QStringLiteral("Run stopped because an action was rejected"))))
                << conversation.join(u'|').toStdString();
        }
        snapshot(stopped ? "stopped" : c.ended == MessageStatus::cancelled ? "rejected" : "approved");
    }
}

// A new task opens with the focus in its composer, wherever the press that made it left the focus;
// an attempt that opened no other conversation (declined, failed) leaves the focus where it was.
TEST_F(DemoChatScreen, ANewTaskOpensWithTheFocusInItsComposer)
{
    test::allowShownData({QStringLiteral("新任务")});
    openNewTask("demo-site", {1440, 900});
    ASSERT_TRUE(QTest::qWaitForWindowActive(page()->window()));
    auto* composer = qobject_cast<ChatInput*>(page()->composer());
    ASSERT_TRUE(composer);
    QWidget* pressed = page()->toolbar()->sidebarToggle();
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "a task made" : "nothing made");
        pressed->setFocus();
        ASSERT_TRUE(pressed->hasFocus());
        const auto making = [&]() -> QCoro::Task<void> {
            if (!opened)
                co_return;
            QCoro::Task<llm::Thread> creating =
                service.threads().createUserThread("demo-site", "create-next", QStringLiteral("新任务"));
            const llm::Thread created = co_await std::move(creating);
            ChatProject project = *scope->read(currentProjectProvider).project();
            project.threadId = QString::fromStdString(created.thread_id());
            scope->read(currentProjectProvider).setProject(project);
        };
        waitForTask(page()->composeAfter(making()));
        EXPECT_EQ(QApplication::focusWidget(), opened ? static_cast<QWidget*>(composer->textField()) : pressed);
    }
}

// On a narrow page the run workspace is a sheet over the conversation. Its chevron collapses the
// panel to its header and the sheet to a strip above the composer, without a scrim: the
// conversation and the composer take clicks and keys meanwhile. The toolbar's button brings the
// whole sheet back, as does the chevron; Escape closes the sheet wherever the focus is, and a sheet
// opened again comes expanded. While the run waits for the approval nothing turns in the composer.
TEST_F(DemoChatScreen, TheRunWorkspaceSheetShrinksToAStripAboveTheComposerAndEscapeClosesItFromAnyFocus)
{
    test::allowShownData({QStringLiteral("新任务")});
    openNewTask("demo-site", {899, 800});
    ASSERT_TRUE(QTest::qWaitForWindowActive(page()->window()));
    std::vector<RunSkillSecretInput> secrets;
    QCoro::Task<MessageSendOutcome> sending = list().sendMessage(QStringLiteral("请帮我整理一份项目周报，需要时请求审批"), {}, secrets);
    ASSERT_TRUE(pumpUntil([&] {
        const std::optional<ChatMessage> waiting = answer();
        return waiting && waiting->status == MessageStatus::awaitingApproval;
    }));
    auto* open = page()->findChild<QToolButton*>(QStringLiteral("llm_open_run_workspace"));
    ASSERT_TRUE(pumpUntil([&] { return open && open->isVisibleTo(page()); }));
    ChatPageOverlay* sheet = page()->runWorkspaceSheet();
    QWidget* panel = page()->runWorkspace();
    auto* composer = qobject_cast<ChatInput*>(page()->composer());
    ASSERT_TRUE(composer);
    QTextEdit* field = composer->textField();

    // A run waiting for the user turns no spinner in the composer; a still mark stands there.
    ASSERT_TRUE(pumpUntil([&] {
        const auto* mark = composer->findChild<QLabel*>(QStringLiteral("chat_input_waiting_mark"));
        return mark && mark->isVisible();
    }));
    for (const CircularProgress* spinner : page()->findChildren<CircularProgress*>())
        EXPECT_NE(spinner->animation().state(), QAbstractAnimation::Running) << "a spinner turns while the run waits";

    // The waiting answer leads to the workspace that the narrow page keeps out of sight.
    ASSERT_TRUE(pumpUntil([&] { return waitingLineOpener() != nullptr; }));
    EXPECT_EQ(waitingLine()->text(), tolvane::tr(QStringLiteral("llm.run_plan.status.waiting_approval"), QStringLiteral("等待批准")));
    waitingLineOpener()->click();
    ASSERT_TRUE(sheet->isOpen());
    EXPECT_TRUE(panel->isVisibleTo(page()));
    snapshot("sheet_from_waiting_answer");
    sheet->close();
    ASSERT_FALSE(sheet->isOpen());
    const auto collapseButton = [&] { return shownIn<QToolButton>(panel, QStringLiteral("llm-run-workspace-collapse")); };
    const auto inPage = [&](const QWidget* widget) { return QRect(widget->mapTo(page(), QPoint(0, 0)), widget->size()); };

    open->click();
    ASSERT_TRUE(sheet->isOpen());
    ASSERT_TRUE(pumpUntil([&] { return collapseButton() != nullptr; }));
    const int openHeight = panel->height();
    EXPECT_GT(openHeight, page()->height() / 2);
    EXPECT_FALSE(reachable(field->viewport())) << "the whole sheet lies over the composer";

    const auto collapseToTheStrip = [&] {
        ASSERT_TRUE(clickWhereShown(collapseButton()));
        ASSERT_TRUE(pumpUntil([&] { return sheet->isStrip() && panel->height() < 100; })) << panel->height();
        EXPECT_TRUE(sheet->isOpen());
        EXPECT_EQ(collapseButton()->toolTip(), tolvane::tr(QStringLiteral("common.expand"), QStringLiteral("展开")));
        // Right above the composer, and nothing else of the page under the layer: no scrim.
        EXPECT_EQ(inPage(panel).bottom() + 1, inPage(composer).top());
        EXPECT_EQ(inPage(sheet), inPage(panel));
        EXPECT_FALSE(inPage(sheet).intersects(inPage(page()->messageList())));
        EXPECT_TRUE(reachable(field->viewport())) << "something lies over the composer's field";
        EXPECT_TRUE(reachable(page()->messageList()));
        EXPECT_TRUE(reachable(collapseButton()));
    };
    collapseToTheStrip();
    snapshot("sheet_collapsed");

    // The composer takes a click and the keys that follow; as it grows with the lines, the strip
    // keeps right above it.
    ASSERT_TRUE(clickWhereShown(field->viewport()));
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("more detail"));
    EXPECT_EQ(field->toPlainText(), QStringLiteral("more detail"));
    const int composerTop = inPage(composer).top();
    for (int line = 0; line < 3; ++line) {
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(field, QStringLiteral("line"));
    }
    ASSERT_TRUE(pumpUntil([&] { return inPage(composer).top() < composerTop; })) << "the composer did not grow";
    EXPECT_TRUE(pumpUntil([&] { return inPage(panel).bottom() + 1 == inPage(composer).top(); }))
        << inPage(panel).bottom() << " over " << inPage(composer).top();
    EXPECT_TRUE(reachable(field->viewport()));
    field->clear();

    // The chevron brings the whole sheet back, and so does the toolbar's button, which the strip
    // leaves in reach.
    ASSERT_TRUE(clickWhereShown(collapseButton()));
    ASSERT_TRUE(pumpUntil([&] { return panel->height() == openHeight; })) << panel->height();
    EXPECT_FALSE(sheet->isStrip());
    collapseToTheStrip();
    ASSERT_TRUE(reachable(open));
    ASSERT_TRUE(clickWhereShown(open));
    ASSERT_TRUE(pumpUntil([&] { return sheet->isOpen() && panel->height() == openHeight; })) << panel->height();
    EXPECT_EQ(collapseButton()->toolTip(), tolvane::tr(QStringLiteral("common.collapse"), QStringLiteral("收起")));

    // Escape from the composer closes the strip; opened again, the sheet is whole.
    collapseToTheStrip();
    ASSERT_TRUE(clickWhereShown(field->viewport()));
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(sheet->isOpen());
    EXPECT_FALSE(panel->isVisibleTo(page())) << "back in its side frame, which a narrow page hides";
    EXPECT_FALSE(page()->findChild<QWidget*>(QStringLiteral("llm_run_workspace_strip_slot"))->isVisible())
        << "the composer takes back the strip's room";
    open->click();
    ASSERT_TRUE(pumpUntil([&] { return panel->height() == openHeight; })) << panel->height();
    EXPECT_FALSE(sheet->isStrip());

    // The clicked chevron went with the rebuild: Escape closes the sheet from outside it as well.
    page()->composer()->setFocus();
    ASSERT_TRUE(pumpUntil([&] { return QApplication::focusWidget() && !sheet->isAncestorOf(QApplication::focusWidget()); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(sheet->isOpen());
    waitForTask(list().cancelGeneration());
    ASSERT_TRUE(pumpUntil([&] { return sending.isReady(); }));
}

// The sheet behind its scrim holds the keyboard as a dialog does: Tab goes round its own controls
// (it walked some forty covered ones of the task list and the conversation first, the ring out of
// sight), and Escape gives the focus back to the toolbar button that opened it.
TEST_F(DemoChatScreen, TheRunWorkspaceSheetHoldsTabAndGivesTheFocusBackToItsButton)
{
    installOpeningControlWatch();
    test::allowShownData({QStringLiteral("新任务")});
    openNewTask("demo-site", {899, 800});
    ASSERT_TRUE(QTest::qWaitForWindowActive(page()->window()));
    std::vector<RunSkillSecretInput> secrets;
    QCoro::Task<MessageSendOutcome> sending = list().sendMessage(QStringLiteral("请帮我整理一份项目周报，需要时请求审批"), {}, secrets);
    ASSERT_TRUE(pumpUntil([&] {
        const std::optional<ChatMessage> waiting = answer();
        return waiting && waiting->status == MessageStatus::awaitingApproval;
    }));
    auto* open = page()->findChild<QToolButton*>(QStringLiteral("llm_open_run_workspace"));
    ASSERT_TRUE(pumpUntil([&] { return open && open->isVisibleTo(page()); }));
    ChatPageOverlay* sheet = page()->runWorkspaceSheet();
    page()->composer()->setFocus();
    QTest::mouseClick(open, Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return sheet->isOpen() && !sheet->isStrip(); }));
    QStringList outside;
    for (int i = 0; i < 60; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        if (!sheet->isAncestorOf(focus))
            outside << describeFocus(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(outside.join(u'|').toStdString(), "") << "Tab left the sheet";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(sheet->isOpen());
    EXPECT_EQ(QApplication::focusWidget(), open) << "the focus is back on the button that opened the sheet";
    waitForTask(list().cancelGeneration());
    ASSERT_TRUE(pumpUntil([&] { return sending.isReady(); }));
}

// A narrow page taken down with its window while an answer leads to the hidden run workspace
// builds nothing more on its way out: answers built again under a window being destroyed took the
// app down on quitting.
TEST_F(DemoChatScreen, ANarrowPageTakenDownWithItsWindowBuildsNothingMore)
{
    test::allowShownData({QStringLiteral("新任务")});
    openNewTask("demo-site", {899, 800});
    std::vector<RunSkillSecretInput> secrets;
    QCoro::Task<MessageSendOutcome> sending = list().sendMessage(QStringLiteral("请帮我整理一份项目周报，需要时请求审批"), {}, secrets);
    ASSERT_TRUE(pumpUntil([&] { return waitingLineOpener() != nullptr; }));
    ASSERT_TRUE(scope->read(runWorkspaceOpenerProvider).canOpen());

    WidgetsAdded added;
    placed.reset();
    EXPECT_EQ(added.count, 0) << "widgets built while the page was taken down";

    waitForTask(list().cancelGeneration());
    ASSERT_TRUE(pumpUntil([&] { return sending.isReady(); }));
}

// The app's window at 1440 wide with its own sidebar open leaves the page too narrow for the run
// workspace beside the conversation, so it opens as a sheet. A run approved and one rejected in
// the sheet, the sheet shrunk by its chevron to a strip, then a task of another project sent and
// the app's sidebar collapsed: the page widens step by step, as the sidebar animates, until the
// run workspace stands beside the conversation, expanded with the approval the task waits for.
// Every widget shown or hidden on the way is still alive, and the panel shows the new task's run.
TEST_F(DemoChatScreen, TheRunWorkspaceMovesFromItsSheetBesideTheConversationWhenTheAppSidebarCollapses)
{
    test::allowShownData({QStringLiteral("新任务")});
    constexpr int kNavigationExpanded = 244, kNavigationCollapsed = 80;
    openNewTask("demo-site", {1440, 900}, kNavigationExpanded);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page()->window()));
    std::vector<RunSkillSecretInput> secrets;
    const auto ended = [&](const QCoro::Task<MessageSendOutcome>& sending) {
        return pumpUntil([&] { return sending.isReady() && !list().isGenerating(); });
    };
    const auto waitingForApproval = [&] {
        return pumpUntil([&] {
            const std::optional<ChatMessage> waiting = answer();
            return waiting && waiting->status == MessageStatus::awaitingApproval;
        });
    };
    auto* open = page()->findChild<QToolButton*>(QStringLiteral("llm_open_run_workspace"));
    ChatPageOverlay* sheet = page()->runWorkspaceSheet();
    QWidget* panel = page()->runWorkspace();

    // A plain question, its answer regenerated.
    QCoro::Task<MessageSendOutcome> first = list().sendMessage(QStringLiteral("你好"), {}, secrets);
    ASSERT_TRUE(ended(first));
    QToolButton* regenerate = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        const QList<QToolButton*> buttons = page()->findChildren<QToolButton*>(QStringLiteral("message_regenerate"));
        regenerate = buttons.isEmpty() ? nullptr : buttons.last();
        return regenerate && regenerate->isVisibleTo(page());
    }));
    const QString answered = answer()->id;
    ASSERT_TRUE(clickWhereShown(regenerate));
    ASSERT_TRUE(pumpUntil([&] { return answer() && answer()->id != answered && !list().isGenerating(); }));

    // Approved, then rejected, each from the sheet the toolbar opens.
    struct Decision {
        const char* word;
        MessageStatus ended;
    };
    for (const Decision& d : {Decision{"approve", MessageStatus::completed}, Decision{"reject", MessageStatus::cancelled}}) {
        SCOPED_TRACE(d.word);
        QCoro::Task<MessageSendOutcome> sending =
            list().sendMessage(QStringLiteral("请帮我整理一份项目周报，需要时请求审批"), {}, secrets);
        ASSERT_TRUE(waitingForApproval());
        const std::vector<RunApproval> pending = waitForTask(service.approvals().listPendingRunApprovals("demo-site"));
        ASSERT_EQ(pending.size(), 1u);
        if (!sheet->isOpen()) {
            ASSERT_TRUE(pumpUntil([&] { return open && open->isVisibleTo(page()); }));
            ASSERT_TRUE(clickWhereShown(open));
        }
        ASSERT_TRUE(sheet->isOpen()) << "the page is too narrow for the workspace beside the conversation";
        const QString decisionKey = MCPDebugKeys::llmRunApprovalDecision(pending[0].approvalId, QString::fromLatin1(d.word));
        QAbstractButton* button = nullptr;
        ASSERT_TRUE(pumpUntil([&] {
            button = panel->findChild<QAbstractButton*>(decisionKey);
            return button && button->isVisible();
        }));
        ASSERT_TRUE(clickWhereShown(button));
        ASSERT_TRUE(ended(sending));
        EXPECT_EQ(answer()->status, d.ended);
    }

    // The chevron shrinks the sheet to a strip above the composer, which stays open.
    ASSERT_TRUE(sheet->isOpen());
    const auto collapseButton = [&] { return shownIn<QToolButton>(panel, QStringLiteral("llm-run-workspace-collapse")); };
    ASSERT_TRUE(pumpUntil([&] { return collapseButton() && collapseButton()->isVisible(); }));
    ASSERT_TRUE(clickWhereShown(collapseButton()));
    ASSERT_TRUE(pumpUntil([&] { return sheet->isStrip() && panel->height() < 100; })) << panel->height();

    // The agent project's task, sent; the app's sidebar collapses while it runs.
    ProjectListNotifier& projectList = scope->read(projectListProvider);
    const ChatProject* agent = projectList.findProject(QString::fromLatin1(kDemoAgentProjectId));
    ASSERT_TRUE(agent);
    ChatProject task = *agent;
    task.threadId = QString::fromLatin1(kDemoAgentThreadId);
    scope->read(currentProjectProvider).setProject(task);
    ASSERT_TRUE(pumpUntil([&] {
        return list().boundScope().has_value() && list().state().hasValue()
            && scope->read(currentProjectProvider).project()
            && scope->read(currentProjectProvider).project()->threadId == task.threadId;
    }));
    QCoro::Task<MessageSendOutcome> summary = list().sendMessage(QStringLiteral("Summarize the materials."), {}, secrets);
    // However the checks below end, the run stops before the secrets it reads go out of scope.
    const auto stopRun = qScopeGuard([&] {
        if (!summary.isReady()) {
            waitForTask(list().cancelGeneration());
            EXPECT_TRUE(pumpUntil([&] { return summary.isReady(); }));
        }
    });
    ASSERT_TRUE(pumpUntil([&] { return list().isGenerating(); }));
    // The agent task's composer carries the goal control, which lives through every width.
    auto* contextBar = page()->findChild<ComposerContextBar*>();
    ASSERT_TRUE(contextBar);
    ASSERT_TRUE(pumpUntil([&] { return contextBar->goalControl() && contextBar->goalControl()->isVisible(); }));
    const QPointer<GoalComposerControl> goal = contextBar->goalControl();
    // The run's workspace has what it shows, the approval the run waits for, before the sidebar
    // moves: the page then lays each width of the sweep out as it stays. Swept while the run's
    // views still loaded, a loaded machine brought the panel in only after the sweep, at a width
    // where the composer keeps its wide form, and the compact form was never taken.
    ASSERT_TRUE(pumpUntil([&] {
        return showsRunWorkspace(scope->read(runWorkspaceActivityProvider).state())
            && panel->findChild<RunWorkspaceApprovalTile*>() != nullptr;
    })) << "the task's run waits for its approval";
    bool narrowed = false;
    for (int width = kNavigationExpanded; width >= kNavigationCollapsed; width -= 8) {
        navigation_->setFixedWidth(width);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        narrowed = narrowed || contextBar->isCompact();
    }
    navigation_->setFixedWidth(kNavigationCollapsed);
    // The panel may arrive only once the loop has taken every resize (a loaded machine): the
    // composer's compact form is looked for until then too.
    ASSERT_TRUE(pumpUntil([&] {
        narrowed = narrowed || contextBar->isCompact();
        return panel->isVisibleTo(page());
    })) << "beside the conversation once the page is wide enough";
    EXPECT_FALSE(sheet->isOpen());
    // It comes expanded: the approval the task's run waits for is in sight, not a header alone.
    ASSERT_TRUE(pumpUntil([&] {
        narrowed = narrowed || contextBar->isCompact();
        return collapseButton() && shownIn<RunWorkspaceApprovalTile>(panel);
    })) << "a collapsed column while an approval waits";
    EXPECT_EQ(collapseButton()->toolTip(), tolvane::tr(QStringLiteral("common.collapse"), QStringLiteral("收起")));
    EXPECT_TRUE(narrowed) << "the run workspace's arrival narrows the composer to its compact form on the way";
    EXPECT_EQ(contextBar->goalControl(), goal.data()) << "the goal control is kept across the composer's forms";
    ASSERT_TRUE(goal);
    EXPECT_TRUE(goal->isVisible());
    EXPECT_EQ(goal->compact(), contextBar->isCompact());
    snapshot("sidebar_collapsed");
}

} // namespace
} // namespace tolvane::test
