// Uninstall, rollback, start, stop, restart, automatic start, device preference, plans and the GPU
// acceptances: what each leaves in the state and what it asks of the node agent.

#include "tests/features/plugins/state/plugin_state_fixture.h"

namespace tolvane {
namespace {

using testing::waitForTask;

// Runs the operations object against scripted replies of the fake node agent and checks three
// things: the returned flag, the state left behind and the last request sent. Each test queues its
// reply before making the call, because the call is run to its end at once. A refusal by the agent
// comes back as false with an error in the state, whereas a missing user or an unknown worker type
// throws. Several tests make calls in a row on one object, so a later check may depend on state
// left by an earlier call. This helper fills the two fields that the simple replies share.
template <class Reply>
Reply reply(bool success, const std::string& message = {})
{
    Reply r;
    r.set_success(success);
    r.set_message(message);
    return r;
}

class PluginControlTest : public PluginStateFixture {};

TEST_F(PluginControlTest, UninstallRefusedWithoutTextLeavesAnEmptyRetryableError)
{
    auto& ops = operations();
    agent.services.pluginMarket.UninstallPluginReplies.push(
        UnaryReply<pm::UninstallPluginResponse>::success(reply<pm::UninstallPluginResponse>(false)));
    // The two flags are delete data and delete configuration, in that order, as the request below
    // shows.
    EXPECT_FALSE(waitForTask(ops.uninstallMarketPlugin(marketEntry("asr", common::WORKER_TYPE_ASR), {true, false})));
    // The error is present but empty, which differs from having no error: the refusal is still
    // recorded and can be retried.
    EXPECT_EQ(ops.state().error, QString());
    EXPECT_TRUE(ops.state().canRetry);
    const auto request = agent.services.pluginMarket.UninstallPluginRequests.last();
    EXPECT_TRUE(request->delete_data());
    EXPECT_FALSE(request->delete_config());

    agent.services.pluginMarket.UninstallPluginReplies.push(
        UnaryReply<pm::UninstallPluginResponse>::success(reply<pm::UninstallPluginResponse>(true)));
    // The retry repeats the uninstall without being given the entry again and takes the second
    // reply. Its success also uses up the retry.
    EXPECT_TRUE(waitForTask(ops.retryLastOperation()));
    EXPECT_EQ(ops.state().message, "asr plug-in 已卸载");
    EXPECT_FALSE(ops.state().canRetry);
}

TEST_F(PluginControlTest, RollbackTexts)
{
    struct Case {
        std::string message;
        std::string activeVersion;
        QString expected;
    };
    // The text has two parts: the agent's message, if there is one, followed by a comma, then the
    // active version or, without one, a fixed "done" text. "已回滚" with "1.2.0" gives "已回滚，当前版本
    // 1.2.0"; with both empty only "回滚完成" remains.
    const std::vector<Case> cases{
        {"已回滚", "1.2.0", "已回滚，当前版本 1.2.0"},
        {"", "1.2.0", "当前版本 1.2.0"},
        {"", "", "回滚完成"},
        {"已回滚", "", "已回滚，回滚完成"},
    };
    auto& ops = operations();
    for (const auto& c : cases) {
        auto answer = reply<pm::RollbackPluginResponse>(true, c.message);
        answer.set_active_version(c.activeVersion);
        agent.services.pluginMarket.RollbackPluginReplies.push(UnaryReply<pm::RollbackPluginResponse>::success(answer));
        EXPECT_TRUE(waitForTask(ops.rollbackPlugin("tts", true, common::WORKER_TYPE_TTS)));
        EXPECT_EQ(ops.state().message, c.expected);
    }
    // An empty refusal gets a fixed text here, unlike the uninstall, which keeps the error empty.
    agent.services.pluginMarket.RollbackPluginReplies.push(
        UnaryReply<pm::RollbackPluginResponse>::success(reply<pm::RollbackPluginResponse>(false)));
    EXPECT_FALSE(waitForTask(ops.rollbackPlugin("tts", false, common::WORKER_TYPE_TTS)));
    EXPECT_EQ(ops.state().error, "插件回滚失败");
    EXPECT_TRUE(agent.services.pluginMarket.RollbackPluginRequests.last()->worker_type() == common::WORKER_TYPE_TTS);
}

TEST_F(PluginControlTest, StartRefusedWithoutRecordIsARetryableStartFailure)
{
    auto& ops = operations();
    agent.services.pluginControl.StartPluginReplies.push(
        UnaryReply<pm::StartPluginResponse>::success(reply<pm::StartPluginResponse>(false)));
    EXPECT_FALSE(waitForTask(ops.startPlugin("asr")));
    EXPECT_EQ(ops.state().error, "插件启动失败");
    // Checked with an assert because the next lines dereference the failure.
    ASSERT_TRUE(ops.state().failure);
    // The reply had no error record, so this code is supplied on the client side.
    EXPECT_EQ(ops.state().failure->code, common::ERROR_CODE_PLUGIN_START_FAILED);
    EXPECT_TRUE(ops.state().failure->retryable);
    // `retryable` in the failure describes the error; it does not mean that an operation was
    // stored for `retryLastOperation`.
    EXPECT_FALSE(waitForTask(ops.retryLastOperation())) << "start leaves nothing to retry";
    const auto request = agent.services.pluginControl.StartPluginRequests.last();
    // The call names only the id; the worker type was looked up from what is already known about
    // the plug-in.
    EXPECT_EQ(request->worker_type(), common::WORKER_TYPE_ASR);
    EXPECT_EQ(request->plugin_id(), "asr");

    agent.services.pluginControl.StartPluginReplies.push(
        UnaryReply<pm::StartPluginResponse>::success(reply<pm::StartPluginResponse>(true)));
    EXPECT_TRUE(waitForTask(ops.startPlugin("asr")));
    EXPECT_EQ(ops.state().message, "插件启动成功");
    EXPECT_EQ(ops.state().progress, 1.0);
    EXPECT_EQ(ops.state().stageMessage, "启动完成");
}

TEST_F(PluginControlTest, StopAndRestartKeepThePluginIdAndRecordNoFailure)
{
    auto& ops = operations();
    agent.services.pluginControl.StartPluginReplies.push(
        UnaryReply<pm::StartPluginResponse>::success(reply<pm::StartPluginResponse>(true)));
    // Leaves "asr" as the plug-in id and a progress of 1.0 in the state, which the checks after
    // the stop and the restart are measured against.
    waitForTask(ops.startPlugin("asr"));

    auto refused = reply<pm::StopPluginResponse>(false);
    // The refusal carries an error code but no message, so a failure record in the state could
    // only have come from this code.
    refused.mutable_error()->set_code(common::ERROR_CODE_INTERNAL_ERROR);
    agent.services.pluginControl.StopPluginReplies.push(UnaryReply<pm::StopPluginResponse>::success(refused));
    EXPECT_FALSE(waitForTask(ops.stopPlugin("tts")));
    EXPECT_EQ(ops.state().error, "停止插件失败") << "the stop's error record is not consulted";
    EXPECT_FALSE(ops.state().failure);
    // The id from the start stays, although "tts" was the plug-in to stop.
    EXPECT_EQ(ops.state().pluginId, "asr");

    agent.services.pluginControl.RestartPluginReplies.push(
        UnaryReply<pm::RestartPluginResponse>::success(reply<pm::RestartPluginResponse>(true)));
    EXPECT_TRUE(waitForTask(ops.restartPlugin("tts")));
    EXPECT_EQ(ops.state().message, "插件重启成功");
    // The 1.0 left by the start is gone, so a finished restart shows no progress.
    EXPECT_FALSE(ops.state().progress);
}

TEST_F(PluginControlTest, IdOnlyOperationsNeedTheCachedWorkerType)
{
    auto& ops = operations();
    // A full copy, compared after five refusals: none of them may leave an error, a message or a
    // busy flag behind.
    const PluginOperationState before = ops.state();
    EXPECT_THROW(waitForTask(ops.startPlugin("unknown")), PluginOperationRefused);
    EXPECT_THROW(waitForTask(ops.stopPlugin("unknown")), PluginOperationRefused);
    EXPECT_THROW(waitForTask(ops.restartPlugin("unknown")), PluginOperationRefused);
    EXPECT_THROW(waitForTask(ops.setAutoStart("unknown", true)), PluginOperationRefused);
    EXPECT_THROW(waitForTask(ops.setDevicePreference("unknown", PluginDevicePreference::automatic, false)),
        PluginOperationRefused);
    EXPECT_EQ(ops.state(), before);
    EXPECT_EQ(agent.services.pluginControl.StartPluginRequests.size(), 0u);
    // The exception type was already required for this same call above; here only its sentence is
    // compared.
    try {
        waitForTask(ops.startPlugin("unknown"));
    } catch (const PluginOperationRefused& refusal) {
        EXPECT_STREQ(refusal.what(), "未找到插件类型，请先刷新已安装插件列表");
    }
}

TEST_F(PluginControlTest, AutoStartAndDevicePreference)
{
    auto& ops = operations();
    auto stored = reply<pm::SetPluginAutoStartResponse>(true);
    // An error record with the success code must not turn the reply into a failure.
    stored.mutable_error()->set_code(common::ERROR_CODE_SUCCESS);
    agent.services.pluginControl.SetPluginAutoStartReplies.push(UnaryReply<pm::SetPluginAutoStartResponse>::success(stored));
    EXPECT_TRUE(waitForTask(ops.setAutoStart("tts", false)));
    EXPECT_EQ(ops.state().message, QString()) << "the reply's empty message stands";
    EXPECT_FALSE(agent.services.pluginControl.SetPluginAutoStartRequests.last()->enabled());

    agent.services.pluginControl.SetPluginDevicePreferenceReplies.push(
        UnaryReply<pm::SetPluginDevicePreferenceResponse>::success(reply<pm::SetPluginDevicePreferenceResponse>(true)));
    EXPECT_TRUE(waitForTask(ops.setDevicePreference("tts", PluginDevicePreference::cpuPreferred, true)));
    // Here an empty message is replaced by a fixed text, whereas the automatic start above keeps
    // it empty.
    EXPECT_EQ(ops.state().message, "设备策略已保存");
    const auto request = agent.services.pluginControl.SetPluginDevicePreferenceRequests.last();
    // The client's own preference must arrive as the matching protocol value.
    EXPECT_EQ(request->preference(), pm::PLUGIN_DEVICE_PREFERENCE_CPU_PREFERRED);
    EXPECT_TRUE(request->restart_if_running());
    EXPECT_EQ(request->worker_type(), common::WORKER_TYPE_TTS);

    agent.services.pluginControl.SetPluginDevicePreferenceReplies.push(
        UnaryReply<pm::SetPluginDevicePreferenceResponse>::success(reply<pm::SetPluginDevicePreferenceResponse>(false)));
    EXPECT_FALSE(waitForTask(ops.setDevicePreference("tts", PluginDevicePreference::automatic, false)));
    EXPECT_EQ(ops.state().error, "设备策略保存失败");
}

TEST_F(PluginControlTest, PlanRoutesByTheSignedInUser)
{
    auto& ops = operations();
    pm::GetPluginInstallPlanResponse plan;
    plan.set_selected_runtime_id("cuda-12");
    plan.set_total_download_bytes(900);
    // Queued on the market service, which is the one used while a user is signed in; the request
    // then carries the user id.
    agent.services.pluginMarket.GetPluginInstallPlanReplies.push(UnaryReply<pm::GetPluginInstallPlanResponse>::success(plan));
    const PluginInstallPlan loaded =
        waitForTask(ops.getInstallPlan(marketEntry("asr", common::WORKER_TYPE_ASR), PluginDevicePreference::gpuPreferred));
    EXPECT_EQ(loaded.selectedRuntimeId, "cuda-12");
    EXPECT_EQ(agent.services.pluginMarket.GetPluginInstallPlanRequests.last()->user_id(), "user-1");

    // Without a user the plan comes from the preparation service and the user id stays empty, so
    // the next reply is queued there.
    steered.loggedIn = false;
    pm::GetPluginInstallPlanResponse failed;
    failed.mutable_error()->set_code(common::ERROR_CODE_INTERNAL_ERROR);
    agent.services.pluginPreparation.GetPluginInstallPlanReplies.push(
        UnaryReply<pm::GetPluginInstallPlanResponse>::success(failed));
    // An error inside a delivered reply is thrown to the caller instead of being returned as an
    // empty plan.
    EXPECT_THROW(waitForTask(ops.getInstallPlan(marketEntry("asr", common::WORKER_TYPE_ASR), PluginDevicePreference::automatic)),
        CommonPublicFailure);
    EXPECT_TRUE(agent.services.pluginPreparation.GetPluginInstallPlanRequests.last()->user_id().empty());
    EXPECT_FALSE(ops.state().error) << "the plan leaves the state alone";
}

TEST_F(PluginControlTest, AcceptancesNeedAUserAndARevokeKeepsTheBusyFlag)
{
    auto& ops = operations();
    pm::ListPluginGPUAcceptancesResponse listed;
    auto* record = listed.add_records();
    record->set_acceptance_id("acc-1");
    record->set_state(pm::PLUGIN_GPU_ACCEPTANCE_STATE_ACCEPTED);
    agent.services.pluginMarket.ListPluginGPUAcceptancesReplies.push(
        UnaryReply<pm::ListPluginGPUAcceptancesResponse>::success(listed));
    const auto records = waitForTask(ops.listGPUAcceptances());
    ASSERT_EQ(records.size(), 1u);
    const auto listRequest = agent.services.pluginMarket.ListPluginGPUAcceptancesRequests.last();
    // An empty plug-in id asks for every plug-in, and inactive records are included so that the
    // audit also shows acceptances that no longer hold.
    EXPECT_TRUE(listRequest->plugin_id().empty());
    EXPECT_TRUE(listRequest->include_inactive());

    // The reply echoes the listed record; `record` still points into `listed`, which stays alive
    // and unchanged.
    pm::RevokePluginGPUAcceptanceResponse revoked;
    *revoked.mutable_record() = *record;
    agent.services.pluginMarket.RevokePluginGPUAcceptanceReplies.push(
        UnaryReply<pm::RevokePluginGPUAcceptanceResponse>::success(revoked));
    EXPECT_TRUE(waitForTask(ops.revokeGPUAcceptance(records[0])));
    EXPECT_EQ(ops.state().message, "GPU Runtime 接受已撤回");
    EXPECT_FALSE(ops.state().isLoading);
    const auto revokeRequest = agent.services.pluginMarket.RevokePluginGPUAcceptanceRequests.last();
    // The request id ends with the acceptance id, which ties it to one record. Matching the whole
    // string works only if the number in the middle is the same on every run.
    EXPECT_EQ(revokeRequest->request_id(), "gpu-revoke-1700000000000000-acc-1");
    EXPECT_EQ(revokeRequest->reason(), "user_requested_from_plugin_manager");

    // Signing out after the successful calls shows that the user is checked on each call and not
    // remembered.
    steered.loggedIn = false;
    try {
        waitForTask(ops.listGPUAcceptances());
        ADD_FAILURE() << "listed without a user";
    } catch (const PluginOperationRefused& refusal) {
        EXPECT_STREQ(refusal.what(), "用户身份不可用");
    }
}

TEST_F(PluginControlTest, ClearingErrorForgetsTheRetryAndClearingMessageKeepsTheError)
{
    auto& ops = operations();
    // This refusal brings its own text, which becomes the error as it is.
    agent.services.pluginMarket.UninstallPluginReplies.push(
        UnaryReply<pm::UninstallPluginResponse>::success(reply<pm::UninstallPluginResponse>(false, "占用中")));
    waitForTask(ops.uninstallMarketPlugin(marketEntry("asr", common::WORKER_TYPE_ASR), {}));
    // Clearing the message must leave both the error and the stored retry alone.
    ops.clearMessage();
    EXPECT_EQ(ops.state().error, "占用中");
    EXPECT_TRUE(ops.state().canRetry);
    // Clearing the error also drops the stored operation, so the retry below returns false and
    // needs no queued reply.
    ops.clearError();
    EXPECT_FALSE(ops.state().error);
    EXPECT_FALSE(ops.state().canRetry);
    EXPECT_FALSE(waitForTask(ops.retryLastOperation()));
}

} // namespace
} // namespace tolvane
