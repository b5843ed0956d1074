#include "core/router/app_router_provider.h"
#include "core/router/page_error_view.h"
#include "core/router/route_pages.h"
#include "core/router/router_view.h"
#include "core/state/provider_container.h"

#include "testing/coro/wait_for_task.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace tolvane;

namespace {

class AppRouterTest : public ::testing::Test {
protected:
    AppRouter& router() { return *container.read(appRouterProvider); }
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }
    void go(const char* location)
    {
        tolvane::testing::waitForTask(router().navigate(QString::fromUtf8(location), false));
    }

    QList<TelemetryRouteId> reported;
    ProviderContainer container{{routeVisitRecorderProvider.overrideWithValue(
        [this](TelemetryRouteId id) -> QCoro::Task<void> {
            reported.append(id);
            co_return;
        })}};
};

}  // namespace

TEST_F(AppRouterTest, GuestIsRedirectedOnlyOnceStorageIsSetUp)
{
    settle();
    EXPECT_EQ(router().location(), "/");

    container.read(storageSetupReadyProvider).set(false);
    go("/translation");
    EXPECT_EQ(router().location(), "/translation");

    // Storage becoming ready re-runs the guard for the current location.
    container.read(storageSetupReadyProvider).set(true);
    settle();
    EXPECT_TRUE(router().location().startsWith("/auth/required?featureName="));
    EXPECT_EQ(router().currentBranch(), 15);

    container.read(authStatusProvider).set(AuthStatus{true});
    go("/llm?prompt=hi");
    EXPECT_EQ(router().location(), "/llm?prompt=hi");
    EXPECT_EQ(router().branchStack(6).last().match->settings.value("prompt"), "hi");
}

TEST_F(AppRouterTest, BranchesKeepTheirStacksAndPagesAreTracked)
{
    settle();
    go("/settings");
    tolvane::testing::waitForTask(router().navigate(QStringLiteral("/settings/credits"), true));
    go("/image-tools");
    router().goBranch(15);
    EXPECT_EQ(router().location(), "/settings/credits");
    ASSERT_TRUE(router().canPop());
    router().pop();
    EXPECT_EQ(router().location(), "/settings");
    EXPECT_FALSE(router().canPop());
    settle();
    using namespace brivanta::common;
    EXPECT_EQ(reported, (QList<TelemetryRouteId>{
                            TELEMETRY_ROUTE_ID_HOME, TELEMETRY_ROUTE_ID_SETTINGS,
                            TELEMETRY_ROUTE_ID_CREDIT_LEDGER, TELEMETRY_ROUTE_ID_IMAGE_TOOLS,
                            TELEMETRY_ROUTE_ID_CREDIT_LEDGER, TELEMETRY_ROUTE_ID_SETTINGS}));
}

TEST_F(AppRouterTest, ViewShowsNotFoundAndFailingPages)
{
    settle();
    RouterView view(router());
    go("/nowhere");
    auto* location = view.findChild<QLabel*>("route_not_found_location");
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->text(), "/nowhere");
    view.findChild<QPushButton*>("route_not_found_home")->click();
    settle();
    EXPECT_EQ(router().location(), "/");
    EXPECT_FALSE(router().topLevel().has_value());
    EXPECT_NE(view.findChild<QWidget*>("app_shell_placeholder"), nullptr);

    RoutePages::instance().registerScreen(QStringLiteral("ConvertPage"),
                                          [](const RouteMatch&, AppRouter&) -> QWidget* {
                                              throw std::runtime_error("broken page");
                                          });
    go("/convert");
    RoutePages::instance().unregisterScreen(QStringLiteral("ConvertPage"));
    const RouterEntry& entry = router().branchStack(5).last();
    EXPECT_NE(qobject_cast<PageErrorView*>(view.pageOf(entry.id)), nullptr);
}
