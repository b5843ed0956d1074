// Install and upgrade follow their progress stream to exactly one terminal message.

#include "tests/features/plugins/state/plugin_state_fixture.h"

#include "core/async/owner_gone.h"
#include "core/services/grpc_error.h"
#include "core/services/public_error_message.h"

namespace tolvane {
namespace {

using testing::waitForTask;

// Percent is a whole number from 0 to 100, while the operation state holds a fraction, so 40 here
// shows up as 0.4 there. The completed flag is separate from the percentage and defaults to false,
// so a message at 100 percent does not by itself finish an install.
pm::InstallPluginProgress progress(int percent, const std::string& message, bool completed = false)
{
    pm::InstallPluginProgress step;
    step.set_progress(percent);
    step.set_message(message);
    step.set_completed(completed);
    return step;
}

pm::UpgradePluginProgress upgradeStep(int percent, bool completed)
{
    pm::UpgradePluginProgress step;
    step.set_progress(percent);
    step.set_message("升级中");
    step.set_completed(completed);
    return step;
}

// The expected text is computed through the same function as the product code uses, so the tests
// that compare against it hold whatever the wording or language of that message is.
QString unclassifiedMessage()
{
    return publicErrorMessage(std::make_exception_ptr(std::runtime_error("other")));
}

class PluginInstallTest : public PluginStateFixture {};

TEST_F(PluginInstallTest, ACompletedStreamReportsTheNameAndReloadsTheList)
{
    auto& ops = operations();
    // Getting the notifier has already loaded the list at least once, so the reload after the
    // install can only be seen as an increase over this baseline.
    const auto loadsBefore = listLoads();
    // A script has to be queued before the call that consumes it. With neither an end status nor
    // stayOpen, the stream closes normally after its last message.
    agent.services.pluginMarket.InstallPluginScripts.push(StreamScript<pm::InstallPluginProgress>()
                                                              .message(progress(30, "下载中"))
                                                              .message(progress(100, "完成", true)));
    // The user id matches the steered session's user, and the last field is the request id that
    // the sent request must carry unchanged, as checked further down.
    PluginGPUInstallConfirmation consent{"user-1", "plan", "agree", true, "gpu-install-1-plan"};
    EXPECT_TRUE(waitForTask(ops.installMarketPluginWithConfirmation(
        marketEntry("vlm", common::WORKER_TYPE_VLM), PluginDevicePreference::gpuPreferred, consent)));

    EXPECT_FALSE(ops.state().isLoading);
    // The text is built from the entry's display name, "vlm plug-in", and not from its plug-in id,
    // "vlm".
    EXPECT_EQ(ops.state().message, "vlm plug-in 安装完成");
    EXPECT_EQ(ops.state().stageMessage, "安装完成");
    EXPECT_EQ(ops.state().progress, 1.0);
    EXPECT_FALSE(ops.state().canRetry);
    EXPECT_FALSE(waitForTask(ops.retryLastOperation())) << "a success forgets the install";

    const auto request = agent.services.pluginMarket.InstallPluginRequests.last();
    ASSERT_TRUE(request) << "signed in, the install goes to the market service";
    EXPECT_EQ(request->plugin_id(), "vlm");
    EXPECT_EQ(request->version(), "2.0.0");
    EXPECT_TRUE(request->auto_start());
    EXPECT_EQ(request->device_preference(), pm::PLUGIN_DEVICE_PREFERENCE_GPU_PREFERRED);
    EXPECT_EQ(request->gpu_acceptance().request_id(), "gpu-install-1-plan");
    EXPECT_TRUE(request->gpu_acceptance().agree_and_download());
    // The reload runs on its own after the install task has returned, so its request may not have
    // reached the fake yet and has to be waited for.
    EXPECT_TRUE(test::pumpUntil([&] { return listLoads() > loadsBefore; }));
}

TEST_F(PluginInstallTest, SignedOutTheInstallTakesThePreparationRoute)
{
    auto& ops = operations();
    // The session reads this flag through a callback on each query, so changing it works even
    // though the container and the notifier already exist.
    steered.loggedIn = false;
    agent.services.pluginPreparation.InstallPluginScripts.push(
        StreamScript<pm::InstallPluginProgress>().message(progress(100, "完成", true)));
    EXPECT_TRUE(waitForTask(ops.installMarketPluginWithConfirmation(
        marketEntry("asr", common::WORKER_TYPE_ASR, {}), PluginDevicePreference::automatic, std::nullopt)));
    const auto request = agent.services.pluginPreparation.InstallPluginRequests.last();
    ASSERT_TRUE(request);
    // Without a confirmation the field must be absent altogether, not present with default values.
    EXPECT_FALSE(request->has_gpu_acceptance());
    EXPECT_TRUE(request->version().empty());
    // Proves that the market service was not tried first before the preparation route was taken.
    EXPECT_EQ(agent.services.pluginMarket.InstallPluginRequests.size(), 0u);
}

TEST_F(PluginInstallTest, BadStreamsFailRetryablyWithThePublicMessage)
{
    struct Case {
        const char* name;
        StreamScript<pm::InstallPluginProgress> script;
        double progress;
    };
    std::vector<Case> cases;
    // The completion alone does not settle the install: another message follows it, so what looked
    // like a success must still turn into a failure.
    cases.push_back({"progress after the terminal message",
        StreamScript<pm::InstallPluginProgress>().message(progress(100, "完成", true)).message(progress(100, "又一条")), 1.0});
    // The text and the 100 percent look finished, but the completed flag was never set, so a
    // normal end of the stream counts as a failure.
    cases.push_back({"ends without a completion",
        StreamScript<pm::InstallPluginProgress>().message(progress(100, "下载完成")), 1.0});
    cases.push_back({"transport failure mid-stream",
        StreamScript<pm::InstallPluginProgress>()
            .message(progress(20, "下载中"))
            .end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "raw detail")),
        0.2});
    auto& ops = operations();
    // The cases share one notifier, so each one also starts from the state the previous failure
    // left behind. Each call uses up the one script pushed for it.
    for (auto& c : cases) {
        agent.services.pluginMarket.InstallPluginScripts.push(c.script);
        EXPECT_FALSE(waitForTask(ops.installMarketPluginWithConfirmation(
            marketEntry("ocr", common::WORKER_TYPE_IMAGE_OCR), PluginDevicePreference::automatic, std::nullopt)))
            << c.name;
        EXPECT_FALSE(ops.state().isLoading) << c.name;
        EXPECT_TRUE(ops.state().canRetry) << c.name;
        // The error is dereferenced on the next line, so a missing one has to stop the test here.
        ASSERT_TRUE(ops.state().error) << c.name;
        EXPECT_FALSE(ops.state().error->contains("raw detail")) << c.name;
        EXPECT_FALSE(ops.state().message) << c.name;
        EXPECT_EQ(ops.state().progress, std::nullopt) << c.name << ": a failure clears the progress";
        ASSERT_TRUE(ops.state().failure) << c.name;
        EXPECT_TRUE(ops.state().failure->retryable) << c.name;
    }
    // This looks at the state left by the last case, so the transport failure must stay at the end
    // of the list.
    EXPECT_EQ(ops.state().error, publicErrorMessage(std::make_exception_ptr(GrpcError(grpc::Status(grpc::StatusCode::UNAVAILABLE, "")))));

    // The stream that ended early is the one to retry.
    agent.services.pluginMarket.InstallPluginScripts.push(
        StreamScript<pm::InstallPluginProgress>().message(progress(100, "完成", true)));
    // The retry takes no arguments: the notifier has kept the failed install's entry, and the
    // request for "ocr" below shows that it was sent again from there.
    EXPECT_TRUE(waitForTask(ops.retryLastOperation()));
    EXPECT_EQ(agent.services.pluginMarket.InstallPluginRequests.last()->plugin_id(), "ocr");
    EXPECT_EQ(ops.state().message, "ocr plug-in 安装完成");
}

TEST_F(PluginInstallTest, ATerminalMessageAfterTheCompletionUsesTheUnclassifiedText)
{
    auto& ops = operations();
    agent.services.pluginMarket.InstallPluginScripts.push(
        StreamScript<pm::InstallPluginProgress>().message(progress(100, "完成", true)).message(progress(100, "x")));
    EXPECT_FALSE(waitForTask(ops.installMarketPluginWithConfirmation(
        marketEntry("ocr", common::WORKER_TYPE_IMAGE_OCR), PluginDevicePreference::automatic, std::nullopt)));
    EXPECT_EQ(ops.state().error, unclassifiedMessage());
    // The extra message carries no error record, so there is no code from the agent to pass on and
    // the failure falls back to the internal error code.
    EXPECT_EQ(ops.state().failure->code, common::ERROR_CODE_INTERNAL_ERROR);
}

TEST_F(PluginInstallTest, AFailedProgressMessageKeepsItsProgressAndStage)
{
    auto& ops = operations();
    auto failed = progress(40, "解压失败");
    failed.mutable_error()->set_code(common::ERROR_CODE_PLUGIN_START_FAILED);
    failed.mutable_error()->set_message("internal path /opt/x");
    // An error record with the success code is not a failure. If its mere presence counted, the
    // install would stop at this first message with progress 0.1, and the 0.4 and the stage text
    // expected below would not appear.
    auto succeededRecord = progress(10, "开始");
    succeededRecord.mutable_error()->set_code(common::ERROR_CODE_SUCCESS);
    // The stream stays open after the failed message, so the install has to finish on that message
    // itself; waiting for the stream to end would hang.
    agent.services.pluginMarket.InstallPluginScripts.push(
        StreamScript<pm::InstallPluginProgress>().message(succeededRecord).message(failed).stayOpen());
    EXPECT_FALSE(waitForTask(ops.installMarketPluginWithConfirmation(
        marketEntry("ocr", common::WORKER_TYPE_IMAGE_OCR), PluginDevicePreference::automatic, std::nullopt)));
    // A failure reported by the agent keeps 40 / 100 = 0.4 and its stage text, so the user can see
    // where it stopped. A broken stream, by contrast, clears the progress.
    EXPECT_EQ(ops.state().progress, 0.4);
    EXPECT_EQ(ops.state().stageMessage, "解压失败");
    EXPECT_TRUE(ops.state().canRetry);
    EXPECT_FALSE(ops.state().error->contains("/opt/x"));
    EXPECT_EQ(ops.state().failure->code, common::ERROR_CODE_PLUGIN_START_FAILED);
}

TEST_F(PluginInstallTest, NotConnectedRefusesBeforeAnyChange)
{
    auto& ops = operations();
    // The connection is dropped after the notifier has been fetched, because fetching it loads the
    // installed list, which needs a connected session.
    steered.connected = false;
    // This is a copy, not a reference, so it can show afterwards that the refusal left every
    // compared part of the state as it was.
    const PluginOperationState before = ops.state();
    EXPECT_THROW(waitForTask(ops.installMarketPluginWithConfirmation(
                     marketEntry("ocr", common::WORKER_TYPE_IMAGE_OCR), PluginDevicePreference::automatic, std::nullopt)),
        PluginOperationRefused);
    EXPECT_EQ(ops.state(), before);
    EXPECT_FALSE(waitForTask(ops.retryLastOperation())) << "a refused install is not remembered";
}

TEST_F(PluginInstallTest, UpgradeCountsOnlyItsLastMessage)
{
    auto& ops = operations();
    // The completed flag of the first step does not carry over: the last step says false, so the
    // upgrade fails although completion was once reported.
    agent.services.pluginMarket.UpgradePluginScripts.push(
        StreamScript<pm::UpgradePluginProgress>().message(upgradeStep(100, true)).message(upgradeStep(100, false)));
    EXPECT_FALSE(waitForTask(ops.updateMarketPlugin(marketEntry("tts", common::WORKER_TYPE_TTS))));
    EXPECT_EQ(ops.state().error, unclassifiedMessage());
    EXPECT_TRUE(ops.state().canRetry);

    // The same two-step shape with the flag on the last step succeeds, and it replaces the error
    // left by the failed upgrade with a success message.
    agent.services.pluginMarket.UpgradePluginScripts.push(
        StreamScript<pm::UpgradePluginProgress>().message(upgradeStep(50, false)).message(upgradeStep(100, true)));
    EXPECT_TRUE(waitForTask(ops.updateMarketPlugin(marketEntry("tts", common::WORKER_TYPE_TTS))));
    EXPECT_EQ(ops.state().message, "tts plug-in 更新完成");
    const auto request = agent.services.pluginMarket.UpgradePluginRequests.last();
    // The market entry's own version, the helper's default here, is sent as the version to upgrade
    // to.
    EXPECT_EQ(request->target_version(), "2.0.0");
    EXPECT_EQ(request->worker_type(), common::WORKER_TYPE_TTS);
}

// Records how an awaiting coroutine ended. Both flags are set when the owner went away, and
// finished alone when the operation returned a result. Any other exception leaves both false.
struct Followed {
    bool finished = false;
    bool ownerGone = false;
};

// Awaits an operation the way a page's launch does.
QCoro::Task<void> follow(QCoro::Task<bool> operation, Followed* followed)
{
    try {
        // The task can be moved but not copied, so ownership passes from the caller into this
        // coroutine and from there into the await.
        co_await std::move(operation);
    } catch (const OwnerGone&) {
        followed->ownerGone = true;
    }
    followed->finished = true;
}

// An install or upgrade still streaming when the notifier goes is cancelled at the node agent,
// and the coroutines awaiting it unwind at once instead of staying suspended for good.
TEST_F(PluginInstallTest, AStreamStillOpenWhenTheNotifierGoesIsCancelledAndItsAwaitersUnwind)
{
    for (const bool upgrade : {false, true}) {
        // Each round destroys its container at the end, so the next one needs a new one. The
        // service and the steered session belong to the fixture and are shared by both rounds.
        container = std::make_unique<ProviderContainer>(std::vector<Override>{
            managerGrpcServiceProvider.overrideWithValue(&service), pluginSessionProvider.overrideWithValue(steered.session())});
        auto& ops = operations();
        if (upgrade) {
            agent.services.pluginMarket.UpgradePluginScripts.push(
                StreamScript<pm::UpgradePluginProgress>().message(upgradeStep(40, false)).stayOpen());
        } else {
            agent.services.pluginMarket.InstallPluginScripts.push(
                StreamScript<pm::InstallPluginProgress>().message(progress(40, "下载中")).stayOpen());
        }
        // Declared before the coroutine that writes to it through a pointer, so it is also
        // destroyed after it.
        Followed followed;
        auto operation = upgrade ? ops.updateMarketPlugin(marketEntry("tts", common::WORKER_TYPE_TTS))
                                 : ops.installMarketPluginWithConfirmation(marketEntry("ocr", common::WORKER_TYPE_IMAGE_OCR),
                                       PluginDevicePreference::automatic, std::nullopt);
        // The coroutine starts running at once and suspends at its first unfinished await. The
        // returned task is kept for the whole round so that it can be resumed when the container
        // goes.
        auto following = follow(std::move(operation), &followed);
        // Waiting for 40 / 100 = 0.4 makes sure the stream is open and its message handled;
        // destroying the container earlier would test an operation that had not started streaming.
        ASSERT_TRUE(test::pumpUntil([&] { return ops.state().progress == 0.4; })) << upgrade;

        // The notifier goes with its container, so the ops reference must not be used from here
        // on.
        container.reset();
        // Checked without pumping the event loop, so the awaiters must have unwound before the
        // reset returned.
        EXPECT_TRUE(followed.finished) << upgrade;
        EXPECT_TRUE(followed.ownerGone) << upgrade;
        // The cancellation still has to travel through the channel, so unlike the unwinding it is
        // allowed some event loop turns.
        EXPECT_TRUE(test::pumpUntil([&] { return agent.channels.channel->calls().openCalls() == 0; })) << upgrade;
    }
}

} // namespace
} // namespace tolvane
