/*
 * Drives the start-up gate on fake time, first as the bare StartupGateController and then as the
 * AppStartupGate widget, and checks the provider scope that a finished load fills. Loaders built
 * from succeedAfter and failAfter end at chosen times, so each phase change can be checked one
 * millisecond before it is due and again when it is due. The fixture's clock runs on through a
 * whole test, and the errors logged by the bare controllers gather in one list.
 */
#include "core/async/delay.h"
#include "core/router/route_sources.h"
#include "core/startup/gate/app_startup_gate.h"
#include "core/startup/gate/bootstrap_loader.h"
#include "core/startup/gate/startup_overrides.h"
#include "core/startup/neighbours/promotion_providers.h"
#include "core/i18n/i18n_providers.h"
#include "core/async/timeout_error.h"

#include "fake_clock/fake_clock.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "shown_widget.h"
#include "testing/shown_language/shown_in_english_check.h"

#include <gtest/gtest.h>

using namespace tolvane;
using L = brivanta::common::Language;
using tolvane::testing::shown;

namespace {

AppBootstrapSnapshot snapshotFor(L language)
{
    // The translation table is empty, so just the language tells one snapshot from another.
    return {language, std::make_shared<const I18nService>(QHash<QString, QString>{}, language)};
}

QCoro::Task<AppBootstrapSnapshot> succeedAfter(qint64 ms)
{
    co_await delay(ms);
    co_return snapshotFor(L::LANGUAGE_EN_US);
}

QCoro::Task<AppBootstrapSnapshot> failAfter(qint64 ms)
{
    co_await delay(ms);
    throw std::runtime_error("translations unreadable");
}

// Holds the clock and the logged errors for one test. Gates are locals of the test bodies, so they
// are gone before these members are destroyed.
class StartupGateTest : public ::testing::Test {
protected:
    // Moves fake time forward and lets the resumed coroutines and posted events run.
    void advanceTo(qint64 ms)
    {
        // The argument is a point on the fake clock, not a duration: from 420, advanceTo(840)
        // moves it by 420. Targets must therefore not lie behind the present time.
        clock.advance(ms - clock.nowMs());
        // Handling one event can post another, so a single pass could stop before the chain is
        // through.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    StartupGateController::ErrorLog recordErrors()
    {
        return [this](const QString& message, const LogDetails&) { errors.append(message); };
    }

    ScopedFakeClock clock;
    QStringList errors;
};

}  // namespace

TEST_F(StartupGateTest, ShowsTheOutcomeNotBeforeTheMinimumSplash)
{
    struct Case {
        StartupGateController::Loader loader;
        StartupGateController::Phase outcome;
        int errorLines;
    };
    const Case cases[] = {
        {[] { return succeedAfter(100); }, StartupGateController::Phase::ready, 0},
        {[] { return failAfter(50); }, StartupGateController::Phase::failed, 1},
    };
    // The clock is not set back between cases, hence the times relative to start. The first case
    // ends at 420, so the second is checked at 839 and 840.
    for (const Case& c : cases) {
        errors.clear();
        const qint64 start = clock.nowMs();
        // The loaders end at 100 and 50 ms, well before the minimum of 420 ms, so it is the
        // minimum that decides when the outcome shows.
        StartupGateController gate(c.loader, 420, 150'000, recordErrors());
        gate.start();
        advanceTo(start + 419);
        EXPECT_EQ(gate.phase(), StartupGateController::Phase::loading);
        advanceTo(start + 420);
        EXPECT_EQ(gate.phase(), c.outcome);
        EXPECT_EQ(errors.size(), c.errorLines);
    }
    // The list is cleared at the top of each round, so what remains is the line of the failing
    // case alone.
    EXPECT_EQ(errors, QStringList{"应用启动准备失败"});
}

TEST_F(StartupGateTest, TimesOutAfter150SecondsAndRetriesWithANewLoader)
{
    int loads = 0;
    StartupGateController gate(
        [&loads]() -> QCoro::Task<AppBootstrapSnapshot> {
            ++loads;
            // The first load would take 600'000 ms and so runs into the limit of 150'000. The
            // second needs 100 ms, but the minimum splash counts afresh from the retry and holds
            // it until 150'420.
            return loads == 1 ? succeedAfter(10 * 60'000) : succeedAfter(100);
        },
        420, 150'000, recordErrors());
    gate.start();
    advanceTo(149'999);
    EXPECT_EQ(gate.phase(), StartupGateController::Phase::loading);
    advanceTo(150'000);
    EXPECT_EQ(gate.phase(), StartupGateController::Phase::failed);
    EXPECT_EQ(errors, QStringList{"应用启动准备失败"});

    gate.retry();
    EXPECT_EQ(gate.phase(), StartupGateController::Phase::loading);
    EXPECT_EQ(loads, 2);
    advanceTo(150'420);
    EXPECT_EQ(gate.phase(), StartupGateController::Phase::ready);
    // The abandoned first attempt ending later changes nothing.
    advanceTo(10 * 60'000);
    EXPECT_EQ(gate.phase(), StartupGateController::Phase::ready);
}

TEST_F(StartupGateTest, GateShowsSplashFailurePageWithFocusedRetryThenRootView)
{
    // The start-up failure page shows before any table can load: it says everything in both languages.
    test::allowShownData({QStringLiteral("启动准备失败"), QStringLiteral("启动资源加载失败，请重试"), QStringLiteral("重试"),
                          QStringLiteral("必须为绝对路径")});
    ProviderContainer root;
    int loads = 0;
    AppStartupGate gate(
        root,
        [&loads] { return ++loads == 1 ? failAfter(50) : succeedAfter(100); },
        [](ProviderContainer& scope) {
            auto* view = new QLabel(QStringLiteral("root"));
            view->setObjectName(QStringLiteral("root_view"));
            // The root view's scope holds what start-up loaded.
            view->setProperty("language", static_cast<int>(scope.read(languageProvider).state()));
            return view;
        });
    gate.resize(1280, 850);
    gate.show();
    EXPECT_NE(shown(gate, "startup_splash"), nullptr);
    EXPECT_NE(shown(gate, "startup_brand_mark"), nullptr);
    advanceTo(419);
    EXPECT_EQ(shown(gate, "startup_failure"), nullptr);

    advanceTo(420);
    EXPECT_EQ(shown(gate, "startup_splash"), nullptr);
    auto* retry = qobject_cast<QPushButton*>(shown(gate, "startup_retry"));
    ASSERT_NE(retry, nullptr);
    // A widget gets the application's focus only in an active window, so the window is activated
    // before the focus is checked.
    gate.activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), retry);
    EXPECT_EQ(retry->text(), "重试 / Retry");

    QTest::keyClick(retry, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(loads, 2);
    EXPECT_NE(shown(gate, "startup_splash"), nullptr);

    // The retry was pressed at 420 and its splash again lasts 420 ms, which gives 840.
    advanceTo(840);
    auto* rootView = qobject_cast<QLabel*>(shown(gate, "root_view"));
    ASSERT_NE(rootView, nullptr);
    EXPECT_EQ(rootView->property("language").toInt(), static_cast<int>(L::LANGUAGE_EN_US));
    ASSERT_NE(gate.scope(), nullptr);
    EXPECT_EQ(gate.scope()->read(bootstrapI18nProvider)->language(), L::LANGUAGE_EN_US);
}

TEST_F(StartupGateTest, PromotionScopeFollowsTheSignedInProfile)
{
    ProviderContainer root;
    ProviderContainer scope(root, startupOverrides(snapshotFor(L::LANGUAGE_ZH_CN)));
    // With nobody signed in, the scope is the guest's with generation 0.
    EXPECT_EQ(scope.read(promotionScopeProvider), (PromotionScope{0, "guest"}));
    EXPECT_NE(scope.read(promotionGatewayProvider), nullptr);
    // The gateway comes from the start-up overrides of the child scope, so reading it from the
    // root throws.
    EXPECT_THROW(root.read(promotionGatewayProvider), StateError);

    root.read(authStatusProvider).set(AuthStatus{.isLoggedIn = true, .activeProfileId = QStringLiteral("p1"), .profileRuntimeState = ProfileRuntimeState::ready, .profileGeneration = 3});
    QCoreApplication::processEvents();
    EXPECT_EQ(scope.read(promotionScopeProvider), (PromotionScope{3, "profile:p1"}));
    // The profile and generation 3 stay, but the runtime state is left at its default instead of
    // ready. That alone takes the scope back to guest and generation 0.
    root.read(authStatusProvider).set(AuthStatus{.isLoggedIn = true, .activeProfileId = QStringLiteral("p1"), .profileGeneration = 3});
    QCoreApplication::processEvents();
    EXPECT_EQ(scope.read(promotionScopeProvider), (PromotionScope{0, "guest"}));
}
