#include "core/client_update/settle.h"
#include "core/client_update/update_process.h"
#include "core/async/timeout_error.h"
#include "core/process/process_errors.h"
#include "core/utils/app_errors.h"
#include "coro/wait_for_task.h"
#include "fake_clock/fake_clock.h"
#include "update_sandbox.h"

#include <gtest/gtest.h>

namespace tolvane::testing {
namespace {

using nlohmann::json;

const std::string kDownload = R"(UPDATER_PROGRESS_V1 {"stage":"downloading","received":512,"total":1024})"
                              "\n";
const std::string kInstalling = R"(UPDATER_PROGRESS_V1 {"stage":"installing","received":0,"total":0})"
                                "\n";

class UpdateProcessRun : public ::testing::Test {
protected:
    // The failure text of running the fake updater's "apply" script, empty on success.
    QString run(const json& steps)
    {
        sandbox.script({{"apply", steps}});
        try {
            waitForTask(process.run(UpdateSandbox::binary(QStringLiteral("fake-updater")), {QStringLiteral("apply")},
                                    [this](const UpdateProgress& p) { seen << p; }));
        } catch (const AppError& error) {
            return error.message();
        }
        return {};
    }

    ScopedFakeClock clock;
    UpdateSandbox sandbox;
    UpdateProcess process{defaultProcessStarter()};
    QList<UpdateProgress> seen;
};

TEST_F(UpdateProcessRun, ReportsProgressAndIgnoresDiagnostics)
{
    EXPECT_EQ(run({{{"err", "starting\n" + kDownload + "note\n"}}, {{"out", "{\"available\": true}\n"}}, {{"err", kInstalling}}}),
              QString());
    EXPECT_EQ(seen, (QList<UpdateProgress>{{UpdateStage::downloading, 512, 1024}, {UpdateStage::installing, 0, 0}}));
}

TEST_F(UpdateProcessRun, FailsOnBadOutputUnlessTheExitCodeFailsFirst)
{
    const json badProgress = {{"err", R"(UPDATER_PROGRESS_V1 {"stage":"downloading","received":10,"total":5})"
                                      "\n"}};
    const json clientStage = {{"err", R"(UPDATER_PROGRESS_V1 {"stage":"stopping","received":0,"total":0})"
                                      "\n"}};
    const json hugeOutput = {{"outRepeat", std::string(1024, 'x')}, {"count", 4097}};
    EXPECT_EQ(run({badProgress, {{"exit", 0}}}), QStringLiteral("更新进度字节数无效"));
    EXPECT_EQ(run({clientStage, {{"exit", 0}}}), QStringLiteral("更新进度阶段无效"));
    EXPECT_EQ(run({hugeOutput, {{"exit", 0}}}), QStringLiteral("更新结果超长"));
    EXPECT_EQ(run({hugeOutput, badProgress, {{"err", "failed\n"}}, {{"exit", 1}}}), QStringLiteral("更新器执行失败"));
    // Exactly 4 MiB is still accepted.
    EXPECT_EQ(run({{{"outRepeat", std::string(1024, 'x')}, {"count", 4096}}}), QString());
}

TEST_F(UpdateProcessRun, TimesOutOnFakeTimeAndRefusesAMissingProgram)
{
    sandbox.script({{"apply", {{{"sleepMs", 1500}}}}});
    bool timedOut = false;
    bool finished = false;
    const QString program = UpdateSandbox::binary(QStringLiteral("fake-updater"));
    const QStringList arguments{QStringLiteral("apply")};
    auto watch = [&]() -> QCoro::Task<void> {
        const std::exception_ptr failure =
            (co_await settle(process.run(program, arguments, [](const UpdateProgress&) {}))).error;
        try {
            std::rethrow_exception(failure);
        } catch (const TimeoutError&) {
            timedOut = true;
        } catch (...) {
        }
        finished = true;
    };
    auto task = watch();
    clock.advance(UpdateProcess::kDefaultTimeoutMs);
    while (!finished) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_TRUE(timedOut);

    EXPECT_THROW(waitForTask(process.run(sandbox.path(QStringLiteral("missing")), {}, [](const UpdateProgress&) {})),
                 ProcessStartError);
}

}  // namespace
}  // namespace tolvane::testing
