#include "core/startup/progress/map_startup_progress.h"

#include <gtest/gtest.h>

#include <functional>

namespace tolvane {
namespace {

namespace bc = brivanta::common;

bc::StartupProgress validReport()
{
    bc::StartupProgress report;
    report.set_operation_id("op-1");
    report.set_sequence(3);
    report.set_step(bc::STARTUP_STEP_STORAGE);
    report.add_completed_steps(bc::STARTUP_STEP_DEVICE_IDENTITY);
    report.add_active_steps(bc::STARTUP_STEP_PLUGINS);
    report.set_elapsed_milliseconds(5000);
    report.set_step_elapsed_milliseconds(1000);
    report.set_state(bc::STARTUP_STATE_RUNNING);
    return report;
}

struct RefusalCase {
    const char* name;
    std::function<void(bc::StartupProgress&)> change;
    const char* message;
};

TEST(MapStartupProgressTest, RefusesMalformedReportsWithTheFirstFailingCheck)
{
    const RefusalCase cases[] = {
        {"unspecified state", [](auto& r) { r.set_state(bc::STARTUP_STATE_UNSPECIFIED); },
            "unknown startup state"},
        {"state out of range", [](auto& r) { r.set_state(bc::StartupState(9)); r.set_operation_id(""); },
            "unknown startup state"},
        {"empty operation", [](auto& r) { r.set_operation_id(""); }, "invalid startup progress"},
        {"sequence 0", [](auto& r) { r.set_sequence(0); }, "invalid startup progress"},
        {"sequence negative as int64", [](auto& r) { r.set_sequence(~0ULL); }, "invalid startup progress"},
        {"negative elapsed", [](auto& r) { r.set_elapsed_milliseconds(-1); r.set_step_elapsed_milliseconds(-2); },
            "invalid startup progress"},
        {"step longer than whole", [](auto& r) { r.set_step_elapsed_milliseconds(6000); },
            "invalid startup progress"},
        {"step 0", [](auto& r) { r.set_step(bc::STARTUP_STEP_UNSPECIFIED); }, "unknown startup step"},
        {"step 25", [](auto& r) { r.set_step(bc::StartupStep(25)); }, "unknown startup step"},
        {"succeeded on authorization", [](auto& r) {
             r.set_state(bc::STARTUP_STATE_SUCCEEDED); r.set_step(bc::STARTUP_STEP_AUTHORIZATION); },
            "inconsistent startup completion"},
        {"running on ready", [](auto& r) { r.set_step(bc::STARTUP_STEP_READY); },
            "inconsistent startup completion"},
        {"unknown active step", [](auto& r) { r.add_active_steps(bc::StartupStep(77)); },
            "unknown startup step"},
        {"unknown completed step", [](auto& r) { r.add_completed_steps(bc::STARTUP_STEP_UNSPECIFIED); },
            "unknown startup step"},
        {"duplicate active", [](auto& r) { r.add_active_steps(bc::STARTUP_STEP_PLUGINS); },
            "inconsistent parallel startup progress"},
        {"active also completed", [](auto& r) { r.add_completed_steps(bc::STARTUP_STEP_PLUGINS); },
            "inconsistent parallel startup progress"},
        {"failed with active steps", [](auto& r) { r.set_state(bc::STARTUP_STATE_FAILED); },
            "inconsistent parallel startup progress"},
    };
    for (const RefusalCase& c : cases) {
        bc::StartupProgress report = validReport();
        c.change(report);
        try {
            mapStartupProgress(report);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const StartupProgressFormatError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.name;
        }
    }
}

TEST(MapStartupProgressTest, MapsAValidReport)
{
    bc::StartupProgress report = validReport();
    report.add_completed_steps(bc::STARTUP_STEP_VOICE);
    report.add_active_steps(bc::STARTUP_STEP_NETWORK);
    const StartupProgress progress = mapStartupProgress(report);
    EXPECT_EQ(progress.operationId, QStringLiteral("op-1"));
    EXPECT_EQ(progress.sequence, 3);
    EXPECT_EQ(progress.step, StartupStep::storage);
    EXPECT_EQ(progress.completedSteps, (std::vector{StartupStep::deviceIdentity, StartupStep::voice}));
    EXPECT_EQ(progress.activeSteps, (std::vector{StartupStep::plugins, StartupStep::network}));
    EXPECT_EQ(progress.elapsed.count(), 5000);
    EXPECT_EQ(progress.stepElapsed.count(), 1000);
    EXPECT_EQ(progress.state, StartupState::running);

    bc::StartupProgress done = validReport();
    done.clear_active_steps();
    done.set_step(bc::STARTUP_STEP_READY);
    done.set_state(bc::STARTUP_STATE_SUCCEEDED);
    EXPECT_EQ(mapStartupProgress(done).state, StartupState::succeeded);
    EXPECT_EQ(startupStepName(StartupStep::syncingAuthorization), QStringLiteral("syncingAuthorization"));
}

}  // namespace
}  // namespace tolvane
