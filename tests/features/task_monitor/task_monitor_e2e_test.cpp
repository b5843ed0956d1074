// The shell behind the real router, offscreen, with the task facade served by the fake node
// agent's demo tasks: the status bar's ticker shows the LAN transfer, "/task-monitor" lists it,
// and its cancel button sends CancelTask. Leaves a screenshot beside the test binaries.

#include "features/task_monitor/state/unified_task_providers.h"
#include "features/task_monitor/presentation/screens/task_monitor_page.h"
#include "features/task_monitor/presentation/screens/task_monitor_wiring.h"
#include "features/task_monitor/presentation/screens/unified_task_tile.h"

#include "core/i18n/i18n_service.h"
#include "core/router/app_router_provider.h"
#include "core/router/route_pages.h"
#include "core/router/route_sources.h"
#include "core/router/router_view.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "features/home/presentation/pages/home_screen_registration.h"
#include "features/onboarding/state/core_readiness_providers.h"
#include "features/shell/presentation/pages/shell_page.h"
#include "features/shell/presentation/pages/shell_page_factory.h"
#include "features/shell/state/resource_usage_notifier.h"
#include "features/shell/presentation/widgets/transfer_ticker.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_task_monitor/fake_unified_task_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QPropertyAnimation>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Fixed facts in place of a reading of the host, so the result does not depend on the machine
// running the test. 24LL << 30 is 24 GiB; the LL suffix keeps the shift from overflowing a 32-bit
// int.
QCoro::Task<ReadinessSummaryFacts> machine()
{
    co_return ReadinessSummaryFacts{QStringLiteral("Debian GNU/Linux 12"), QStringLiteral("x86-64"), 16, 24LL << 30,
                                    120LL << 30, 0, QString()};
}

// The container keeps the bare service pointer through its override, so the service must outlive
// the container made from this list.
std::vector<Override> overrides(const UnifiedTaskGrpcService* service)
{
    std::vector<Override> list{
        routeVisitRecorderProvider.overrideWithValue([](TelemetryRouteId) -> QCoro::Task<void> { co_return; }),
        readinessSummaryFetchProvider.overrideWithValue(&machine),
        resourceUsageStartProvider.overrideWithValue(
            [](std::function<void(const SystemStatsSample&)> onSample, auto) {
                // One sample is delivered at once, inside the start call, and no timer follows.
                // The null handle is enough because there is nothing to stop.
                onSample({12.4, 48.9, 12LL << 30, 300LL << 20, 42, std::nullopt});
                return std::shared_ptr<void>();
            }),
        unifiedTaskServiceProvider.overrideWithValue(service),
    };
    for (Override& groups : taskMonitorStatusBarOverrides())
        list.push_back(std::move(groups));
    return list;
}

// Member order carries the lifetimes: the service is built on the channel provider and the scope
// on the service's address, and destruction runs the other way, so the window and router go before
// the scope, and the scope before the service.
class TaskMonitorEndToEnd : public ::testing::Test {
protected:
    // The order matters: the server has to run before a channel to it can be made, and the screens
    // are registered and storage setup marked ready before the router is read and the view built
    // on it.
    void SetUp() override
    {
        setEffectiveTranslationTable(tolvane::testing::waitForTask(I18nService::load(brivanta::common::LANGUAGE_ZH_CN)));
        tasks.serveDemo(&demo);
        server.addService(&tasks);
        server.start();
        channels.channel = test::channelTo(server);
        registerHomeScreen(scope);
        registerTaskMonitorScreen(scope);
        scope.read(storageSetupReadyProvider).set(true);
        router = scope.read(appRouterProvider);
        window.resize(1440, 900);
        host = std::make_unique<ThemeHost>(&window, AppTheme::lightThemeFor(AppThemeFamily::minimal, defaultThemeSeedColor));
        view = new RouterView(*router, {}, [this](NavigationShell& shell) { return buildShellPage(shell, *router, scope); },
                              &window);
        view->resize(window.size());
        window.show();
        settle();
    }
    // The view goes first, while the router and scope its shell builder captured still exist;
    // deleting it also takes it off the window's child list, so the window does not delete it
    // again. Calls are drained while the server is still alive, and the process-wide registrations
    // and translation table are undone so the next test starts without them.
    void TearDown() override
    {
        delete view;
        QCoreApplication::processEvents();
        test::drainCalls(server, channels.channel);
        RoutePages::instance().unregisterScreen(QStringLiteral("HomePage"));
        unregisterTaskMonitorScreen();
        setEffectiveTranslationTable(nullptr);
    }
    // Handling one event can queue another, hence several passes. Property animations are then
    // moved to their end instead of being waited for: one of 200 ms is set to time 200. The last
    // pass delivers what finishing them queued.
    void settle()
    {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        for (auto* animation : view->findChildren<QPropertyAnimation*>())
            animation->setCurrentTime(animation->duration());
        QCoreApplication::processEvents();
    }

    test::DemoTaskTable demo;
    test::FakeUnifiedTaskService tasks;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    UnifiedTaskGrpcService service{channels};
    ProviderContainer scope{overrides(&service)};
    std::shared_ptr<AppRouter> router;
    QWidget window;
    std::unique_ptr<ThemeHost> host;
    RouterView* view = nullptr;
};

TEST_F(TaskMonitorEndToEnd, TheTickerShowsTheTransferAndTheMonitorCancelsIt)
{
    auto* ticker = view->findChild<TransferTicker*>(QStringLiteral("status_bar_transfer_ticker"));
    ASSERT_NE(ticker, nullptr);
    // Searches the visible lines by label, so the check does not depend on the transfer's position
    // among them.
    const auto showsTransfer = [ticker] {
        for (const TransferStatusLine& line : ticker->visibleLines()) {
            if (line.label == QStringLiteral("↓ Alice 的笔记本"))
                return true;
        }
        return false;
    };
    // The task arrives over the stream at a time the test does not control, so the condition is
    // polled rather than checked once.
    ASSERT_TRUE(test::pumpUntil(showsTransfer));
    EXPECT_TRUE(ticker->isVisible());
    EXPECT_EQ(tasks.subscribeRequests().at(0).include_snapshots(), true);

    router->go(QStringLiteral("/task-monitor"));
    settle();
    auto* page = view->findChild<TaskMonitorPage*>(QStringLiteral("task_monitor_page"));
    ASSERT_NE(page, nullptr);
    UnifiedTaskTile* tile = nullptr;
    // The lookup is repeated on each try because the tile appears only once the map has the task;
    // the pointer last found is the one clicked below.
    ASSERT_TRUE(test::pumpUntil([&] {
        tile = page->findChild<UnifiedTaskTile*>(QStringLiteral("unified_task_tile_lan-download-1"));
        return tile != nullptr && tile->isVisible();
    }));
    settle();
    // The picture lands one level above the directory in the variable: /build/bin gives
    // /build/task_monitor_shell.png.
    const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR", QDir::tempPath());
    EXPECT_TRUE(window.grab().save(QDir(dir).absoluteFilePath(QStringLiteral("../task_monitor_shell.png"))));

    tile->cancelButton()->click();
    ASSERT_TRUE(test::pumpUntil([&] { return tasks.cancelTask.requests().size() == 1u; }));
    EXPECT_EQ(tasks.cancelTask.requests().at(0).task_id(), "lan-download-1");
    EXPECT_TRUE(tasks.cancelTask.requests().at(0).cascade());
    // The cancel shows through the events that follow it: the transfer moves to the finished tab.
    ASSERT_TRUE(test::pumpUntil([&] {
        // Looked up afresh on each poll, since the map's state changes as events come in; null
        // means the task is not there.
        const TaskSnapshotInfo* task = scope.read(unifiedTaskMapProvider).state().find(QStringLiteral("lan-download-1"));
        return task != nullptr && task->status == MonitorTaskStatus::cancelled;
    }));

    router->go(QStringLiteral("/task-monitor?view=terminal"));
    settle();
    // The page is searched for again because the new location may have built another one, which
    // would leave the earlier pointer stale.
    ASSERT_TRUE(test::pumpUntil([&] {
        page = view->findChild<TaskMonitorPage*>(QStringLiteral("task_monitor_page"));
        return page != nullptr && page->isVisible();
    }));
    EXPECT_EQ(page->selectedTabIndex(), 1);
}

} // namespace
} // namespace tolvane
