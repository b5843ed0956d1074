#include "proxy_fixture.h"

#include "core/startup/gate/bootstrap_loader.h"
#include "core/telemetry/startup_telemetry.h"
#include "core/telemetry/telemetry_preferences.h"
#include "fake_clock/drive_task.h"

namespace tolvane {
namespace {

using L = brivanta::common::Language;

// Starts from the default steps and replaces four. The reporter is captured by reference, so it
// must outlive the load.
BootstrapLoaderSteps stepsWith(TelemetryReporter& reporter, bool languageFails)
{
    BootstrapLoaderSteps steps = defaultBootstrapLoaderSteps();
    steps.startTelemetry = [&reporter] { return startStartupTelemetry(reporter); };
    steps.resolveInitialLanguage = [languageFails]() -> QCoro::Task<L> {
        if (languageFails) {
            // Thrown inside a coroutine, so the loader meets it when awaiting the step.
            throw std::runtime_error("no language");
        }
        co_return L::LANGUAGE_ZH_CN;
    };
    steps.loadI18n = [](L language) -> QCoro::Task<I18nServicePtr> {
        co_return std::make_shared<const I18nService>(QHash<QString, QString>{}, language);
    };
    steps.logError = [](const QString&, const LogDetails&) {};
    return steps;
}

using StartupTelemetryTest = TelemetryProxyTest;

TEST_F(StartupTelemetryTest, LoaderRecordsTheStartupOperationThroughTheProxy)
{
    auto reporter = proxiedReporter();
    driveTask(clock, loadApplicationBootstrap(stepsWith(*reporter, false)));
    // Two events are too few for an immediate flush, so the delay has to run out first.
    clock.advance(TelemetryReporter::kFlushDelayMs);
    // The proxy sees the batch before the reporter has handled the reply, so both conditions are
    // awaited.
    ASSERT_TRUE(test::pumpUntil([&] { return !proxy.batches().empty() && reporter->queuedEvents().empty(); }));
    const auto batch = proxy.batches().front();
    ASSERT_EQ(batch.events_size(), 2);
    EXPECT_EQ(batch.events(0).event_type(), TELEMETRY_EVENT_TYPE_STARTED);
    EXPECT_EQ(batch.events(1).event_type(), TELEMETRY_EVENT_TYPE_COMPLETED);
    EXPECT_EQ(batch.events(1).capability_id(), TELEMETRY_CAPABILITY_ID_APP_STARTUP);
    EXPECT_EQ(batch.events(0).operation_id(), batch.events(1).operation_id());
    EXPECT_EQ(server.callsTo("/brivanta.common.TelemetryProxyService/SubmitTelemetryBatch").size(), 1u);
}

TEST_F(StartupTelemetryTest, FailedLoadRecordsAFailedOperationAndTelemetryOffRecordsNothing)
{
    auto reporter = proxiedReporter();
    EXPECT_ANY_THROW(driveTask(clock, loadApplicationBootstrap(stepsWith(*reporter, true))));
    // Runs work still queued after the failed load before events are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(reporter->queuedEvents().size(), 2u);
    EXPECT_EQ(reporter->queuedEvents()[1].event_type(), TELEMETRY_EVENT_TYPE_FAILED);
    EXPECT_EQ(reporter->queuedEvents()[1].error_code(), TELEMETRY_ERROR_CODE_INTERNAL);

    kTelemetryUsageEnabled.write(preferences, false);
    auto off = proxiedReporter();
    driveTask(clock, loadApplicationBootstrap(stepsWith(*off, false)));
    // Both reporters share the preferences, so this also shows that the first one's two events are
    // not taken over.
    EXPECT_TRUE(off->queuedEvents().empty());
}

}  // namespace
}  // namespace tolvane
