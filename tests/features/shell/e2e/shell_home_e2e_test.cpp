#include "core/router/app_router_provider.h"
#include "core/router/route_pages.h"
#include "core/router/router_view.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "core/widgets/cards/tappable_card.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/home/presentation/pages/home_screen_registration.h"
#include "features/home/presentation/widgets/home_feature_grid.h"
#include "features/onboarding/presentation/providers/core_readiness_providers.h"
#include "features/onboarding/presentation/widgets/core_readiness_card.h"
#include "features/shell/presentation/pages/earn_credits_page.h"
#include "features/shell/presentation/pages/earn_credits_screen_registration.h"
#include "features/shell/presentation/pages/shell_page.h"
#include "features/shell/presentation/providers/resource_usage_notifier.h"
#include "features/shell/presentation/pages/shell_page_factory.h"
#include "features/shell/presentation/widgets/navigation_sidebar.h"
#include "features/shell/presentation/widgets/navigation_sidebar_item.h"

#include "testing/coro/wait_for_task.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPropertyAnimation>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

class ShellHomeEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerHomeScreen(scope);
        registerEarnCreditsScreen(scope);
        scope.read(storageSetupReadyProvider).set(true);
        router = scope.read(appRouterProvider);
        window.resize(1440, 900);
        host = std::make_unique<ThemeHost>(&window, AppTheme::lightThemeFor(AppThemeFamily::minimal,
                                                                           defaultThemeSeedColor));
        view = new RouterView(*router, {}, [this](NavigationShell& shell) {
            return buildShellPage(shell, *router, scope);
        }, &window);
        view->resize(window.size());
        window.show();
        settle();
    }
    void TearDown() override
    {
        RoutePages::instance().unregisterScreen(QStringLiteral("HomePage"));
        RoutePages::instance().unregisterScreen(QStringLiteral("EarnCreditsPage"));
    }
    // Runs queued work and finishes the routed pages' fade-ins at once.
    void settle()
    {
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
        }
        for (auto* animation : view->findChildren<QPropertyAnimation*>()) {
            animation->setCurrentTime(animation->duration());
        }
        QCoreApplication::processEvents();
    }

    static QCoro::Task<ReadinessSummaryFacts> machine()
    {
        co_return ReadinessSummaryFacts{QStringLiteral("Debian GNU/Linux 12"), QStringLiteral("x86-64"), 16,
                                        24LL << 30, 120LL << 30, 0, QString()};
    }

    ProviderContainer scope{{routeVisitRecorderProvider.overrideWithValue(
                                 [](TelemetryRouteId) -> QCoro::Task<void> { co_return; }),
                             readinessSummaryFetchProvider.overrideWithValue(&machine),
                             resourceUsageStartProvider.overrideWithValue(
                                 [](std::function<void(const SystemStatsSample&)> onSample, auto) {
                                     onSample({12.4, 48.9, 12LL << 30, 300LL << 20, 42, std::nullopt});
                                     return std::shared_ptr<void>();
                                 })}};
    std::shared_ptr<AppRouter> router;
    QWidget window;
    std::unique_ptr<ThemeHost> host;
    RouterView* view = nullptr;
};

TEST_F(ShellHomeEndToEnd, ShowsTheShellWithSeventeenRowsAndTheHomePage)
{
    auto* shell = view->findChild<ShellPage*>(QStringLiteral("shell_page"));
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->isVisible());
    EXPECT_EQ(shell->sidebar()->items().size(), 17);
    EXPECT_EQ(shell->sidebar()->selectedIndex(), 0);
    auto* home = view->findChild<HomePage*>(QStringLiteral("home_page"));
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(home->grid()->cards().size(), 8);
    auto* readiness = home->findChild<CoreReadinessCard*>(QStringLiteral("home_core_readiness"));
    ASSERT_NE(readiness, nullptr);
    EXPECT_EQ(readiness->snapshot().item(CoreReadinessKind::cpu).count, 16);
    EXPECT_TRUE(readiness->providerRow()->isVisibleTo(readiness));  // signed out: sign in to configure

    const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR", QDir::tempPath());
    const QString file = QDir(dir).absoluteFilePath(QStringLiteral("../shell_home.png"));
    EXPECT_TRUE(window.grab().save(file));

    // A feature card leads to its area, and the sidebar follows.
    auto* card = home->findChild<TappableCard*>(QStringLiteral("home_feature_image_tools"));
    ASSERT_NE(card, nullptr);
    card->tap();
    settle();
    EXPECT_EQ(router->location(), QStringLiteral("/image-tools"));
    EXPECT_EQ(shell->sidebar()->selectedIndex(), 2);
    shell->sidebar()->items().at(15)->click();
    settle();
    EXPECT_EQ(router->location(), QStringLiteral("/earn-credits"));
    EXPECT_EQ(shell->sidebar()->selectedIndex(), 15);
    EXPECT_NE(view->findChild<EarnCreditsPage*>(QStringLiteral("nav_earn_credits_page")), nullptr);
    shell->sidebar()->items().first()->click();
    settle();
    EXPECT_EQ(router->location(), QStringLiteral("/"));
}

}  // namespace
