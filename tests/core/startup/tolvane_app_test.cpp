/*
 * Starts the whole app window behind its start-up gate on fake time and checks the shell, menus,
 * leave questions, language switches, shortcuts and theme sheets. AppStartupGate loads an English
 * table, and after the splash it calls a builder that makes a TolvaneApp in the scope it is
 * handed. Tests therefore move the clock by 420 ms and let events run before they touch the app.
 * Some tests put their own layer around the routed content through rootContentLayerProvider. The
 * last two leave the window out and check the placeholder rows and the plug-in channel initializer
 * alone.
 */
#include "core/async/delay.h"
#include "core/persistence/app_preferences.h"
#include "core/persistence/memory_preference_store.h"
#include "core/async/one_shot.h"
#include "core/router/leave_guard.h"
#include "core/router/route_pages.h"
#include "core/router/route_sources.h"
#include "core/startup/gate/app_startup_gate.h"
#include "core/startup/root/root_content_layer.h"
#include "core/startup/root/tolvane_app.h"
#include "core/startup/root/plugin_channel_initializer.h"
#include "core/startup/root/when_shimmer.h"
#include "core/i18n/i18n_providers.h"
#include "core/i18n/tr.h"
#include "core/widgets/dialogs/responsive_dialog.h"
#include "core/theme/theme_host.h"
#include "core/theme/theme_sheet_regions.h"
#include "core/theme/theme_style_sheet.h"
#include "core/widgets/theme/theme_context.h"
#include "core/window/window_state_service.h"
#include "testing/fake_window/counting_window_manager.h"

#include "coro/wait_for_task.h"
#include "fake_clock/fake_clock.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "shown_widget.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <gtest/gtest.h>

using namespace tolvane;
using L = brivanta::common::Language;
using tolvane::testing::shown;

namespace {

// The table is taken by value because the coroutine outlives the call: a reference could dangle by
// the time the delay ends.
QCoro::Task<AppBootstrapSnapshot> loadEnglish(QHash<QString, QString> texts)
{
    co_await delay(100);
    co_return AppBootstrapSnapshot{L::LANGUAGE_EN_US,
                                   std::make_shared<const I18nService>(texts, L::LANGUAGE_EN_US)};
}

class TolvaneAppTest : public ::testing::Test {
protected:
    // The preferences are global, so every test starts with an empty in-memory store and leaves a
    // fresh one behind.
    void SetUp() override { setAppPreferences(std::make_shared<MemoryPreferenceStore>()); }
    void settle()
    {
        // Work done in one pass can post events for the next, such as a page built after a route
        // change, so several passes are run.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }
    void startWith(QHash<QString, QString> texts)
    {
        // Returns with the splash still up. The builder runs only after a successful load, so app
        // stays null until the clock has moved on and events have run.
        gate = std::make_unique<AppStartupGate>(
            root, [texts] { return loadEnglish(texts); },
            [this](ProviderContainer& scope) {
                app = new TolvaneApp(scope, [this] { ++quits; });
                return app;
            });
        gate->resize(1280, 850);
        gate->show();
    }
    void TearDown() override
    {
        // The gate and its window go first, while the root container, the clock and the test's
        // preference store still exist. The app pointer must not be used after this.
        gate.reset();
        setAppPreferences(std::make_shared<MemoryPreferenceStore>());
    }

    ScopedFakeClock clock;
    ProviderContainer root;
    std::unique_ptr<AppStartupGate> gate;
    // Set by the builder in startWith. Tests that make their own gate leave it null.
    TolvaneApp* app = nullptr;
    int quits = 0;
};

}  // namespace

TEST_F(TolvaneAppTest, SplashThenRootViewWithTheShell)
{
    startWith({{"menu.quit", "Quit {app}"}});
    EXPECT_NE(shown(*gate, "startup_splash"), nullptr);
    clock.advance(419);
    settle();
    EXPECT_NE(shown(*gate, "startup_splash"), nullptr);
    EXPECT_EQ(shown(*gate, "tolvane_app"), nullptr);
    // The load itself ended at 100 ms, so this last millisecond completes the minimum splash of
    // 420.
    clock.advance(1);
    settle();
    EXPECT_EQ(shown(*gate, "startup_splash"), nullptr);
    ASSERT_NE(shown(*gate, "tolvane_app"), nullptr);
    EXPECT_NE(shown(*gate, "app_shell_placeholder"), nullptr);
    EXPECT_NE(shown(*gate, "route_placeholder_HomePage"), nullptr);

    // No "app.title" in the table: the title falls back to "Tolvane".
    EXPECT_EQ(gate->windowTitle(), "Tolvane");
    // The table's text wins over the Chinese fallback, and {app} is filled in afterwards.
    EXPECT_EQ(tr("menu.quit", QStringLiteral("退出 {app}"), {{"app", "Tolvane"}}), "Quit Tolvane");
    auto* quit = app->menuBar()->findChild<QAction*>("menu_quit");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->text(), "Quit Tolvane");
    quit->trigger();
    EXPECT_EQ(quits, 1);

    app->menuBar()->findChild<QAction*>("menu_preferences")->trigger();
    settle();
    EXPECT_EQ(app->router().location(), "/settings");
}

// The Quit item and the window's close ask a page that holds its leave first: a no keeps the app
// and the window, a yes quits or closes.
TEST_F(TolvaneAppTest, QuitAndTheWindowsCloseAskAPageThatHoldsItsLeave)
{
    // Counts the questions the page has been asked. The answer beside it is replaced on every
    // question, so it belongs to the latest one.
    int asked = 0;
    std::shared_ptr<OneShot<bool>> answer;
    RoutePages::instance().registerScreen(QStringLiteral("ImageToolsPage"), [&](const RouteMatch&, AppRouter&) -> QWidget* {
        auto* page = new QWidget;
        new LeaveGuard(page, [] { return true; }, [&]() -> QCoro::Task<bool> {
            ++asked;
            answer = std::make_shared<OneShot<bool>>();
            // The coroutine keeps its own pointer, so the object it waits on lives on even when a
            // later question replaces the shared one.
            const std::shared_ptr<OneShot<bool>> waiting = answer;
            co_return co_await waiting->wait();
        });
        return page;
    });
    startWith({});
    clock.advance(420);
    settle();
    ASSERT_NE(app, nullptr);
    tolvane::testing::waitForTask(app->router().navigate(QStringLiteral("/image-tools"), false));
    settle();
    // The window state service is a singleton and is handed this local window, so it has to be
    // detached before the test ends.
    tolvane::testing::CountingWindowManager window;
    tolvane::testing::waitForTask(WindowStateService::instance().init(window, {}));

    // Pairs each way of leaving with the counter that shows it took effect: the quit callback's
    // count, or the number of times the window was hidden.
    const struct {
        const char* name;
        std::function<void()> leave;
        std::function<int()> left;
    } ways[] = {
        {"quit", [&] { app->menuBar()->findChild<QAction*>("menu_quit")->trigger(); }, [&] { return quits; }},
        {"close", [&] { window.listener->onWindowClose(); }, [&] { return window.hides; }},
    };
    for (const auto& way : ways) {
        // The refusal comes first and must leave the page able to ask again. The quit callback
        // only counts, so the app is still there for the close round after a yes.
        for (const bool mayLeave : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (mayLeave ? ", let go" : ", stay"));
            const int before = way.left();
            const int questions = asked;
            way.leave();
            settle();
            // This has to stop the test: without a new question, answer would be null or already
            // completed when it is used below.
            ASSERT_EQ(asked, questions + 1);
            EXPECT_EQ(way.left(), before) << "nothing before the answer";
            answer->complete(mayLeave);
            settle();
            EXPECT_EQ(way.left(), before + (mayLeave ? 1 : 0));
        }
    }
    WindowStateService::instance().detach();
    // The registry outlives the test, and the registered builder refers to locals of this body, so
    // it must be taken out again.
    RoutePages::instance().unregisterScreen(QStringLiteral("ImageToolsPage"));
}

// The window's own menu bar is themed like the pages, and About opens the app's dialog inside the
// window rather than a platform message box.
TEST_F(TolvaneAppTest, TheMenuBarIsThemedAndAboutIsAnInWindowDialog)
{
    startWith({});
    clock.advance(420);
    settle();
    ASSERT_NE(shown(*gate, "tolvane_app"), nullptr);
    QMenuBar* bar = app->menuBar();
    const QImage pixels = bar->grab().toImage();
    // The sample lies four pixels from the right edge at half height, away from the menu titles,
    // so it shows the bar's background.
    EXPECT_EQ(pixels.pixelColor(pixels.width() - 4, pixels.height() / 2).rgb(),
              themeOf(bar).colorScheme.surface.rgb());

    bar->findChild<QAction*>("menu_about")->trigger();
    settle();
    const auto dialogs = gate->findChildren<ResponsiveDialog*>();
    // A failure ends the test here, since front() on an empty list is undefined.
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs.front()->isVisible());
}

TEST_F(TolvaneAppTest, TheFirstPageOfTheRootLayerIsTranslated)
{
    // The layer builds its first page while the root view is constructed (the storage set-up gate
    // shows a screen at once): the loaded table must already answer.
    QString seen;
    // The layer notes what tr answers at the moment it is called. A table installed only after the
    // root view was built would leave the wrong text in seen.
    ProviderContainer layered({rootContentLayerProvider.overrideWithValue(
        RootContentLayer([&seen](QWidget* routed, ProviderContainer&) {
            seen = tolvane::tr(QStringLiteral("gate.first_screen"));
            return routed;
        }))});
    AppStartupGate layeredGate(
        layered, [] { return loadEnglish({{"gate.first_screen", "Waiting for storage"}}); },
        [this](ProviderContainer& scope) { return new TolvaneApp(scope, [this] { ++quits; }); });
    layeredGate.show();
    clock.advance(420);
    settle();
    EXPECT_EQ(seen, QStringLiteral("Waiting for storage"));
}

// Holds a text as state and builds a label of it again on every LanguageChange.
class RebuildsOnLanguageChange final : public QWidget {
public:
    RebuildsOnLanguageChange(QString state, QWidget* parent) : QWidget(parent), state_(std::move(state)) { build(); }

    QString shown() const { return body_->text(); }

protected:
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LanguageChange) {
            // The old label is removed at once, so body_ never points to a dead label while
            // build() replaces it.
            delete body_;
            build();
        }
    }

private:
    void build()
    {
        body_ = new QLabel(state_, this);
        // A child added to a parent that is already visible stays hidden until it is shown, which
        // is the case on every rebuild.
        body_->show();
    }

    // Never updated here. After a switch the new label is again given the old wording, so the new
    // language has to come from outside this class.
    QString state_;
    QLabel* body_ = nullptr;
};

// Switching the language while a page and a dialog are open redraws both in the new language, and
// switching back restores the first one.
TEST_F(TolvaneAppTest, ALanguageSwitchRedrawsTheOpenPageAndDialogBothWays)
{
    // The test's own keys, which the packaged English table does not hold.
    test::allowShownData({QStringLiteral("设置"), QStringLiteral("项")});
    // Stands in as the asset root. It holds a zh_CN folder only, so the English words after
    // switching back cannot come from it.
    QTemporaryDir assets;
    ASSERT_TRUE(QDir(assets.path()).mkpath(QStringLiteral("assets/i18n/zh_CN")));
    QFile chinese(assets.filePath(QStringLiteral("assets/i18n/zh_CN/page.json")));
    ASSERT_TRUE(chinese.open(QIODevice::WriteOnly));
    chinese.write(R"({"page.title": "设置中心", "page.count": "共 {n} 项"})");
    chinese.close();

    ProviderContainer* appScope = nullptr;
    QLabel* title = nullptr;
    QLabel* count = nullptr;
    ProviderContainer layered({i18nAssetRootProvider.overrideWithValue(assets.path()),
                               rootContentLayerProvider.overrideWithValue(
                                   RootContentLayer([&](QWidget* routed, ProviderContainer& scope) {
                                       appScope = &scope;
                                       auto* page = new QWidget;
                                       auto* column = new QVBoxLayout(page);
                                       // The label is worded once and nothing in the test sets its
                                       // text again, so any later change is the app's doing.
                                       title = new QLabel(tolvane::tr(QStringLiteral("page.title"),
                                                                      QStringLiteral("设置")));
                                       column->addWidget(title);
                                       column->addWidget(routed);
                                       return page;
                                   }))});
    AppStartupGate layeredGate(
        layered, [] { return loadEnglish({{"page.title", "Settings"}, {"page.count", "{n} items"}}); },
        [this](ProviderContainer& scope) { return new TolvaneApp(scope, [this] { ++quits; }); });
    layeredGate.show();
    clock.advance(420);
    settle();
    ASSERT_NE(appScope, nullptr);
    ASSERT_EQ(title->text(), "Settings");
    // Declared after the gate and therefore destroyed before it, together with its two labels.
    QWidget dialog;  // a window of its own, as dialogs and menus are
    // The argument has to survive the switch along with the key: with n as 4, "{n} items" must
    // turn into "共 4 项" and back into "4 items".
    count = new QLabel(tolvane::tr(QStringLiteral("page.count"), QStringLiteral("{n} 项"), {{"n", 4}}), &dialog);
    // A view that builds its body again from the state it holds when the language changes: the
    // state's text was worded before the switch.
    auto* rebuilt = new RebuildsOnLanguageChange(tolvane::tr(QStringLiteral("page.title"), QStringLiteral("设置")), &dialog);
    dialog.show();

    // Setting the language is a task that has to finish before the events are run and the texts
    // compared.
    tolvane::testing::waitForTask(appScope->read(languageProvider).set(L::LANGUAGE_ZH_CN));
    settle();
    EXPECT_EQ(title->text(), QStringLiteral("设置中心"));
    EXPECT_EQ(count->text(), QStringLiteral("共 4 项"));
    EXPECT_EQ(rebuilt->shown(), QStringLiteral("设置中心"));

    tolvane::testing::waitForTask(appScope->read(languageProvider).set(L::LANGUAGE_EN_US));
    settle();
    EXPECT_EQ(title->text(), "Settings");
    EXPECT_EQ(count->text(), "4 items");
    EXPECT_EQ(rebuilt->shown(), "Settings");
}

TEST_F(TolvaneAppTest, TheShellIsBuiltOnceTheRootLayerFirstShowsIt)
{
    // A layer that keeps the routed content behind another page, as the storage set-up gate does
    // offline.
    QStackedWidget* layers = nullptr;
    QWidget* routedContent = nullptr;
    ProviderContainer layered({rootContentLayerProvider.overrideWithValue(
        RootContentLayer([&](QWidget* routed, ProviderContainer&) {
            layers = new QStackedWidget;
            layers->addWidget(routed);
            layers->addWidget(new QLabel(QStringLiteral("waiting")));
            // The routed content is hidden from the start, because the stack shows just its
            // current page.
            layers->setCurrentIndex(1);
            routedContent = routed;
            return layers;
        }))});
    AppStartupGate layeredGate(
        layered, [] { return loadEnglish({}); },
        [this](ProviderContainer& scope) { return new TolvaneApp(scope, [this] { ++quits; }); });
    layeredGate.show();
    clock.advance(420);
    settle();
    ASSERT_NE(layers, nullptr);
    // findChild also finds hidden widgets, so null means the router view has not been built at
    // all, not merely that it is out of sight.
    EXPECT_EQ(layeredGate.findChild<QWidget*>("app_router_view"), nullptr);

    layers->setCurrentWidget(routedContent);
    settle();
    EXPECT_NE(shown(layeredGate, "app_shell_placeholder"), nullptr);
    EXPECT_NE(shown(layeredGate, "route_placeholder_HomePage"), nullptr);
}

TEST_F(TolvaneAppTest, ShortcutsNavigateThroughTheGuard)
{
    startWith({});
    clock.advance(420);
    settle();
    ASSERT_NE(app, nullptr);
    gate->activateWindow();
    // activateWindow only asks the window system, which may not comply, so the active window is
    // also set inside Qt.
    QApplication::setActiveWindow(gate.get());
    QTest::keyClick(app, Qt::Key_3, Qt::ControlModifier);
    settle();
    EXPECT_EQ(app->router().location(), "/image-tools");
    QTest::keyClick(app, Qt::Key_7, Qt::ControlModifier);
    settle();
    // Nobody is signed in here, so the guard sends this shortcut to the sign-in page instead. The
    // plus sign is an encoded space in the feature's name.
    EXPECT_TRUE(app->router().location().startsWith("/auth/required?featureName=AI+"));
}

namespace {

// The page in front: the one route placeholder shown.
QWidget* frontPage(QWidget& under)
{
    // Returns null when no placeholder is visible, for instance when the page in front is a
    // registered screen.
    for (QWidget* w : under.findChildren<QWidget*>()) {
        if (w->isVisible() && w->objectName().startsWith(QStringLiteral("route_placeholder_"))) {
            return w;
        }
    }
    return nullptr;
}

// The sheet set nearest above `widget`, itself included.
QString carriedSheet(const QWidget* widget)
{
    // Stops at the first sheet that is not empty, whichever it is, and gives an empty string when
    // there is none up to the window.
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (!widget->styleSheet().isEmpty()) {
            return widget->styleSheet();
        }
    }
    return {};
}

// The shown widgets that the theme's sheet in force does not reach: neither one of the containers
// that lead to the page in front, nor under a part that carries the sheet.
QStringList unreachedBySheet(TolvaneApp& app)
{
    const QString sheet = styleSheetFor(ThemeHost::of(&app));
    QWidget* page = frontPage(app);
    QStringList unreached;
    for (QWidget* w : app.findChildren<QWidget*>()) {
        // Containers around the front page are left out because they are not meant to carry the
        // theme's sheet. With no page in front, every visible widget is checked.
        if (!w->isVisible() || (page != nullptr && w->isAncestorOf(page))) {
            continue;
        }
        QWidget* carrier = w;
        // Passes over widgets that carry a different sheet and goes on upwards. The walk ends at
        // the app, whose own sheet does not count as reaching a part.
        while (carrier != nullptr && carrier != &app && carrier->styleSheet() != sheet) {
            carrier = carrier->parentWidget();
        }
        if (carrier == nullptr || carrier == &app) {
            unreached << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
        }
    }
    return unreached;
}

}  // namespace

// The theme's sheet is carried by the parts of the window around its page stacks: a switch
// restyles the parts in sight and the pages behind the one in front once they are shown.
TEST_F(TolvaneAppTest, EveryShownPartTakesTheThemesSheetAndAPageBehindTakesItWhenShown)
{
    startWith({});
    clock.advance(420);
    settle();
    ASSERT_NE(app, nullptr);
    app->router().go(QStringLiteral("/image-tools"));
    settle();
    QWidget* tools = frontPage(*app);
    ASSERT_NE(tools, nullptr);
    // Remembered so that the test can later return to this branch's existing page without
    // navigating to its route again.
    const int toolsBranch = app->router().currentBranch();
    app->router().go(QStringLiteral("/settings"));
    settle();
    ASSERT_NE(frontPage(*app), tools);
    const QString windowSheet = app->styleSheet();
    EXPECT_EQ(unreachedBySheet(*app), QStringList());

    ThemeHost* host = ThemeHost::hostOf(app);
    ASSERT_NE(host, nullptr);
    // The widgets on the way down to the page stacks carry no rules: a rule meant for one of them
    // would be lost.
    ASSERT_NE(host->sheetRegions(), nullptr);
    EXPECT_EQ(host->sheetRegions()->styledTrunkWidgets(), QStringList());
    const QString before = styleSheetFor(host->theme());
    const ThemeData dark = AppTheme::darkThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor);
    // If both themes gave the same sheet, the checks below would pass without any restyling.
    ASSERT_NE(styleSheetFor(dark), before);
    host->setTheme(dark);
    settle();
    EXPECT_EQ(app->styleSheet(), windowSheet) << "the window's own sheet does not change with the theme";
    EXPECT_EQ(unreachedBySheet(*app), QStringList());
    EXPECT_EQ(carriedSheet(tools), before) << "the page behind waits to be shown";

    app->router().goBranch(toolsBranch);
    settle();
    // The same widget has to come back: a newly built page would take the dark sheet anyway and
    // prove nothing about restyling.
    ASSERT_EQ(frontPage(*app), tools);
    EXPECT_EQ(unreachedBySheet(*app), QStringList());
}

TEST(WhenShimmer, DataErrorOrPlaceholderRows)
{
    const auto data = [](const int& value) -> QWidget* { return new QLabel(QString::number(value)); };
    const auto error = [](const std::exception_ptr&, const QString&) -> QWidget* {
        return new QLabel(QStringLiteral("error"));
    };
    // Counts every row built over all the calls below and is not reset between them.
    int rows = 0;
    const auto row = [&rows]() -> QWidget* {
        ++rows;
        return new QWidget;
    };
    // A value that is being loaded again still holds its earlier data, so the 7 is shown and no
    // placeholder rows are built.
    std::unique_ptr<QWidget> shownData(
        whenShimmer<int>(AsyncValue<int>::data(7).toLoading(), data, error, row, 5));
    EXPECT_EQ(qobject_cast<QLabel*>(shownData.get())->text(), "7");
    std::unique_ptr<QWidget> shownError(whenShimmer<int>(
        AsyncValue<int>::error(std::make_exception_ptr(std::runtime_error("x"))), data, error, row, 5));
    EXPECT_EQ(qobject_cast<QLabel*>(shownError.get())->text(), "error");

    std::unique_ptr<QWidget> list(whenShimmer<int>(AsyncValue<int>::loading(), data, error, row, 5));
    EXPECT_EQ(rows, 5);
    EXPECT_NE(list->findChild<QScrollArea*>("shimmer_skeleton_list"), nullptr);
    // The last argument, here false, drops the scroll area and leaves the bare rows.
    std::unique_ptr<QWidget> column(
        whenShimmer<int>(AsyncValue<int>::loading(), data, error, row, 5, false));
    EXPECT_EQ(column->findChild<QScrollArea*>(), nullptr);
    EXPECT_NE(column->findChild<QWidget*>("shimmer_skeleton_rows"), nullptr);
    std::unique_ptr<QWidget> single(whenShimmer<int>(AsyncValue<int>::loading(), data, error, row, 1));
    // Five rows for the list, five for the column and one for the single row make 11.
    EXPECT_EQ(rows, 11);
}

namespace {

class RecordingChannels final : public PluginChannelControl {
public:
    QCoro::Task<void> initialize() override
    {
        // Noted before the possible throw, so a failed attempt is counted as well.
        calls.append("initialize");
        if (failNext) {
            // Cleared before the throw, so exactly one call fails and the next succeeds.
            failNext = false;
            throw std::runtime_error("plug-in status unavailable");
        }
        co_return;
    }
    QCoro::Task<void> suspend() override
    {
        calls.append("suspend");
        co_return;
    }

    QStringList calls;
    bool failNext = false;
};

}  // namespace

TEST(PluginChannelInitializer, FollowsSignInOnceStorageIsReadyAndRetriesAFailure)
{
    // The test keeps its own typed pointer to the object the provider hands out, so that it can
    // read the calls and arm the failure.
    auto channels = std::make_shared<RecordingChannels>();
    ProviderContainer scope({pluginChannelControlProvider.overrideWithValue(
        std::shared_ptr<PluginChannelControl>(channels))});
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    };
    PluginChannelInitializer initializer(scope);
    auto& auth = scope.read(authStatusProvider);
    auto& storage = scope.read(storageSetupReadyProvider);

    storage.set(false);
    auth.set(AuthStatus{true});
    settle();
    EXPECT_TRUE(channels->calls.isEmpty());  // not before storage is set up

    channels->failNext = true;
    storage.set(true);
    settle();
    EXPECT_EQ(channels->calls, QStringList{"initialize"});
    EXPECT_FALSE(initializer.initialized());  // the failure lets the next change try again

    // No timer repeats the failed call. This change of the sign-in status sets off the second
    // attempt, which succeeds.
    auth.set(AuthStatus{.isLoggedIn = true, .activeProfileId = QStringLiteral("p1"), .profileRuntimeState = ProfileRuntimeState::ready, .profileGeneration = 1});
    settle();
    EXPECT_EQ(channels->calls, (QStringList{"initialize", "initialize"}));

    auth.set(AuthStatus{});
    settle();
    // Signing out again changes nothing, so one suspend is expected, not two.
    auth.set(AuthStatus{});
    settle();
    EXPECT_EQ(channels->calls, (QStringList{"initialize", "initialize", "suspend"}));
}
