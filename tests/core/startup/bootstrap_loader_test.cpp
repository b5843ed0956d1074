/*
 * Runs loadApplicationBootstrap with replaceable steps under a fake clock and checks what it
 * returns, logs and reports to telemetry. stepsRecordingInto supplies steps that succeed and write
 * into one Recorded, and a test then swaps single steps for slow or throwing ones. Failures of the
 * two node agent steps are logged and survived, while a failing translation step ends the load
 * with its exception.
 */
#include "core/async/delay.h"
#include "core/startup/gate/bootstrap_loader.h"
#include "core/utils/app_errors.h"

#include "fake_clock/drive_task.h"

#include <gtest/gtest.h>

using namespace tolvane;
using L = brivanta::common::Language;

namespace {

// Ends long after the loader's 120 s bound.
QCoro::Task<void> startsTooLate()
{
    co_await delay(200'000);
}

QCoro::Task<void> fails()
{
    // The co_return after the throw is never reached, but it makes this a coroutine. The exception
    // therefore comes out when the task is awaited, not when the step is called.
    throw std::runtime_error("no node agent");
    co_return;
}

QCoro::Task<void> fine()
{
    co_return;
}

struct Recorded {
    QStringList errors;
    QList<bool> telemetry;
    QStringList steps;
};

BootstrapLoaderSteps stepsRecordingInto(Recorded& recorded)
{
    // The lambdas hold a reference to the record, so it must outlive the steps and whatever the
    // load leaves running.
    return {
        .startTelemetry = [&recorded]() -> QCoro::Task<StartupTelemetryFinish> {
            co_return StartupTelemetryFinish([&recorded](bool ok) { recorded.telemetry.append(ok); });
        },
        .ensureNodeAgentStarted = [&recorded] {
            recorded.steps.append("start");
            return fine();
        },
        .initializeNodeAgent = [&recorded] {
            recorded.steps.append("connect");
            return fine();
        },
        .resolveInitialLanguage = []() -> QCoro::Task<L> { co_return L::LANGUAGE_ZH_TW; },
        .loadI18n = [](L language) -> QCoro::Task<I18nServicePtr> {
            co_return std::make_shared<const I18nService>(QHash<QString, QString>{}, language);
        },
        .logError = [&recorded](const QString& message, const LogDetails&) {
            recorded.errors.append(message);
        },
    };
}

}  // namespace

TEST(BootstrapLoader, NodeAgentProblemsAreLoggedAndStartUpGoesOnOffline)
{
    ScopedFakeClock clock;
    Recorded recorded;
    BootstrapLoaderSteps steps = stepsRecordingInto(recorded);
    steps.ensureNodeAgentStarted = startsTooLate;
    steps.initializeNodeAgent = fails;

    const AppBootstrapSnapshot snapshot = driveTask(clock, loadApplicationBootstrap(steps));
    // The start step uses up its whole bound of 120'000 ms, and the failing connect step adds no
    // time.
    EXPECT_EQ(clock.nowMs(), 120'000);
    EXPECT_EQ(snapshot.language, L::LANGUAGE_ZH_TW);
    EXPECT_EQ(snapshot.i18n->language(), L::LANGUAGE_ZH_TW);
    // Our own time-out says what happened; a foreign error's text stays out of the line.
    EXPECT_EQ(recorded.errors, (QStringList{"Node Agent 本地进程准备失败，将继续尝试连接现有服务: 等待超过 120000 ms",
                                            "initializeNodeAgent 初始化失败，将以离线模式启动"}));
    EXPECT_EQ(recorded.telemetry, QList<bool>{true});
    clock.advance(80'000);  // the abandoned start ends in the background
}

TEST(BootstrapLoader, OurOwnStartErrorIsLoggedWithItsFirstLine)
{
    ScopedFakeClock clock;
    Recorded recorded;
    BootstrapLoaderSteps steps = stepsRecordingInto(recorded);
    steps.ensureNodeAgentStarted = []() -> QCoro::Task<void> {
        // Just the part before the line break is expected in the log, and the blank in front of
        // the break is dropped too.
        throw StateError(QStringLiteral("node_agent service start 失败: \nraw output of the service"));
        co_return;
    };
    driveTask(clock, loadApplicationBootstrap(steps));
    EXPECT_EQ(recorded.errors,
              QStringList{"Node Agent 本地进程准备失败，将继续尝试连接现有服务: node_agent service start 失败:"});
}

TEST(BootstrapLoader, LanguageOrTranslationFailureFailsTheLoadAndTheTelemetryOperation)
{
    ScopedFakeClock clock;
    Recorded recorded;
    BootstrapLoaderSteps steps = stepsRecordingInto(recorded);
    steps.loadI18n = [](L) -> QCoro::Task<I18nServicePtr> {
        throw std::runtime_error("assets missing");
        co_return I18nServicePtr();
    };
    EXPECT_THROW(driveTask(clock, loadApplicationBootstrap(steps)), std::runtime_error);
    // Both node agent steps have run although the load fails.
    EXPECT_EQ(recorded.steps, (QStringList{"start", "connect"}));
    // The telemetry operation is finished exactly once, with false.
    EXPECT_EQ(recorded.telemetry, QList<bool>{false});
    EXPECT_TRUE(recorded.errors.isEmpty());
}
