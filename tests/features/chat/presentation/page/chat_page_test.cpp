// The chat page and its toolbar on screen, over the project list and thread operations of the
// fake node agent and a scripted message list: which areas show at which width, the title, the
// provider selector, the menu and save button reaching the controller, and screenshots.

#include "features/chat/presentation/page/chat_page_overlay.h"
#include "features/chat/presentation/page/chat_screen_registration.h"
#include "features/chat/presentation/page/llm_chat_page.h"
#include "features/chat/presentation/toolbar/llm_chat_toolbar.h"
#include "features/chat/presentation/toolbar/computer_button.h"
#include "features/computer_use/presentation/computer_control_button.h"
#include "tests/wiring/routed_pages/widget_churn.h"
#include "features/conversation_tools/project_files/chat_project_files_button.h"
#include "features/conversation_tools/toolbar_menu/llm_toolbar_menu.h"
#include "features/ai_workspace/workspace_settings_button.h"
#include "features/run_workspace/state/run_workspace_run_start.h"
#include "features/chat/presentation/toolbar/no_provider_button.h"
#include "features/chat/presentation/toolbar/provider_summary.h"
#include "features/chat/presentation/toolbar/session_title.h"
#include "features/chat/presentation/toolbar/workspace_git_line.h"
#include "features/sidebar/presentation/sidebar_branch_actions.h"
#include "features/sidebar/presentation/sidebar_state_model.h"
#include "features/sidebar/presentation/task_sidebar.h"

#include "features/chat/controller/conversation_wiring.h"
#include "features/chat/controller/export_error_notifier.h"
#include "features/chat/controller/llm_chat_controller.h"
#include "features/model_providers/data/provider_list_providers.h"
#include "features/chat/state/run_workspace_activity.h"
#include "features/voice/presentation/system_tts/system_tts_button.h"

#include "tests/features/chat/state/fake_message_list_backend.h"
#include "tests/features/chat/projects/project_list_fixture.h"

#include "core/async/guarded_launch.h"
#include "core/feedback/app_feedback_provider.h"
#include "core/i18n/i18n_service.h"
#include "core/router/app_router.h"
#include "core/router/route_pages.h"
#include "core/i18n/tr.h"
#include "core/theme/app_theme.h"
#include "core/widgets/cards/feature_guide_card.h"
#include "fake_clock/fake_clock.h"
#include "testing/themed_placement/pointer_reach.h"
#include "testing/themed_placement/shown_texts.h"
#include "testing/themed_placement/themed_placement.h"
#include "core/widgets/text/retranslate_widgets.h"
#include <QAbstractButton>
#include "testing/shown_language/shown_in_english_check.h"
#include "testing/freed_memory/scribbled_frees.h"
#include <QApplication>
#include <QRegularExpression>

#include <QDir>
#include <QPointer>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace tolvane {
namespace {

// Only the name is read as UTF-8, because the tests pass Chinese names; the ids and the model must
// stay within Latin-1. An empty model is allowed and leaves the provider's name standing alone in
// the selector.
ProviderDetail providerDetail(const char* id, const char* preset, const char* name, const char* model)
{
    ProviderDetail detail;
    detail.providerId = QString::fromLatin1(id);
    detail.presetId = QString::fromLatin1(preset);
    detail.name = QString::fromUtf8(name);
    detail.modelName = QString::fromLatin1(model);
    detail.processingBoundary = DataProcessingBoundary::localDevice;
    return detail;
}

// Git is off by default, so a test that wants the git line has to switch it on and set its state
// itself. Leaving the provider id out gives a project with an empty one.
ChatProject chatProject(const char* id, const char* threadId, const char* title, const char* providerId = "")
{
    ChatProject project;
    project.id = QString::fromLatin1(id);
    project.threadId = QString::fromLatin1(threadId);
    project.title = QString::fromUtf8(title);
    project.providerId = QString::fromLatin1(providerId);
    project.workspace.gitEnabled = false;
    return project;
}

// Puts a real chat page over the fakes of ProjectListTest. A test sets the factories and the
// provider list first, then calls open(), then openProject(), which waits for the project's
// messages. The page reads its state from `scope`, a child of the base fixture's container that
// replaces the message backend and the provider list.
class ChatPageTest : public ProjectListTest {
protected:
    void SetUp() override
    {
        ProjectListTest::SetUp();
        // The table must be in place before a page is built, since the tests compare shown texts
        // with what tr() returns.
        setEffectiveTranslationTable(testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        pushPage({});
        loadedList();
    }
    void TearDown() override
    {
        // The page goes first, while the scope, the fakes and the translation table it was built
        // on are still there; the base fixture is taken down last.
        placed.reset();
        setEffectiveTranslationTable(nullptr);
        ProjectListTest::TearDown();
    }

    // Starts from the default parts and replaces those the tests look at. Everything is copied
    // into the result, so changing `breadcrumb` after open() has no effect on the page already
    // built.
    ChatPageParts parts()
    {
        ChatPageParts parts = defaultChatPageParts();
        parts.breadcrumb = breadcrumb;
        parts.readAloud = [](ProviderContainer& scope, QWidget* parent) -> QWidget* { return new SystemTTSButton(scope, parent); };
        parts.projectFilesButton = [](ProviderContainer& scope, bool compact) -> QWidget* {
            return new ChatProjectFilesButton(scope, compact);
        };
        parts.toolbarMenu = [](ProviderContainer& scope, LLMChatController& controller) -> QWidget* {
            return new LLMToolbarMenu(scope, controller);
        };
        parts.runStart = runWorkspaceRunStartSources;
        parts.workspaceSettingsButton = [](ProviderContainer& scope) -> QWidget* {
            return new WorkspaceSettingsButton(scope, /*compact=*/true);
        };
        // The controller's services call back into this fixture, so the page that owns the
        // controller must be gone before the fixture is.
        parts.controller = [this](ProviderContainer& scope, QWidget*) {
            return std::make_unique<LLMChatController>(
                ChatControllerServices{
                    .projects = projectOperations,
                    .threads = threadOperations,
                    .getProject = [this](std::string id) { return projectOperations.getProject(std::move(id)); },
                    .firstProviderId = [] { return std::optional<QString>(); },
                    .reloadProviders = [] {},
                    .pickSavePath = [](QString, QString, QStringList) -> QCoro::Task<std::optional<QString>> {
                        // No path stands for a save that was not given a place, so no file dialog
                        // can open and block a test.
                        co_return std::nullopt;
                    },
                },
                scope.read(projectListProvider), scope.read(currentProjectProvider), scope.read(messageListProvider),
                scope.read(exportErrorProvider), scope.read(appFeedbackProvider));
        };
        return parts;
    }

    ChatPageParts::Factory breadcrumb;
    ChatPageParts::Factory sidebar;

    // A `navigation` width stands for the app's own sidebar on the page's left, which takes that
    // much of the window.
    LLMChatPage* open(QSize window, int navigation = 0)
    {
        // The parts are built anew for each page, so open() may be called repeatedly. The sidebar
        // is replaced only when a test has set a factory; otherwise the default one stays.
        ChatPageParts built = parts();
        if (sidebar)
            built.sidebar = sidebar;
        auto* page = new LLMChatPage(scope, std::move(built), [this](const QString& location) { visited << location; });
        page_ = page;
        // With a navigation width the page is wrapped in a host, and that host is what gets placed
        // and resized. The page then has the window's width less the navigation: 900 beside 240
        // leaves 660.
        QWidget* view = navigation > 0 ? test::besideAppSidebar(page, navigation) : page;
        // The new placement is complete before the assignment destroys an earlier one, so for a
        // moment two pages exist over the same scope. page_ already points at the new page by
        // then.
        placed = std::make_unique<test::ThemedPlacement>(view, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        resize(window);
        return page;
    }
    void resize(QSize window)
    {
        placed->view()->window()->resize(window);
        QCoreApplication::processEvents();
        // processEvents() does not carry out deleteLater(), so the pending deletions are delivered
        // explicitly. After this, a lookup by name no longer finds a widget that the resize had
        // discarded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    LLMChatPage* page() const { return page_; }
    LLMChatToolbar* toolbar() const { return page()->toolbar(); }
    template <typename T = QWidget>
    T* keyed(const char* key) const
    {
        return page()->findChild<T*>(QString::fromLatin1(key));
    }
    // Visibility is asked relative to the page, so it does not depend on whether the window itself
    // is on screen. A widget that was never built counts as not shown.
    bool shown(const char* key) const
    {
        QWidget* widget = keyed(key);
        return widget && widget->isVisibleTo(page());
    }
    // Read through `scope`, not the base container, so the list is the one that runs on the fake
    // backend.
    MessageListNotifier& list() { return scope.read(messageListProvider); }
    void openProject(const ChatProject& project)
    {
        current().setProject(project);
        // The history arrives asynchronously. If it never does, the assertion leaves this helper
        // only, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list().state().hasValue(); }));
        QCoreApplication::processEvents();
    }
    QCoro::Task<QList<ProviderDetail>> loadProviders()
    {
        // Both the flag and the list are read when the provider's factory runs. A test that
        // changes them after the page has read the provider must invalidate it to have them read
        // again.
        if (providersFail)
            throw std::runtime_error("provider list failed");
        // A copy: GCC 12 moves from a member named in co_return.
        QList<ProviderDetail> listed = providers;
        co_return listed;
    }
    static void snapshot(QWidget* widget, const char* name)
    {
        // Without the environment variable nothing is written and nothing can fail. With it, the
        // image goes into the parent of the directory it names.
        const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(widget->grab().save(QDir(dir).absoluteFilePath(QStringLiteral("../") + QLatin1String(name))));
        }
    }

    ScopedFakeClock fakeClock;
    // The first provider has a model and the second has none, which gives the selector both of its
    // forms: "云端模型 (gpt-x)" and plain "本地模型".
    QList<ProviderDetail> providers = {providerDetail("prov-a", "openai", "云端模型", "gpt-x"),
        providerDetail("prov-b", "deepseek", "本地模型", "")};
    bool providersFail = false;
    QStringList visited;
    std::shared_ptr<FakeMessageListBackend> backend = std::make_shared<FakeMessageListBackend>();
    // Declared after the backend and the provider data its overrides use, so it is destroyed
    // before them.
    ProviderContainer scope{container,
        {messageListBackendProvider.overrideWithValue(std::shared_ptr<MessageListBackend>(backend)),
            llmProviderListProvider.overrideWith(
                [this](Ref&) { return std::make_unique<ProviderListNotifier>(loadProviders()); })}};
    // Declared after the scope, so that the page would be destroyed before the scope even without
    // the reset in TearDown.
    std::unique_ptr<test::ThemedPlacement> placed;
    QPointer<LLMChatPage> page_;
};

using test::clickWhereShown;
using test::reachable;

// One page is taken from wide to narrow and back, so each step also checks that the earlier form
// left nothing behind. The run state set near the start stays in force through all the resizes.
TEST_F(ChatPageTest, WideAndNarrowPagesPlaceTheSidebarRunWorkspaceAndGuide)
{
    open({1280, 800});
    EXPECT_TRUE(shown("llm_task_sidebar"));
    EXPECT_FALSE(shown("llm_run_workspace_panel"));
    EXPECT_TRUE(shown("llm_workspace_guide"));
    EXPECT_FALSE(shown("llm_open_run_workspace"));
    EXPECT_TRUE(shown("chat_page_messages"));
    EXPECT_TRUE(shown("chat_page_composer"));

    // A run still loading brings the run workspace beside the conversation and hides the guide.
    scope.read(runWorkspaceActivityProvider).setState({.loading = true});
    // The sidebar takes at most 320 of the 1280, which leaves at least 960 for the conversation,
    // above the 900 that a panel beside it needs.
    EXPECT_TRUE(shown("llm_run_workspace_panel"));
    EXPECT_FALSE(shown("llm_workspace_guide"));
    EXPECT_FALSE(shown("llm_open_run_workspace"));

    // 899 wide: no inline sidebar or panel; the panel is reached through the toolbar's sheet.
    resize({899, 700});
    EXPECT_FALSE(shown("llm_task_sidebar"));
    EXPECT_FALSE(shown("llm_run_workspace_panel"));
    ASSERT_TRUE(shown("llm_open_run_workspace"));
    // The toolbar button exists for the case where the panel has no room inline. Opening the sheet
    // shows the same run workspace object that stood beside the conversation before, and not a
    // second one.
    keyed<QToolButton>("llm_open_run_workspace")->click();
    EXPECT_TRUE(page()->runWorkspaceSheet()->isOpen());
    EXPECT_TRUE(page()->runWorkspace()->isVisibleTo(page()));
    QTest::keyClick(page()->runWorkspaceSheet(), Qt::Key_Escape);
    EXPECT_FALSE(page()->runWorkspaceSheet()->isOpen());

    // The sidebar button opens the drawer; closing it returns the focus to that button.
    toolbar()->sidebarToggle()->click();
    ASSERT_TRUE(page()->drawer()->isOpen());
    EXPECT_TRUE(page()->sidebar()->isVisibleTo(page()));
    // The key goes straight to the drawer, so this step does not depend on where the focus was.
    // The return of the focus to the toggle is checked separately.
    QTest::keyClick(page()->drawer(), Qt::Key_Escape);
    EXPECT_FALSE(page()->drawer()->isOpen());
    EXPECT_TRUE(toolbar()->sidebarToggle()->hasFocus());

    // Back to wide: the sheet's content is beside the conversation again, and the button
    // collapses the inline sidebar instead of opening a drawer.
    resize({1280, 800});
    EXPECT_TRUE(shown("llm_run_workspace_panel"));
    EXPECT_TRUE(page()->runWorkspace()->isVisibleTo(page()));
    EXPECT_TRUE(shown("llm_task_sidebar"));
    toolbar()->sidebarToggle()->click();
    EXPECT_FALSE(shown("llm_task_sidebar"));
    EXPECT_FALSE(page()->drawer()->isOpen());
    // The button's text is an icon name, so it changes with the sidebar's state; the tooltip says
    // what the next click will do.
    EXPECT_EQ(toolbar()->sidebarToggle()->text(), QStringLiteral("menu"));
    EXPECT_EQ(toolbar()->sidebarToggle()->toolTip(), tolvane::tr(QStringLiteral("llm.show_projects")));
}

// The sidebar's local naming waits through its actions for the project's messages; the sidebar,
// and its actions with it, may go meanwhile (a sign-out, a rebuilt chat page). The wait then ends
// at the list's next change without touching the actions that went.
TEST_F(ChatPageTest, TheSidebarsWaitForMessagesOutlivesItsActionsWithoutTouchingThem)
{
    // Declared first among the locals, so it stays in force until the coroutine has ended and the
    // model is gone.
    test::ScribbledFrees scribbled;
    open({1200, 850});   // the page's controller binds the message list to the current project
    // Declared before the actions because they hold on to it, so it also outlives them.
    SidebarStateModel model(scope);
    auto actions = std::make_unique<SidebarBranchActions>(scope, model);
    bool ended = false;
    // The coroutine lambda captures nothing and gets what it needs as parameters. `through` is
    // used only to obtain the task, before the wait begins; after the resume only `ended` is
    // touched, so the actions may be destroyed in between.
    auto waiting = [](ThreadBranchActions& through, bool& ended) -> QCoro::Task<void> {
        QCoro::Task<void> settling = through.waitForCurrentMessages();
        co_await settling;
        ended = true;
    };
    launchGuarded(waiting(*actions, ended));
    ASSERT_FALSE(ended) << "no current project: the list is not settled";
    // The actions go while the coroutine is suspended. Opening a project then changes the list,
    // which is what lets the wait finish.
    actions.reset();
    openProject(chatProject("p1", "t1", "Alpha"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }));
}

// The app's own sidebar takes part of the window, so the page is narrower than its window by as
// much: at every window width, with the app's sidebar open or collapsed, the toolbar's button
// brings the task list (beside the conversation or as a drawer), and its 新任务 takes a click.
TEST_F(ChatPageTest, TheSidebarButtonBringsTheTaskListAtEveryWidthBesideTheAppSidebar)
{
    // Counts clicks over all rounds, two navigation widths times seven windows, so each round
    // compares with the count it started from.
    int newTasks = 0;
    sidebar = [&newTasks](ProviderContainer& in, QWidget* parent) -> QWidget* {
        // The real task sidebar is built by hand so that its new-task callback can be counted. The
        // model has no parent until the view exists, and is then handed to it, so that both go
        // together.
        auto* model = new SidebarStateModel(in);
        auto actions = std::make_shared<SidebarBranchActions>(in, *model);
        auto* view = new TaskSidebar(*model, *actions, {.newTask = [&newTasks] { ++newTasks; }}, parent);
        model->setParent(view);
        // The slot does nothing; its capture is what matters. The connection holds the shared
        // actions for as long as the view exists, and lets go of them with it.
        QObject::connect(view, &QObject::destroyed, [actions] {});
        return view;
    };
    constexpr int kAppSidebarOpen = 240, kAppSidebarCollapsed = 80;
    for (const int navigation : {kAppSidebarOpen, kAppSidebarCollapsed}) {
        for (const int window : {900, 1000, 1100, 1160, 1200, 1280, 1440}) {
            SCOPED_TRACE(::testing::Message() << window << " wide, the app's sidebar " << navigation);
            open({window, 850}, navigation);
            // Makes sure that the host really took its share. A window of 1100 beside 240 leaves
            // 860 and means a drawer; 1160 leaves 920 and means an inline list.
            ASSERT_EQ(page()->width(), window - navigation);
            const auto listShown = [this] { return page()->sidebar()->isVisibleTo(page()->window()); };
            // An inline list is open from the start, so the first click hides it and the next one
            // shows it. A drawer starts closed and needs a single click, which is why only the
            // inline case gets the extra one.
            if (listShown()) {
                // Inline: the button hides it and brings it back.
                toolbar()->sidebarToggle()->click();
                EXPECT_FALSE(listShown());
            }
            toolbar()->sidebarToggle()->click();
            QCoreApplication::processEvents();
            ASSERT_TRUE(listShown()) << "the button brought no task list";
            // The limit applies to the page's width and not the window's, so a 1100 window has a
            // drawer beside 240 and an inline list beside 80.
            EXPECT_EQ(page()->drawer()->isOpen(), page()->width() < 900);

            auto* newTask = page()->sidebar()->findChild<QPushButton*>(QStringLiteral("llm_new_task"));
            ASSERT_TRUE(newTask && newTask->isVisible());
            EXPECT_TRUE(reachable(newTask)) << "something lies over 新任务";
            const int before = newTasks;
            // The click is made at the place where the button is seen, so it would land on
            // whatever covers the button; calling click() would succeed even when it is hidden.
            ASSERT_TRUE(clickWhereShown(newTask));
            EXPECT_EQ(newTasks, before + 1);
        }
    }
}

TEST_F(ChatPageTest, TheBreadcrumbSitsBetweenTheToolbarAndTheGuide)
{
    // Set before open(), because the parts copy the factory when the page is built.
    breadcrumb = [](ProviderContainer&, QWidget* parent) -> QWidget* {
        auto* strip = new QLabel(QStringLiteral("root > branch"), parent);
        strip->setObjectName(QStringLiteral("test_breadcrumb"));
        return strip;
    };
    open({1280, 800});
    ASSERT_TRUE(shown("test_breadcrumb"));
    ASSERT_TRUE(shown("llm_workspace_guide"));
    // The areas may have different parents, so their tops are compared only after mapping them to
    // the page.
    const auto top = [this](const char* key) { return keyed<QWidget>(key)->mapTo(page(), QPoint(0, 0)).y(); };
    EXPECT_LT(toolbar()->mapTo(page(), QPoint(0, 0)).y(), top("test_breadcrumb"));
    EXPECT_LT(top("test_breadcrumb"), top("llm_workspace_guide"));
    EXPECT_LT(top("llm_workspace_guide"), top("chat_page_messages"));
}

TEST_F(ChatPageTest, TheRouterBuildsThePageWithTheRoutesPrompt)
{
    // Registers the same parts with a composer that records the prompt while it is being built.
    // That checks that the page already has its prompt when its composer factory runs, not only
    // afterwards.
    ChatPageParts routed = parts();
    QString composerPrompt;
    routed.composer = [&composerPrompt](ProviderContainer&, QWidget* parent) {
        composerPrompt = LLMChatPage::promptOf(parent);
        return new QWidget(parent);
    };
    registerChatScreen(scope, routed);
    // The router gets a redirect that never sends anyone elsewhere and a recorder that records
    // nothing, so the match alone decides what is built.
    AppRouter router([](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
        RouteVisitRecorder([](TelemetryRouteId) -> QCoro::Task<void> { co_return; }));
    const auto match = matchRoute(AppLocation::parse(QStringLiteral("/llm?prompt=%E5%86%99%E5%91%A8%E6%8A%A5")));
    ASSERT_TRUE(match);
    std::unique_ptr<QWidget> built(RoutePages::instance().build(*match, router));
    // The registry is shared by the whole process, and the entry refers to this test's scope.
    // Removing it before the checks below means that a page of the wrong type does not leave it
    // behind.
    RoutePages::instance().unregisterScreen(QStringLiteral("LLMChatPage"));

    auto* page = qobject_cast<LLMChatPage*>(built.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->prompt(), QStringLiteral("写周报"));
    EXPECT_EQ(composerPrompt, QStringLiteral("写周报"));
}

TEST_F(ChatPageTest, ClosingTheGuideHidesItForThePagesLife)
{
    open({1280, 800});
    ASSERT_TRUE(shown("llm_workspace_guide"));
    // The close button is found by exclusion: any visible tool button in the guide other than the
    // one that folds it.
    for (auto* button : page()->guide()->findChildren<QToolButton*>()) {
        if (button != page()->guide()->toggleButton() && button->isVisibleTo(page()))
            button->click();
    }
    EXPECT_FALSE(shown("llm_workspace_guide"));
    // A run starting and ending makes the page arrange itself again with no activity, which would
    // normally bring the guide back. Having been closed must outweigh that.
    scope.read(runWorkspaceActivityProvider).setState({.hasActivity = true});
    scope.read(runWorkspaceActivityProvider).setState({});
    EXPECT_FALSE(shown("llm_workspace_guide"));
}

// The title widget is fetched once and read after each change, so the test also requires the
// toolbar to update it in place.
TEST_F(ChatPageTest, TheToolbarTitleFollowsTheCurrentProjectAndThread)
{
    open({1280, 800});
    SessionTitle* title = toolbar()->sessionTitle();
    EXPECT_EQ(title->title(), tolvane::tr(QStringLiteral("llm.new_session")));
    EXPECT_FALSE(shown("llm_agent_mode_badge"));

    openProject(chatProject("p1", "t1", "周报"));
    EXPECT_EQ(title->title(), QStringLiteral("周报"));
    // Same project, another thread: the title has to follow even though the project id stays the
    // same.
    current().setProject(chatProject("p1", "t2", "周报 · 第二个任务"));
    EXPECT_EQ(title->title(), QStringLiteral("周报 · 第二个任务"));
    // An empty title falls back to the new-session text, the same one shown when there is no
    // project.
    current().setProject(chatProject("p1", "t2", ""));
    EXPECT_EQ(title->title(), tolvane::tr(QStringLiteral("llm.new_session")));

    ChatProject agent = chatProject("p2", "t9", "代理任务");
    agent.agentMode = AgentMode::agent;
    agent.workspace.gitEnabled = true;
    agent.workspace.gitState = WorkspaceGitState::ready;
    agent.workspace.currentBranch = QStringLiteral("main");
    current().setProject(agent);
    EXPECT_TRUE(shown("llm_agent_mode_badge"));
    // The git line is kept and asked again after the project is cleared, where it must be hidden
    // and not deleted.
    WorkspaceGitLine* git = title->findChild<WorkspaceGitLine*>();
    ASSERT_TRUE(git && git->isVisibleTo(title));
    EXPECT_EQ(git->text(), QStringLiteral("main"));

    current().clear();
    EXPECT_EQ(title->title(), tolvane::tr(QStringLiteral("llm.new_session")));
    EXPECT_FALSE(shown("llm_agent_mode_badge"));
    EXPECT_FALSE(git->isVisibleTo(title));
}

// Needs no page or fixture. Both sides of each comparison go through tr(), so the result does not
// depend on which language table is set.
TEST(SessionTitle, ALoadingOrFailedProjectShowsOnlyThatWord)
{
    SessionTitle title;
    title.setProject(CurrentProjectState::loading());
    EXPECT_EQ(title.title(), tolvane::tr(QStringLiteral("common.loading")));
    // The exception carries the text "x", which must not appear: the title is the general error
    // word and nothing else.
    title.setProject(CurrentProjectState::error(std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_EQ(title.title(), tolvane::tr(QStringLiteral("common.error")));
}

TEST_F(ChatPageTest, MenuActionsReachTheController)
{
    // The fake's history must be filled before the project opens, because opening it is what loads
    // the thread's messages.
    backend->history.insert(QStringLiteral("t1"), {ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("问"))});
    open({1280, 800});
    openProject(chatProject("p1", "t1", "周报"));
    ASSERT_EQ(list().messages().size(), 1);
    llm::ListThreadTreeResponse tree;
    tree.set_success(true);
    *tree.add_threads() = thread("t1", "p1");
    // Both replies are queued before the action runs. Clearing asks for the thread tree first and
    // then clears the messages, so either reply missing would leave the list as it was.
    threads.listThreadTree.pushSuccess(tree);
    llm::ClearThreadMessagesResponse cleared;
    cleared.set_success(true);
    cleared.mutable_result()->set_thread_id("t1");
    cleared.mutable_result()->set_status(llm::THREAD_CLEAR_STATUS_COMPLETED);
    threads.clearThreadMessages.push(test::UnaryReply<llm::ClearThreadMessagesResponse>::success(cleared));

    auto* toolbarMenu = qobject_cast<LLMToolbarMenu*>(toolbar()->menu());
    ASSERT_NE(toolbarMenu, nullptr);
    QMenu* menu = toolbarMenu->entries();
    QStringList values;
    // Collects what each top-level action carries. One of them carries no data and gives the empty
    // string in the expected list; entries of submenus, "clear" among them, do not appear here.
    for (QAction* action : menu->actions())
        values << action->data().toString();
    EXPECT_EQ(values, (QStringList{QStringLiteral("export"), QStringLiteral("settings"), QString(), QStringLiteral("tasks"),
                          QStringLiteral("permissions"), QStringLiteral("memory"), QStringLiteral("collaboration"),
                          QStringLiteral("diagnostics")}));
    EXPECT_EQ(toolbarMenu->objectName(), QStringLiteral("llm_toolbar_menu"));
    // "clear" sits in the tasks group; chosen there, it reaches the controller.
    launchGuarded(toolbarMenu->handleAction(QStringLiteral("clear")));

    // The list holds one message until the clear has gone through, so an empty list shows that the
    // action reached the controller and that its result came back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list().messages().isEmpty(); }));
    EXPECT_EQ(threads.listThreadTree.requests().size(), 1u);
}

TEST_F(ChatPageTest, ATurnSentWhileThePageIsOpenCarriesTheProjectsChoices)
{
    open({1280, 800});
    ChatProject project = chatProject("p1", "t1", "周报");
    // The choice is made on the project and not passed to sendMessage(), so it can reach the
    // request only through the page's wiring to the current project.
    project.selectedSkillIds = {QStringLiteral("report-writer")};
    openProject(project);
    std::vector<RunSkillSecretInput> secrets;

    // The call runs as far as the backend before it returns, so the started request can be checked
    // at once. `secrets` is a named local that outlives the task.
    auto sending = list().sendMessage(QStringLiteral("写周报"), {}, secrets);
    ASSERT_EQ(backend->started.size(), 1);
    EXPECT_EQ(backend->started[0].selectedSkillIds, std::vector<std::string>{"report-writer"});
    StreamEvent done;
    done.phase = StreamPhase::completed;
    // The send ends only when the stream reports completion; without this event the wait below
    // would have nothing to end it.
    backend->events->add(done);
    EXPECT_EQ(testing::waitForTask(std::move(sending)), MessageSendOutcome::completed);
}

TEST_F(ChatPageTest, TheSaveButtonWaitsForACompletedAnswer)
{
    // A placeholder begins as a streaming answer, so the flag, the status and the content are all
    // set to turn it into a finished one.
    ChatMessage answer = ChatMessage::assistantPlaceholder(QStringLiteral("t2"));
    answer.isStreaming = false;
    answer.status = MessageStatus::completed;
    answer.content = QStringLiteral("答案");
    backend->history.insert(QStringLiteral("t1"), {ChatMessage::userTurn(QStringLiteral("t1"), QStringLiteral("问"))});
    backend->history.insert(QStringLiteral("t2"), {ChatMessage::userTurn(QStringLiteral("t2"), QStringLiteral("问")), answer});
    open({1280, 800});
    auto* save = keyed<QPushButton>("llm_save_result");
    EXPECT_FALSE(save->isEnabled()) << "no conversation";
    openProject(chatProject("p1", "t1", "周报"));
    EXPECT_FALSE(save->isEnabled()) << "no answer yet";
    current().setProject(chatProject("p1", "t2", "周报"));
    // The list already has a value from the first thread, so hasValue() alone could pass too
    // early. The first thread has one message and the second two, which makes the count tell them
    // apart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list().state().hasValue() && list().messages().size() == 2; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(save->isEnabled());
    EXPECT_FALSE(save->text().isEmpty());
    // At 800 the toolbar is compact, where the button keeps only its icon; the label moves to the
    // tooltip and must not be lost.
    resize({800, 700});
    EXPECT_TRUE(save->text().isEmpty()) << "compact: the label is the tooltip";
    EXPECT_EQ(save->toolTip(), tolvane::tr(QStringLiteral("llm.save_result"), QStringLiteral("保存结果")));
}

// The quick actions are built once and take the bar's compact or wide form in place, each time
// the width crosses the line: the same buttons (none deleted inside a resize), the workspace
// settings only in the compact form, the computer button before the project files in both.
TEST_F(ChatPageTest, TheQuickActionsTakeEachFormInPlaceWithTheComputerButtonBeforeTheProjectFiles)
{
    open({1280, 800});
    openProject(chatProject("p1", "t1", "周报"));
    // Filled in the first round and compared in the later ones. A QPointer turns null when its
    // widget is deleted, so a button rebuilt at the same address cannot pass for the old one.
    QPointer<ComputerButton> computer;
    QPointer<ChatProjectFilesButton> filesButton;
    QPointer<WorkspaceSettingsButton> settings;
    // Crosses the compact limit three times, so both directions are covered and the first
    // direction is repeated.
    for (const QSize window : {QSize(1280, 800), QSize(800, 700), QSize(1280, 800), QSize(800, 700)}) {
        SCOPED_TRACE(window.width());
        resize(window);
        const bool compact = window.width() < 900;
        ASSERT_EQ(toolbar()->isCompact(), compact);
        // The search includes hidden children, so exactly one of each also rules out a second set
        // kept hidden for the other form.
        const auto computers = toolbar()->findChildren<ComputerButton*>();
        const auto files = toolbar()->findChildren<ChatProjectFilesButton*>();
        const auto settingsButtons = toolbar()->findChildren<WorkspaceSettingsButton*>();
        ASSERT_EQ(computers.size(), 1);
        ASSERT_EQ(files.size(), 1);
        ASSERT_EQ(settingsButtons.size(), 1);
        if (!computer) {
            computer = computers[0];
            filesButton = files[0];
            settings = settingsButtons[0];
        }
        EXPECT_EQ(computers[0], computer.data()) << "the computer button was built anew";
        EXPECT_EQ(files[0], filesButton.data()) << "the project files button was built anew";
        EXPECT_EQ(settingsButtons[0], settings.data()) << "the workspace settings button was built anew";
        EXPECT_EQ(settings->isVisibleTo(toolbar()), compact);
        EXPECT_EQ(filesButton->isCompact(), compact);
        EXPECT_TRUE(computer->isVisibleTo(toolbar()));
        // With a common parent the two geometries use the same coordinates, which the comparison
        // of left and right edges relies on.
        EXPECT_EQ(computer->parentWidget(), filesButton->parentWidget());
        EXPECT_LT(computer->geometry().right(), filesButton->geometry().left());
    }
}

// Where the quick actions are wider than their group may grow (a narrow page), the group scrolls
// and its bar lies under the actions: none of them is cut at its lower edge.
TEST_F(ChatPageTest, AScrollingQuickActionGroupKeepsItsBarBelowTheActions)
{
    test::allowShownData({QStringLiteral("云端模型")});
    open({1184, 745});
    openProject(chatProject("p1", "t1", "周报", "prov-a"));
    // The menu exists only once the provider list has been read. Measuring earlier would miss the
    // selector, which adds to the width of the group.
    ASSERT_TRUE(QTest::qWaitFor([&] { return toolbar()->providerSummary()->choices() != nullptr; }));
    // Rounds without a scroll bar are skipped, so this flag keeps the test from passing when no
    // round checked anything.
    bool scrolled = false;
    for (const QSize window : {QSize(1184, 745), QSize(1024, 695), QSize(800, 700), QSize(600, 700)}) {
        resize(window);
        QCoreApplication::processEvents();
        auto* group = keyed<QScrollArea>("llm_toolbar_actions_viewport");
        ASSERT_NE(group, nullptr);
        QScrollBar* bar = group->horizontalScrollBar();
        if (!bar->isVisible())
            continue;
        scrolled = true;
        const int barTop = bar->mapTo(group, QPoint(0, 0)).y();
        // Only the direct children are the actions; widgets inside them would add nothing, since
        // their parents are already measured.
        for (QWidget* action : group->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!action->isVisible())
                continue;
            // The action's lower edge is mapped into the same coordinates as the bar's top, so
            // touching is allowed and overlapping is not.
            EXPECT_LE(action->mapTo(group, QPoint(0, action->height())).y(), barTop) << window.width();
        }
    }
    EXPECT_TRUE(scrolled) << "no width made the group scroll";
}

TEST_F(ChatPageTest, TheProviderSelectorSwitchesTheProjectsProvider)
{
    test::allowShownData({QStringLiteral("本地模型")});
    llm::UpdateProjectResponse updated;
    updated.set_success(true);
    *updated.mutable_project() = project("p1", "周报");
    projects.updateProject.pushSuccess(updated);
    llm::GetProjectResponse fetched;
    fetched.set_success(true);
    *fetched.mutable_project() = project("p1", "周报");
    // Only the fetched project is given the new provider here. The list can show it only if the
    // controller reads the project again after the update and puts that answer into the list.
    fetched.mutable_project()->set_provider_id("prov-a");
    projects.getProject.pushSuccess(fetched);

    open({1280, 800});
    openProject(chatProject("p1", "t1", "周报", "prov-b"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toolbar()->providerSummary()->choices() != nullptr; }));
    QMenu* choices = toolbar()->providerSummary()->choices();
    ASSERT_EQ(choices->actions().size(), 2);
    // The entries follow the provider list, so the project's prov-b is the second one and the
    // other provider is at index 0.
    EXPECT_TRUE(choices->actions().at(1)->isChecked());
    EXPECT_EQ(keyed<QPushButton>("llm_provider_selector")->accessibleName(), QStringLiteral("本地模型"));
    choices->actions().at(0)->trigger();

    // Choosing an entry starts a chain of two calls, an update and a fresh read, so the list is
    // polled until the second answer has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const ProjectList& list = listed();
        return list.size() == 1 && list[0].providerId == QStringLiteral("prov-a");
    }));
    ASSERT_EQ(projects.updateProject.requests().size(), 1u);
    EXPECT_EQ(projects.updateProject.requests()[0].provider_id(), "prov-a");
}

// A new task, another provider chosen or one no longer listed, and a list read again set the
// toolbar's model choice and its computer button in place: none of their widgets goes.
TEST_F(ChatPageTest, ANewTaskOrAnotherProviderSetsTheModelChoiceInPlace)
{
    test::allowShownData({QStringLiteral("本地模型"), QStringLiteral("云端模型"), QStringLiteral("新任务")});
    open({1280, 800});
    openProject(chatProject("p1", "t1", "周报", "prov-b"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toolbar()->providerSummary()->choices() != nullptr; }));
    // These three are taken before the steps and compared after each one. As QPointers they become
    // null if the widget is deleted, which a plain pointer would not show.
    const QPointer<QPushButton> selector = keyed<QPushButton>("llm_provider_selector");
    const QPointer<QMenu> menu = toolbar()->providerSummary()->choices();
    const QPointer<QToolButton> computer = toolbar()->findChild<ComputerButton*>()->controlButton()->icon();
    // A provider that is no longer listed gets an entry of its own, so the menu then has three
    // entries for two providers. `more` is an extra action after the project is set, and empty
    // where none is needed.
    const struct {
        const char* what;
        ChatProject project;
        std::function<void()> more;
        QString name;  // read out on the selector
        int entries;
    } steps[] = {
        {"a new task", chatProject("p1", "t2", "周报 · 第二个任务", "prov-b"), {}, QStringLiteral("本地模型"), 2},
        {"another provider", chatProject("p1", "t2", "周报 · 第二个任务", "prov-a"), {}, QStringLiteral("云端模型 (gpt-x)"), 2},
        {"one no longer listed", chatProject("p2", "t3", "新任务", "removed"), {}, tolvane::tr(QStringLiteral("llm.no_provider")), 3},
        {"the list read again", chatProject("p2", "t4", "新任务", "prov-b"), [&] { scope.invalidate(llmProviderListProvider); },
            QStringLiteral("本地模型"), 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Created anew in each step and after the widgets exist, so it counts only what that step
        // destroys.
        const test::WidgetChurn churn(toolbar());
        current().setProject(step.project);
        if (step.more)
            step.more();
        // Waits for both the entry count and the name, because the first two steps leave the count
        // at 2 and only the name can tell whether the new choice is shown.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            QMenu* choices = toolbar()->providerSummary()->choices();
            return choices && choices->actions().size() == step.entries && selector && selector->accessibleName() == step.name;
        }));
        QCoreApplication::processEvents();
        // Delivers pending deletions first; otherwise a widget that was only marked with
        // deleteLater() would not yet be counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(churn.total(), 0) << churn.destroyedKinds().toStdString();
        EXPECT_EQ(toolbar()->providerSummary()->choices(), menu.data());
        EXPECT_EQ(toolbar()->findChild<ComputerButton*>()->controlButton()->icon(), computer.data());
        EXPECT_TRUE(selector->isVisibleTo(toolbar()));
    }
}

TEST_F(ChatPageTest, ClosingThePageWhileTheProviderSwitchesIsSafe)
{
    test::allowShownData({QStringLiteral("本地模型")});
    // The gate holds the update's reply back until it is opened, which leaves the controller's
    // coroutine suspended in the middle of the switch. It is shared with the reply, so both can
    // use it.
    auto gate = std::make_shared<test::ReplyGate>();
    llm::UpdateProjectResponse updated;
    updated.set_success(true);
    *updated.mutable_project() = project("p1", "周报");
    projects.updateProject.push(test::UnaryReply<llm::UpdateProjectResponse>::success(updated, gate));
    open({1280, 800});
    openProject(chatProject("p1", "t1", "周报", "prov-b"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toolbar()->providerSummary()->choices() != nullptr; }));
    toolbar()->providerSummary()->choices()->actions().at(0)->trigger();
    // The page may be closed only after the call has reached the gate; before that there would be
    // no switch under way to interrupt.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->waiting() == 1; }));

    // Destroys the page and its controller while the update is still unanswered. The reply
    // released next therefore arrives for objects that no longer exist.
    placed.reset();
    gate->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->waiting() == 0; }));
    // A later call's answer comes after the released one: by then the switch has seen its answer,
    // for a controller that is gone, and asked nothing more of its services.
    llm::GetProjectResponse fetched;
    fetched.set_success(true);
    *fetched.mutable_project() = project("p1", "周报");
    projects.getProject.pushSuccess(fetched);
    testing::waitForTask(projectOperations.getProject("p1"));
    // A switch that went on after its page was closed would have read the project too, as in the
    // ordinary switch, and made this two.
    EXPECT_EQ(projects.getProject.requests().size(), 1u) << "only the later call";
}

TEST_F(ChatPageTest, AProviderNotConfiguredIsShownAndCannotBeChosen)
{
    open({1280, 800});
    openProject(chatProject("p1", "t1", "周报", "removed"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toolbar()->providerSummary()->choices() != nullptr; }));
    QMenu* choices = toolbar()->providerSummary()->choices();
    // The unknown provider comes first and the two real ones follow, which gives three entries.
    ASSERT_EQ(choices->actions().size(), 3);
    QAction* missing = choices->actions().at(0);
    EXPECT_FALSE(missing->isEnabled());
    EXPECT_EQ(missing->text(), tolvane::tr(QStringLiteral("llm.no_provider")));
    missing->setEnabled(true);   // even when forced, choosing the empty entry does nothing
    missing->trigger();
    current().clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return toolbar()->providerSummary()->choices() != nullptr; }));
    toolbar()->providerSummary()->choices()->actions().at(1)->trigger();
    QCoreApplication::processEvents();
    // Checked once at the end, so it covers both attempts: the forced empty entry with a project,
    // and a listed entry without one.
    EXPECT_TRUE(projects.updateProject.requests().empty()) << "without a project nothing is switched";
}

TEST_F(ChatPageTest, WithoutProvidersTheToolbarLeadsToTheSettingsAndAFailedListOnlyMarksIt)
{
    // The list is read when the page is built, so it must be empty before open() and needs no
    // invalidation.
    providers.clear();
    open({1280, 800});
    NoProviderButton* none = nullptr;
    // However narrow the page, the chip reads whole; the quick actions scroll instead. A change
    // between the wide and compact toolbar builds the chip anew.
    for (const QSize window : {QSize(800, 700), QSize(1024, 695), QSize(1280, 800)}) {
        resize(window);
        // Looks the chip up again on each poll, because a resize may have replaced it. Comparing
        // its width with the size hint is what shows that its text is not cut.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            none = toolbar()->findChild<NoProviderButton*>();
            return none && none->isVisible() && none->width() >= none->sizeHint().width();
        })) << window.width();
    }
    ASSERT_NE(none, nullptr);
    none->click();
    EXPECT_EQ(visited, QStringList{QStringLiteral("/settings")});

    providersFail = true;
    // The flag alone changes nothing; the invalidation makes the factory run again and fail this
    // time.
    scope.invalidate(llmProviderListProvider);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !none->isVisible(); }));
    // Hidden labels that belong to other states are skipped, so the count concerns only what the
    // user sees: a single icon whose explanation is in its tooltip.
    QList<QLabel*> labels;
    for (QLabel* label : toolbar()->providerSummary()->findChildren<QLabel*>()) {
        if (label->isVisibleTo(toolbar()->providerSummary()))
            labels << label;
    }
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("error_outline"));
    EXPECT_EQ(labels[0]->toolTip(), tolvane::tr(QStringLiteral("llm.load_providers_failed")));
    EXPECT_TRUE(shown("llm_save_result")) << "the rest of the toolbar stays";
}

TEST_F(ChatPageTest, Screenshots)
{
    test::allowShownData({QStringLiteral("云端模型"), QStringLiteral("季度报告整理")});
    providers.clear();
    open({1280, 800});
    // The wide empty page comes first, and each later picture builds on the state left by the one
    // before, so the order of these steps decides what the images show.
    snapshot(page()->window(), "chat_page_empty_wide.png");
    resize({760, 700});
    snapshot(page()->window(), "chat_page_empty_narrow.png");

    providers = {providerDetail("prov-a", "openai", "云端模型", "gpt-x")};
    // The new provider list must be in place before this, as the factory reads it when it runs
    // again.
    scope.invalidate(llmProviderListProvider);
    ChatProject withWorkspace = chatProject("p1", "t1", "季度报告整理", "prov-a");
    withWorkspace.workspace.gitEnabled = true;
    withWorkspace.workspace.gitState = WorkspaceGitState::dirty;
    withWorkspace.workspace.currentBranch = QStringLiteral("main");
    withWorkspace.workspace.changedFiles = 4;
    openProject(withWorkspace);
    scope.read(runWorkspaceActivityProvider).setState({.hasActivity = true});
    QCoreApplication::processEvents();
    snapshot(page()->window(), "chat_page_project_narrow.png");
    resize({1440, 860});
    snapshot(page()->window(), "chat_page_project_wide.png");
    // At 1440 the sidebar takes at most 320, so at least 1120 is left and the panel stands beside
    // the conversation; at 760 it did not.
    EXPECT_TRUE(shown("llm_run_workspace_panel"));
}

// Switches the table as the app does: views that compose texts redo them on the event, the rest
// are looked up again by key.
void switchLanguage(Language language)
{
    // The new table must be set before any widget is told, since handlers look their texts up at
    // once. sendEvent() is synchronous, so all of them have finished before the lookup by key
    // runs.
    setEffectiveTranslationTable(testing::waitForTask(I18nService::load(language)));
    QEvent change(QEvent::LanguageChange);
    for (QWidget* widget : QApplication::allWidgets())
        QCoreApplication::sendEvent(widget, &change);
    // The widgets are listed a second time, so any that a handler has just built are included.
    retranslateWidgets(QApplication::allWidgets());
    QCoreApplication::processEvents();
}

// In English the page shows no Chinese, empty and with a project open (toolbar, guide, composer,
// empty conversation, run workspace), and a switch back to Chinese while it is open redraws it.
TEST_F(ChatPageTest, InEnglishThePageShowsNoChineseAndFollowsASwitchBack)
{
    // Done before the page is built, so this first part checks texts composed in English from the
    // start; the switch at the end checks those changed later.
    switchLanguage(brivanta::common::LANGUAGE_EN_US);
    // The provider and, further down, the project have Latin names, so any Chinese found comes
    // from the page itself and not from the test's data.
    providers = {providerDetail("prov-a", "openai", "Atlas", "gpt-x")};
    open({1280, 800});
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope.read(llmProviderListProvider).state().hasValue(); }));
    QCoreApplication::processEvents();
    // Joining the texts and comparing with an empty string makes a failure print the offending
    // texts, which a bare emptiness check would not.
    EXPECT_EQ(test::chineseTextsShown(page()).join(QStringLiteral(" | ")).toStdString(), "") << "no project";

    ChatProject project = chatProject("p1", "t1", "Roadmap", "prov-a");
    project.workspace.gitEnabled = true;
    project.workspace.gitState = WorkspaceGitState::dirty;
    project.workspace.currentBranch = QStringLiteral("main");
    project.workspace.changedFiles = 4;
    openProject(project);
    scope.read(runWorkspaceActivityProvider).setState({.hasActivity = true});
    resize({1440, 860});
    EXPECT_EQ(test::chineseTextsShown(page()).join(QStringLiteral(" | ")).toStdString(), "") << "project open";
    QCoreApplication::processEvents();
    EXPECT_TRUE(test::saveTestScreenshot(placed->frame(), QStringLiteral("chat_page_en.png")));
    const QStringList english = test::textsShown(page());

    switchLanguage(brivanta::common::LANGUAGE_ZH_CN);
    const QStringList chinese = test::textsShown(page());
    EXPECT_FALSE(test::chineseTextsShown(page()).isEmpty());
    QStringList unchanged;
    for (const QString& text : english) {
        // Only two neighbouring words of three or more letters count as a leftover English text.
        // Single words such as "Roadmap", "main" or "Atlas (gpt-x)" are data or names and rightly
        // stay the same in both languages.
        if (chinese.contains(text) && text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3} [A-Za-z]{3}"))))
            unchanged.append(text);
    }
    EXPECT_EQ(unchanged.join(QStringLiteral(" | ")).toStdString(), "") << "English texts left after the switch";
}

// At the desktop widths, beside the app's sidebar open or collapsed and in both languages, every
// button of the toolbar stands whole: inside the bar, inside the quick actions' view when it is
// one of them, a labelled one at least as wide as its label asks, and over no other button.
TEST_F(ChatPageTest, EveryToolbarButtonStandsWholeAtTheDesktopWidthsInBothLanguages)
{
    test::allowShownData({QStringLiteral("云端模型"), QStringLiteral("季度报告整理")});
    const struct {
        Language language;
        const char* providerName;
    } languages[] = {{brivanta::common::LANGUAGE_ZH_CN, "云端模型"}, {brivanta::common::LANGUAGE_EN_US, "Atlas"}};
    for (const auto& l : languages) {
        // The language is set before the page opens, so the labels and their size hints are those
        // of that language from the start.
        switchLanguage(l.language);
        providers = {providerDetail("prov-a", "openai", l.providerName, "gpt-x")};
        for (const int navigation : {240, 80}) {
            for (const QSize window : {QSize(1440, 900), QSize(1280, 850), QSize(1100, 850)}) {
                // Names the round in any failure: twelve rounds run through the same checks, two
                // languages times two navigation widths times three windows.
                SCOPED_TRACE(::testing::Message() << (l.language == brivanta::common::LANGUAGE_EN_US ? "en " : "zh ")
                                                  << window.width() << " beside " << navigation);
                open(window, navigation);
                openProject(chatProject("p1", "t1", "季度报告整理", "prov-a"));
                ASSERT_TRUE(QTest::qWaitFor([&] { return toolbar()->providerSummary()->choices() != nullptr; }));
                // A run's workspace, beside the conversation or behind the toolbar's button.
                scope.read(runWorkspaceActivityProvider).setState({.hasActivity = true});
                QCoreApplication::processEvents();

                auto* group = keyed<QScrollArea>("llm_toolbar_actions_viewport");
                ASSERT_NE(group, nullptr);
                const QRect bar = toolbar()->rect();
                // The visible part of the scrolling group, in the toolbar's coordinates. A button
                // can lie within the bar and still be cut here, so the two rectangles are checked
                // separately.
                const QRect view(group->viewport()->mapTo(toolbar(), QPoint(0, 0)), group->viewport()->size());
                QList<std::pair<QString, QRect>> placedButtons;
                for (QAbstractButton* button : toolbar()->findChildren<QAbstractButton*>()) {
                    if (!button->isVisible())
                        continue;
                    // Buttons without an object name are reported by their text, so that a failure
                    // can still be traced to one.
                    const QString name = button->objectName().isEmpty() ? button->text() : button->objectName();
                    const QRect at(button->mapTo(toolbar(), QPoint(0, 0)), button->size());
                    EXPECT_TRUE(bar.contains(at)) << name.toStdString() << " leaves the bar";
                    if (group->isAncestorOf(button)) {
                        EXPECT_TRUE(view.contains(at)) << name.toStdString() << " is cut by the quick actions' edge";
                    }
                    // Icon buttons and the provider's box keep the width they are given.
                    if (button->minimumWidth() != button->maximumWidth()) {
                        EXPECT_GE(button->width(), button->sizeHint().width()) << name.toStdString() << ": its label is cut";
                    }
                    // Each button is compared with those already seen and then added, so every
                    // pair is checked once.
                    for (const auto& [other, otherAt] : placedButtons)
                        EXPECT_FALSE(at.intersects(otherAt)) << name.toStdString() << " lies over " << other.toStdString();
                    placedButtons.append({name, at});
                }
                // Also keeps the checks above from passing when the search found hardly any
                // buttons.
                EXPECT_GE(placedButtons.size(), 6) << "toggle, save, provider, read-aloud, computer, files, menu";
                EXPECT_FALSE(group->horizontalScrollBar()->isVisible()) << "every quick action in sight";
                // The tightest round: 1100 less 240 leaves a page of 860, below the 900 of the
                // wide form. The toolbar's place in the window is used to cut it out of the whole
                // frame.
                if (navigation == 240 && window.width() == 1100) {
                    const QRect shown(toolbar()->mapTo(toolbar()->window(), QPoint(0, 0)), toolbar()->size());
                    test::saveTestScreenshot(placed->frame().copy(shown),
                        l.language == brivanta::common::LANGUAGE_EN_US ? QStringLiteral("chat_toolbar_1100_en.png")
                                                                        : QStringLiteral("chat_toolbar_1100.png"));
                }
                // The page goes before the next round opens its own, so two pages never share the
                // scope here and the next language switch does not reach an old one.
                placed.reset();
            }
        }
    }
    switchLanguage(brivanta::common::LANGUAGE_ZH_CN);
}

// The run workspace sheet and the sidebar drawer hide the conversation under them in both themes,
// the dark theme's translucent surface included: the panel looks the same over any conversation.
TEST(ChatPageOverlayLook, TheSheetAndTheDrawerHideWhatLiesUnderThem)
{
    // A conversation drawn in one flat colour.
    class Backdrop : public QWidget {
    public:
        explicit Backdrop(QColor colour) : colour_(colour) {}
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }

    private:
        QColor colour_;
    };
    // Draws an open overlay over a page of one colour and returns the colours at two points of the
    // panel as text. Two calls that differ only in the colour beneath can then be compared
    // directly.
    const auto panelOver = [](const ThemeData& theme, ChatPageOverlay::Edge edge, QColor under) {
        auto* page = new Backdrop(under);
        page->setFixedSize(640, 480);
        test::ThemedPlacement placed(page, theme);
        auto* overlay = new ChatPageOverlay(edge, page);
        auto* content = new QWidget;
        overlay->setContent(content);
        // The two edges take different kinds of size: the sheet is given 0.88 and the drawer 280.
        overlay->open(edge == ChatPageOverlay::Edge::bottom ? 0.88 : 280);
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        // Inside the panel, clear of the sheet's rounded top corners.
        const QRect panel = content->parentWidget()->geometry().adjusted(0, 20, 0, 0);
        // The form with alpha is used so that a difference in opacity would show in the text as
        // well as one in colour.
        return placed.colourAt(overlay, panel.center()).name(QColor::HexArgb).toStdString() + " "
            + placed.colourAt(overlay, panel.topLeft() + QPoint(24, 0)).name(QColor::HexArgb).toStdString();
    };
    for (const bool dark : {false, true}) {
        const ThemeData theme = dark ? AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor)
                                     : AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
        for (const auto edge : {ChatPageOverlay::Edge::bottom, ChatPageOverlay::Edge::left}) {
            SCOPED_TRACE(::testing::Message() << (dark ? "dark " : "light ") << (edge == ChatPageOverlay::Edge::bottom ? "sheet" : "drawer"));
            // Anything of the backdrop that shone through would mix red into one result and blue
            // into the other, so equal texts mean that nothing did.
            EXPECT_EQ(panelOver(theme, edge, Qt::red), panelOver(theme, edge, Qt::blue));
        }
    }
}

// Esc closes the drawer as it closes the sheet, wherever the focus is in the window: beside the
// sheet collapsed to its strip (the drawer over the page goes first, then the strip), and under the
// whole sheet opened over it (the sheet on top goes first, then the drawer).
TEST(ChatPageOverlayEscape, EscClosesTheLayerOnTopAndLeavesTheStrip)
{
    // The last field lists what is still open after each Esc, with an empty text for nothing. In
    // the first row the sheet is opened last, yet the drawer closes first, because the sheet lies
    // collapsed in the conversation; the third row opens them in the same order with a whole
    // sheet, and there the sheet goes first.
    const struct {
        const char* name;
        bool sheetAsStrip;
        bool sheetOnTop;
        std::vector<const char*> openAfterEachEsc;
    } cases[] = {
        {"the drawer beside the strip", true, true, {"sheet", ""}},
        {"the drawer over the whole sheet", false, false, {"sheet", ""}},
        {"the whole sheet over the drawer", false, true, {"drawer", ""}},
    };
    for (const auto& layers : cases) {
        SCOPED_TRACE(layers.name);
        QWidget page;
        page.resize(1000, 700);
        auto* conversation = new QWidget(&page);
        conversation->resize(1000, 700);
        auto* column = new QVBoxLayout(conversation);
        auto* composer = new QLineEdit;
        column->addWidget(composer);
        column->addStretch(1);
        // The place at the foot of the conversation where the sheet can collapse. It is made in
        // each case but handed to the sheet only in the strip case.
        auto* slot = new QWidget;
        column->addWidget(slot);
        auto* drawer = new ChatPageOverlay(ChatPageOverlay::Edge::left, &page);
        drawer->setContent(new QPushButton(QStringLiteral("New task")));
        auto* sheet = new ChatPageOverlay(ChatPageOverlay::Edge::bottom, &page);
        if (layers.sheetAsStrip)
            sheet->setStripSlot(slot);
        auto* header = new QPushButton(QStringLiteral("Run workspace"));
        // Limits the content's height so that it can be shown as a strip; the whole sheet keeps
        // content without such a limit.
        if (layers.sheetAsStrip)
            header->setMaximumHeight(48);
        sheet->setContent(header);
        page.show();
        page.activateWindow();
        // Without an active window there is no focus widget, and the key presses would not test
        // where the focus went.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        const auto openSheet = [&] { sheet->open(0.88); };
        const auto openDrawer = [&] { drawer->open(280); };
        if (layers.sheetOnTop) {
            openDrawer();
            openSheet();
        } else {
            openSheet();
            openDrawer();
        }
        // Checks the starting form, so that a sheet which failed to collapse is not mistaken for a
        // wrong closing order.
        ASSERT_EQ(sheet->isStrip(), layers.sheetAsStrip);
        for (const char* left : layers.openAfterEachEsc) {
            // Asked again before each key press, because closing a layer moves the focus. With no
            // focus anywhere, the key goes to the page itself.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : &page, Qt::Key_Escape);
            // Turns the two states into one word for the comparison. "both" is not expected in any
            // row, so it appears only when an Esc closed nothing.
            const std::string open = sheet->isOpen() && drawer->isOpen() ? "both"
                : sheet->isOpen()                                        ? "sheet"
                : drawer->isOpen()                                       ? "drawer"
                                                                         : "";
            EXPECT_EQ(open, left);
        }
    }
}

// The page keeps the strip's slot in its conversation and deletes both before the layer, while the
// layer still watches the conversation; a slot gone meanwhile leaves the sheet its ordinary form.
// Built with the sanitizers, a layer that reads the deleted slot fails here.
TEST(ChatPageOverlayStrip, ASlotDeletedBeforeTheLayerIsNeverReadAgain)
{
    // A small page like the real one: a conversation with the slot at its foot and a strip overlay
    // beside it. The overlay is created after the conversation, and Qt deletes children in the
    // order they were added, so the slot goes first when the page is deleted.
    struct Page {
        Page()
        {
            page->resize(640, 480);
            auto* column = new QVBoxLayout(conversation);
            column->addStretch(1);
            slot = new QWidget(conversation);
            column->addWidget(slot);
            overlay = new ChatPageOverlay(ChatPageOverlay::Edge::bottom, page.get());
            overlay->setStripSlot(slot);
            auto* header = new QWidget;
            header->setMaximumHeight(48);
            overlay->setContent(header);
            page->show();
        }
        // Must stay the first member: members are initialised in order, and the conversation takes
        // this page as its parent.
        std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
        QWidget* conversation = new QWidget(page.get());
        QWidget* slot = nullptr;
        ChatPageOverlay* overlay = nullptr;
    };
    {
        SCOPED_TRACE("the slot deleted, the page kept");
        Page shown;
        // The overlay was given this slot and is not told about the deletion. Opening it and then
        // resizing the conversation are the two moments at which it could use the slot again.
        delete shown.slot;
        shown.overlay->open(0.88);
        shown.conversation->resize(600, 400);
        EXPECT_FALSE(shown.overlay->isStrip());
        // Without its slot the sheet covers the whole page, as an ordinary one does, instead of
        // taking the place of a strip.
        EXPECT_EQ(shown.overlay->geometry(), shown.page->rect());
    }
    {
        SCOPED_TRACE("the page deleted with the strip open");
        Page shown;
        shown.overlay->open(0.88);
        EXPECT_TRUE(shown.overlay->isStrip());
        // Taken before the page is destroyed, since shown.overlay is a plain pointer and could not
        // tell afterwards whether the overlay went with its page.
        QPointer<ChatPageOverlay> overlay(shown.overlay);
        shown.page.reset();
        EXPECT_TRUE(overlay.isNull());
    }
}

} // namespace
} // namespace tolvane
