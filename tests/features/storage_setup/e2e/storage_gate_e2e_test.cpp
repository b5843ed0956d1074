// The storage set-up gate around the real router and shell, offscreen, with the storage facade
// served by the fake node agent: storage ready and onboarding completed reach the shell and the
// home page; the other phases show their screens in front of it.

#include "core/client_update/presentation/node_update_runtime_page.h"
#include "core/grpc/tls_channel.h"
#include "core/persistence/memory_preference_store.h"
#include "core/router/app_router_provider.h"
#include "core/router/route_pages.h"
#include "core/router/router_view.h"
#include "core/startup/progress/startup_progress_panel.h"
#include "core/startup/recovery/runtime_repair_page.h"
#include "core/state/provider_container.h"
#include "core/theme/app_theme.h"
#include "core/theme/theme_host.h"
#include "features/home/presentation/pages/home_page.h"
#include "features/home/presentation/pages/home_screen_registration.h"
#include "features/onboarding/data/onboarding_preferences.h"
#include "features/onboarding/presentation/gate/storage_setup_gate.h"
#include "features/onboarding/presentation/gate/storage_setup_overlay.h"
#include "features/onboarding/presentation/gate/storage_setup_screens.h"
#include "features/onboarding/presentation/pages/startup_onboarding_page.h"
#include "features/onboarding/state/core_readiness_providers.h"
#include "features/onboarding/state/onboarding_controller.h"
#include "features/shell/presentation/pages/earn_credits_screen_registration.h"
#include "features/shell/presentation/pages/shell_page.h"
#include "features/shell/presentation/pages/shell_page_factory.h"
#include "features/shell/state/resource_usage_notifier.h"
#include "features/shell/presentation/widgets/navigation_sidebar.h"
#include "features/storage_setup/data/services/storage_setup_grpc_service.h"
#include "features/storage_setup/state/storage_connection_status.h"
#include "features/storage_setup/state/storage_setup_status_providers.h"

#include "testing/fake_clock/fake_clock.h"
#include "testing/fake_node_agent/fake_node_agent_server.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_services/fake_agent_channel.h"
#include "testing/fake_storage/fake_storage_setup_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace storage_pb = brivanta::facade::storage;
using test::pumpUntil;
using test::UnaryReply;
using StatusReply = UnaryReply<storage_pb::GetStorageSetupStatusResponse>;
using Kind = StorageGateScreen::Kind;

// Fixed machine facts, so the pages do not depend on the computer running the test. The LL suffix
// matters: 24 shifted by 30 is about 25.8 billion and does not fit in a 32-bit int.
QCoro::Task<ReadinessSummaryFacts> machine()
{
    co_return ReadinessSummaryFacts{QStringLiteral("Debian GNU/Linux 12"), QStringLiteral("x86-64"), 16,
                                    24LL << 30, 120LL << 30, 0, QString()};
}

// Holds the whole application side of a test: fake server, provider scope, router, window and
// gate. A test scripts its first status or connection state, then calls open, and the order of the
// members below is part of how setup and teardown work.
class StorageGateEndToEnd : public ::testing::Test {
protected:
    // The service is added before the server starts, and the channel is made from the started
    // server. The gRPC storage service already refers to the channel provider, whose channel is
    // filled in here before any test body runs.
    void SetUp() override
    {
        server.addService(&storage);
        server.start();
        channels.channel = test::channelTo(server);
        registerHomeScreen(scope);
        registerEarnCreditsScreen(scope);
    }
    void TearDown() override
    {
        // The gate goes first, while the scope and router it uses still exist, and before the
        // remaining calls are drained. Deleting it also removes it from the window, so the window
        // does not delete it again.
        delete gate;
        test::drainCalls(server, channels.channel);
        // The screen registry is shared by the whole process, and these screens were registered
        // with a scope that ends with this test.
        RoutePages::instance().unregisterScreen(QStringLiteral("HomePage"));
        RoutePages::instance().unregisterScreen(QStringLiteral("EarnCreditsPage"));
    }

    // Builds the window around the gate. The replies and preferences that should decide the first
    // screen must be in place before this is called.
    void open()
    {
        // The router is read first because the view and the shell builder both refer to it.
        router = scope.read(appRouterProvider);
        window.resize(1440, 900);
        host = std::make_unique<ThemeHost>(&window, AppTheme::lightThemeFor(AppThemeFamily::minimal,
                                                                           defaultThemeSeedColor));
        auto* view = new RouterView(*router, {}, [this](NavigationShell& shell) {
            return buildShellPage(shell, *router, scope);
        });
        gate = new StorageSetupGate(view, scope, &window);
        // The window has no layout, so the gate is given the window's size by hand.
        gate->resize(window.size());
        window.show();
    }
    void replyStatus(const storage_pb::GetStorageSetupStatusResponse& reply)
    {
        // The fallback answers reads for which no single reply was pushed, so it keeps serving
        // repeated reads until a test replaces it.
        storage.GetStorageSetupStatusReplies.setFallback(StatusReply::success(reply));
    }
    // Waits for both the status read to finish and the gate to show the wanted kind. The kind
    // alone could be left over from before a read that is still running. The result is false if
    // that state is not reached in time.
    bool settledOn(Kind kind)
    {
        return pumpUntil([this, kind] {
            const AsyncValue<StorageSetupStatus>& status = scope.read(storageSetupStatusProvider).state();
            return !status.isLoading() && gate->screen().kind == kind;
        });
    }
    void finishAnimations()
    {
        // Several passes let queued work create and start its animations before they are searched
        // for.
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
        }
        for (auto* animation : gate->findChildren<QPropertyAnimation*>()) {
            // Jumping to the end avoids waiting in real time; the pass after the loop handles what
            // the finished animations queued.
            animation->setCurrentTime(animation->duration());
        }
        QCoreApplication::processEvents();
    }
    // Leaves a screenshot beside the test binaries when run by CTest.
    void snapshot(const QString& name)
    {
        // Without the variable nothing is written. With it set to /b/bin, the picture goes to
        // /b/bin/../name, so into /b, and a failed save fails the test.
        const QString dir = qEnvironmentVariable("TOLVANE_TEST_BIN_DIR");
        if (!dir.isEmpty()) {
            EXPECT_TRUE(window.grab().save(QDir(dir).absoluteFilePath(QStringLiteral("../") + name)));
        }
    }
    // Counts the status requests the fake has received so far. Tests compare it before and after a
    // clock step instead of relying on absolute numbers.
    size_t statusReads() { return storage.GetStorageSetupStatusRequests.all().size(); }

    // Declared first, so the fake clock is in place before the other members are built and is
    // removed after them.
    ScopedFakeClock clock;
    test::FakeStorageSetupService storage;
    test::FakeNodeAgentServer server;
    test::SettableChannelProvider channels;
    MemoryPreferenceStore preferences;
    // Runs from the initialiser of scope, so it may use only members declared above that line,
    // such as channels and preferences. It starts from the gate's own overrides and then replaces
    // what would reach outside the test.
    std::vector<Override> overrides()
    {
        std::vector<Override> list = storageSetupGateOverrides();
        list.push_back(routeVisitRecorderProvider.overrideWithValue(
            [](TelemetryRouteId) -> QCoro::Task<void> { co_return; }));
        list.push_back(readinessSummaryFetchProvider.overrideWithValue(&machine));
        list.push_back(resourceUsageStartProvider.overrideWithValue(
            [](std::function<void(const SystemStatsSample&)> onSample, auto) {
                // Delivers a single sample at once and returns an empty handle, so no sampling
                // goes on in the background.
                onSample({12.4, 48.9, 12LL << 30, 300LL << 20, 42, std::nullopt});
                return std::shared_ptr<void>();
            }));
        list.push_back(storageSetupOperationsProvider.overrideWithValue(
            std::make_shared<StorageSetupGrpcService>(channels)));
        // Tests start out connected; the offline test changes this notifier before it opens the
        // window.
        list.push_back(storageConnectionStatusProvider.overrideWith([](Ref&) {
            return std::make_unique<StorageConnectionStatusNotifier>(NodeAgentConnectionStatus::connected);
        }));
        // Hands out a reference to the fixture's store, so values a test sets before opening are
        // seen by the application, and what the application writes can be read back.
        list.push_back(onboardingPreferencesProvider.overrideWithValue(
            std::make_shared<SharedPreferencesOnboardingPreferences>([this]() -> PreferenceStore& {
                return preferences;
            })));
        return list;
    }
    // Placed after everything the overrides refer to and before the widgets. Members are destroyed
    // in reverse, so the theme host and window go before the router and the scope.
    ProviderContainer scope{overrides()};
    std::shared_ptr<AppRouter> router;
    QWidget window;
    std::unique_ptr<ThemeHost> host;
    StorageSetupGate* gate = nullptr;
};

TEST_F(StorageGateEndToEnd, StorageReadyAndOnboardingCompletedShowTheShellAndHome)
{
    replyStatus(test::readyStatus());
    // Together with the ready status this decides the result: without a completed version the same
    // status leads to onboarding.
    preferences.setInt(OnboardingKeys::completedVersion, 1);
    open();
    ASSERT_TRUE(settledOn(Kind::content));
    finishAnimations();
    EXPECT_TRUE(gate->showsContent());
    auto* shell = gate->findChild<ShellPage*>(QStringLiteral("shell_page"));
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->isVisible());
    EXPECT_EQ(shell->sidebar()->items().size(), 17);
    auto* home = gate->findChild<HomePage*>(QStringLiteral("home_page"));
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->isVisible());
    EXPECT_TRUE(scope.read(storageSetupReadyProvider).state().value());
    EXPECT_EQ(router->location(), QStringLiteral("/"));
    // A ready runtime is not read again by itself.
    const size_t reads = statusReads();
    // Five seconds is five times the interval at which a starting runtime is re-read, so a timer
    // still running would show up as extra requests.
    clock.advance(5000);
    QCoreApplication::processEvents();
    EXPECT_EQ(statusReads(), reads);

    snapshot(QStringLiteral("storage_gate_shell.png"));
}

// The fake node agent of scripts/demo accepts every folder as a node agent with a writable disk
// does: onboarding's storage step validates the typed folder (telling whether it is there),
// initialises it (making it when it is not) and moves on to the local-resources step; the profile's
// storage is then read below that folder.
TEST_F(StorageGateEndToEnd, OnboardingStorageStepCompletesAgainstTheDemoAgent)
{
    QTemporaryDir disk;
    ASSERT_TRUE(disk.isValid());
    const std::string existing = disk.path().toStdString();
    // Only the path is formed here; the folder itself does not exist yet, while the temporary
    // directory above it does.
    const std::string fresh = disk.filePath(QStringLiteral("tolvane-data")).toStdString();
    storage.acceptEveryRoot = true;
    storage.InitializeStorageRootReplies.setFallback(
        UnaryReply<storage_pb::InitializeStorageRootResponse>::success(test::initializedRoot()));
    storage.defaultRoot = "/home/demo/data";
    // The configuration is computed from the root the fake currently holds, so it changes once a
    // folder has been initialised.
    storage.profileStorageConfigUnder = [](const std::string& root) {
        storage_pb::GetProfileStorageConfigResponse reply;
        reply.set_success(true);
        reply.mutable_config()->set_storage_root(root);
        return reply;
    };
    // Calls the fake service directly, without the channel, to see which root it would report at
    // this moment.
    const auto shownRoot = [&] {
        storage_pb::GetProfileStorageConfigResponse config;
        grpc::ServerContext context;
        storage_pb::GetProfileStorageConfigRequest request;
        EXPECT_TRUE(storage.GetProfileStorageConfig(&context, &request, &config).ok());
        return config.config().storage_root();
    };
    EXPECT_EQ(shownRoot(), "/home/demo/data");
    // Hidden labels are passed over, because a page may hold texts it is not showing.
    const auto shows = [&](const QString& text) {
        for (const QLabel* label : gate->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().contains(text))
                return true;
        }
        return false;
    };
    // The storage is ready but no completed version is stored, so the gate shows onboarding.
    replyStatus(test::readyStatus());
    open();
    ASSERT_TRUE(settledOn(Kind::onboarding));
    auto* onboarding = gate->findChild<StartupOnboardingPage*>();
    ASSERT_NE(onboarding, nullptr);
    // Goes to the storage step directly, whatever step the page opened on.
    onboarding->setInitialStep(OnboardingStep::storageSetup);
    finishAnimations();
    auto* path = gate->findChild<QLineEdit*>(QStringLiteral("storage_setup_path_input"));
    auto* initialize = gate->findChild<QPushButton*>(QStringLiteral("storage_setup_initialize"));
    ASSERT_TRUE(path && initialize);
    // Types the folder and sends the signal of the Enter key. Comparing the last requested path
    // matters on the second use, when the button may still be enabled from the folder before.
    const auto validate = [&](const std::string& folder) {
        path->setText(QString::fromStdString(folder));
        emit path->returnPressed();
        return pumpUntil([&] {
            return initialize->isEnabled() && storage.ValidateStorageRootRequests.last()->path() == folder;
        });
    };
    ASSERT_TRUE(validate(existing));
    // The first text says that the folder already exists, the second that it will be created.
    EXPECT_TRUE(shows(QStringLiteral("已存在")));
    EXPECT_FALSE(shows(QStringLiteral("将创建")));
    ASSERT_TRUE(validate(fresh));
    // Waited for separately, since the request can have reached the fake before its answer is on
    // the page.
    EXPECT_TRUE(pumpUntil([&] { return shows(QStringLiteral("将创建")); }));
    snapshot(QStringLiteral("storage_gate_setup_validated.png"));
    // Initialising re-reads the status, so the gate builds a fresh onboarding page in place of this
    // one: wait on whichever page the overlay shows now, never on the replaced one.
    initialize->click();
    // The overlay's base may be the onboarding page itself or a widget containing it, and both are
    // accepted. While there is no base the condition is simply false and pumping goes on.
    ASSERT_TRUE(pumpUntil([&] {
        QWidget* base = gate->overlay()->base();
        auto* shown = base ? qobject_cast<StartupOnboardingPage*>(base) : nullptr;
        if (base && !shown) {
            shown = base->findChild<StartupOnboardingPage*>();
        }
        return shown && shown->isVisible() && shown->currentStep() == OnboardingStep::localIntelligence;
    }));
    EXPECT_EQ(storage.InitializeStorageRootRequests.last()->path(), fresh);
    // The folder now exists on disk, and the profile's storage root has moved from the default to
    // it.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(fresh)).isDir());
    EXPECT_EQ(shownRoot(), fresh);

    // A test's own script still wins over the blanket answer.
    storage.ValidateStorageRootReplies.push(UnaryReply<storage_pb::ValidateStorageRootResponse>::failure(
        grpc::Status(grpc::StatusCode::UNAVAILABLE, "")));
    storage_pb::ValidateStorageRootResponse unscripted;
    grpc::ServerContext context;
    storage_pb::ValidateStorageRootRequest request;
    EXPECT_EQ(storage.ValidateStorageRoot(&context, &request, &unscripted).error_code(), grpc::StatusCode::UNAVAILABLE);
}

TEST_F(StorageGateEndToEnd, FirstSetupThenStartingThenReadyLeadsThroughOnboarding)
{
    replyStatus(test::firstSetupStatus());
    open();
    ASSERT_TRUE(settledOn(Kind::onboarding));
    auto* onboarding = gate->findChild<StartupOnboardingPage*>();
    ASSERT_NE(onboarding, nullptr);
    // With storage not yet set up, onboarding starts from its first step; compare the ready status
    // further down, which enters at the local resources.
    EXPECT_EQ(onboarding->currentStep(), OnboardingStep::welcome);
    EXPECT_FALSE(gate->showsContent());
    finishAnimations();
    snapshot(QStringLiteral("storage_gate_onboarding.png"));
    onboarding->setInitialStep(OnboardingStep::storageSetup);
    finishAnimations();
    EXPECT_TRUE(onboarding->page(OnboardingStep::storageSetup)->isVisible());
    snapshot(QStringLiteral("storage_gate_setup_page.png"));
    onboarding->setInitialStep(OnboardingStep::storageExplanation);
    finishAnimations();
    snapshot(QStringLiteral("storage_gate_explanation_page.png"));

    // The set-up page has initialised the root: the runtime starts, re-read once a second without
    // a loading screen in between.
    replyStatus(test::startingStatus());
    // Forces a new read at once, so the changed fallback is noticed without moving the clock.
    scope.invalidate(storageSetupStatusProvider);
    ASSERT_TRUE(settledOn(Kind::runtimeStarting));
    auto* starting = qobject_cast<StorageSetupRuntimeStarting*>(gate->overlay()->base());
    ASSERT_NE(starting, nullptr);
    EXPECT_FALSE(starting->isFailed());
    finishAnimations();
    snapshot(QStringLiteral("storage_gate_starting.png"));
    const size_t reads = statusReads();
    clock.advance(1000);
    // Exactly one more request is expected for the one second passed, and its answer must have
    // been taken in before the screen is checked.
    ASSERT_TRUE(pumpUntil([&] {
        return statusReads() == reads + 1 && !scope.read(storageSetupStatusProvider).state().isLoading();
    }));
    EXPECT_EQ(gate->screen().kind, Kind::runtimeStarting);
    // The same widget must still be there: a re-read with an unchanged phase does not rebuild the
    // screen.
    EXPECT_EQ(gate->overlay()->base(), starting);

    // The repair page can be opened over it and left again.
    gate->findChild<QPushButton*>(QStringLiteral("runtime_repair_start"))->click();
    // The depth counts the base screen too, so 2 means one page lies over it.
    EXPECT_EQ(gate->overlay()->depth(), 2);
    gate->findChild<QPushButton*>(QStringLiteral("storage_setup_overlay_back"))->click();
    EXPECT_EQ(gate->overlay()->depth(), 1);

    // Ready, onboarding never completed: the local-resources page; finishing it shows the shell.
    replyStatus(test::readyStatus());
    // No invalidation is needed here, because the screen's own one-second re-read picks up the
    // ready status.
    clock.advance(1000);
    ASSERT_TRUE(settledOn(Kind::onboarding));
    // Looked up again, since the page found earlier gave way to the starting screen.
    onboarding = gate->findChild<StartupOnboardingPage*>();
    ASSERT_NE(onboarding, nullptr);
    EXPECT_EQ(onboarding->currentStep(), OnboardingStep::localIntelligence);
    finishAnimations();
    snapshot(QStringLiteral("storage_gate_local_resources.png"));
    gate->findChild<QPushButton*>(QStringLiteral("onboarding_prepare_later"))->click();
    ASSERT_TRUE(pumpUntil([this] { return gate->screen().kind == Kind::content; }));
    finishAnimations();
    EXPECT_NE(gate->findChild<ShellPage*>(QStringLiteral("shell_page")), nullptr);
    // Postponing the local resources still counts as completing onboarding, and stores the same
    // value the first test sets beforehand.
    EXPECT_EQ(preferences.getInt(OnboardingKeys::completedVersion), 1);
}

TEST_F(StorageGateEndToEnd, OfflineShowsRepairAndARecoveryRetryMovesOnAtOnce)
{
    // Set before opening, so the gate never sees a connected agent at first.
    scope.read(storageConnectionStatusProvider).setStatus(NodeAgentConnectionStatus::disconnected);
    open();
    QCoreApplication::processEvents();
    EXPECT_EQ(gate->screen().kind, Kind::runtimeRepair);
    EXPECT_NE(qobject_cast<RuntimeRepairPage*>(gate->overlay()->base()), nullptr);
    // While disconnected the gate shows the repair page without asking for the storage status.
    EXPECT_EQ(statusReads(), 0u);

    replyStatus(test::recoveryRequiredStatus());
    // The change to connected is enough to start the first read; the test does not invalidate
    // anything.
    scope.read(storageConnectionStatusProvider).setStatus(NodeAgentConnectionStatus::connected);
    ASSERT_TRUE(settledOn(Kind::recoveryRequired));
    auto* recovery = qobject_cast<StorageSetupRecoveryRequired*>(gate->overlay()->base());
    ASSERT_NE(recovery, nullptr);

    storage_pb::RetryStorageRecoveryResponse retry;
    retry.set_outcome(storage_pb::STORAGE_RECOVERY_RETRY_OUTCOME_STARTING);
    retry.set_runtime_phase(storage_pb::STORAGE_RUNTIME_PHASE_STARTING);
    storage.RetryStorageRecoveryReplies.push(UnaryReply<storage_pb::RetryStorageRecoveryResponse>::success(retry));
    // The next status read is held, so the retry's answer is seen before that read comes back.
    auto nextRead = std::make_shared<test::ReplyGate>();
    // The held answer still says that recovery is required. The move to the starting screen below
    // can therefore come only from the retry's own answer.
    storage.GetStorageSetupStatusReplies.push(StatusReply::success(test::recoveryRequiredStatus(), nextRead));
    recovery->retryButton()->click();
    // Qt ignores a click on a disabled button, which is why one request is counted afterwards.
    recovery->retryButton()->click();  // disabled while the first runs
    EXPECT_FALSE(recovery->retryButton()->isEnabled());
    ASSERT_TRUE(pumpUntil([this] { return gate->screen().kind == Kind::runtimeStarting; }));
    EXPECT_EQ(storage.RetryStorageRecoveryRequests.all().size(), 1u);
    // Lets the held call finish before the fixture drains the server.
    nextRead->open();
}

TEST_F(StorageGateEndToEnd, FailedRuntimeAndUnavailableRootTellTheUserWhatToDo)
{
    replyStatus(test::runtimeErrorStatus());
    open();
    // A failed runtime uses the same kind of screen as a starting one; isFailed tells them apart.
    ASSERT_TRUE(settledOn(Kind::runtimeStarting));
    finishAnimations();
    auto* failed = qobject_cast<StorageSetupRuntimeStarting*>(gate->overlay()->base());
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->isFailed());
    // Collects the texts anew on each call. Visibility is judged relative to the gate, so the
    // state of the widgets above it does not matter.
    const auto shownTexts = [this] {
        QStringList texts;
        for (auto* label : gate->overlay()->base()->findChildren<QLabel*>()) {
            if (label->isVisibleTo(gate) && !label->text().isEmpty()) {
                texts << label->text();
            }
        }
        return texts;
    };
    // The title says that the full service failed to start; the line after it sends the user to
    // repair and diagnostics and asks for a restart of the local service before trying again.
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("完整服务启动失败")));
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("初始化未完成，请在修复与诊断中查看详情，并重启本地服务后重试。")));
    EXPECT_TRUE(failed->progressPanel()->hasFailedLook());
    snapshot(QStringLiteral("storage_gate_runtime_failed.png"));

    // The repair page opened from it stays while the failed runtime is re-read underneath.
    gate->findChild<QPushButton*>(QStringLiteral("runtime_repair_start"))->click();
    ASSERT_EQ(gate->overlay()->depth(), 2);
    // Remembered so that the check after the re-read can tell the same page from a new one built
    // in its place.
    QWidget* repairRoute = gate->overlay()->top();
    const size_t reads = statusReads();
    clock.advance(1000);
    ASSERT_TRUE(pumpUntil([&] {
        return statusReads() == reads + 1 && !scope.read(storageSetupStatusProvider).state().isLoading();
    }));
    // One more pass lets the gate react to the finished read before the overlay is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(gate->screen().kind, Kind::runtimeStarting);
    EXPECT_EQ(gate->overlay()->depth(), 2);
    ASSERT_EQ(gate->overlay()->top(), repairRoute);
    auto* back = gate->findChild<QPushButton*>(QStringLiteral("storage_setup_overlay_back"));
    ASSERT_NE(back, nullptr);
    back->click();
    EXPECT_EQ(gate->overlay()->depth(), 1);
    // Fetched again instead of reusing the earlier pointer, because the screen beneath was re-read
    // in the meantime and may have been replaced.
    auto* failedAgain = qobject_cast<StorageSetupRuntimeStarting*>(gate->overlay()->top());
    ASSERT_NE(failedAgain, nullptr);
    EXPECT_TRUE(failedAgain->isFailed());

    // The root is unavailable; a retry still answered recovery-required says so, and the retry
    // button shows its progress while the answer is awaited.
    replyStatus(test::recoveryRequiredStatus());
    scope.invalidate(storageSetupStatusProvider);
    ASSERT_TRUE(settledOn(Kind::recoveryRequired));
    auto* recovery = qobject_cast<StorageSetupRecoveryRequired*>(gate->overlay()->base());
    ASSERT_NE(recovery, nullptr);
    // Before a retry there is no failure to report, so the label is hidden.
    EXPECT_FALSE(recovery->failureLabel()->isVisibleTo(gate));
    storage_pb::RetryStorageRecoveryResponse retry;
    // The call itself succeeds and the refusal is in its outcome, so this covers a different path
    // from a failed gRPC call.
    retry.set_outcome(storage_pb::STORAGE_RECOVERY_RETRY_OUTCOME_RECOVERY_REQUIRED);
    retry.set_runtime_phase(storage_pb::STORAGE_RUNTIME_PHASE_RECOVERY_REQUIRED);
    storage.RetryStorageRecoveryReplies.push(UnaryReply<storage_pb::RetryStorageRecoveryResponse>::success(retry));
    recovery->retryButton()->click();
    // Checked straight after the click with no events processed, so the button text, which says
    // that recovery is being retried, must change within the click itself.
    EXPECT_EQ(recovery->retryButton()->text(), QStringLiteral("正在重试恢复"));
    EXPECT_TRUE(recovery->showsBusyIcon());
    // The button becomes usable again when the retry is over; the status is then awaited too, so
    // that the texts are read from a settled screen.
    ASSERT_TRUE(pumpUntil([&] { return recovery->retryButton()->isEnabled(); }));
    ASSERT_TRUE(settledOn(Kind::recoveryRequired));
    EXPECT_EQ(recovery->retryButton()->text(), QStringLiteral("恢复后重新检查"));
    EXPECT_FALSE(recovery->showsBusyIcon());
    EXPECT_TRUE(recovery->failureLabel()->isVisibleTo(gate));
    // The message says that the original data directory is still unavailable and that the user can
    // try again after repairing it.
    EXPECT_EQ(recovery->failureLabel()->text(), QStringLiteral("原数据目录仍不可用，修复后可再试。"));
    finishAnimations();
    snapshot(QStringLiteral("storage_gate_recovery.png"));
}

}  // namespace
}  // namespace tolvane
