// The runtime status of one plug-in on demand: through the installed list's worker-type cache,
// none on every failure, fetched again after an operation on that plug-in or a refresh of all.

#include "tests/features/plugins/state/plugin_state_fixture.h"

namespace tolvane {
namespace {

using test::pumpUntil;

// The device fields are fixed to a degraded case, GPU preferred but CPU in use with a reason, so
// each of the three can be told apart when the mapped record is checked.
pm::GetPluginStatusResponse statusReply(pm::WorkerStatus run, const std::string& workerError = {})
{
    pm::GetPluginStatusResponse reply;
    auto* status = reply.mutable_status();
    status->set_run_status(run);
    status->set_error_message(workerError);
    status->set_device_preference(pm::PLUGIN_DEVICE_PREFERENCE_GPU_PREFERRED);
    status->set_execution_device(pm::PLUGIN_EXECUTION_DEVICE_CPU);
    status->set_degraded(true);
    status->set_runtime_selection_reason(pm::PLUGIN_RUNTIME_SELECTION_REASON_ACCELERATOR_RUNTIME_NOT_INSTALLED);
    return reply;
}

class PluginRuntimeStatusTest : public PluginStateFixture {
protected:
    // Waits until loading is over and returns two levels of absence: a null pointer means the
    // notifier holds no value at all, while a pointer to an empty optional means it settled on
    // having no status.
    const std::optional<PluginRuntimeStatus>* settled(PluginRuntimeStatusNotifier& notifier)
    {
        EXPECT_TRUE(pumpUntil([&] { return !notifier.state().isLoading(); }));
        return notifier.state().valueOrNull();
    }

    std::size_t statusCalls() const { return agent.services.pluginStatus.GetPluginStatusRequests.size(); }
};

TEST_F(PluginRuntimeStatusTest, AnIdNotYetInTheCacheOrASignedOutUserGivesNoneWithoutACall)
{
    auto& early = container->read(pluginRuntimeStatusProvider(QStringLiteral("asr")));
    const auto* value = settled(early);
    // The outcome must be a settled "none", not an error, so the pointer has to be there even
    // though the optional behind it is empty.
    ASSERT_TRUE(value);
    EXPECT_FALSE(value->has_value());
    EXPECT_EQ(statusCalls(), 0u) << "the list has not reported the id's worker type yet";

    // With the list loaded, "tts" has a known worker type, which leaves being signed out as the
    // sole reason for the missing call. A second id is used because the status for "asr" has
    // already settled.
    loadedList();
    steered.loggedIn = false;
    auto& signedOut = container->read(pluginRuntimeStatusProvider(QStringLiteral("tts")));
    EXPECT_FALSE(settled(signedOut)->has_value());
    EXPECT_EQ(statusCalls(), 0u);
}

TEST_F(PluginRuntimeStatusTest, TheWorkersErrorTextNeverReachesTheRecordAndFailuresGiveNone)
{
    loadedList();
    agent.services.pluginStatus.GetPluginStatusReplies.push(
        UnaryReply<pm::GetPluginStatusResponse>::success(statusReply(pm::WORKER_STATUS_ERROR, "CUDA OOM at /home/x")));
    auto& asr = container->read(pluginRuntimeStatusProvider(QStringLiteral("asr")));
    const auto* value = settled(asr);
    ASSERT_TRUE(value && value->has_value());
    const PluginRuntimeStatus& status = **value;
    // The caller gave just the id "asr"; the worker type in the request came from the installed
    // list's cache.
    EXPECT_EQ(agent.services.pluginStatus.GetPluginStatusRequests.last()->worker_type(), common::WORKER_TYPE_ASR);
    EXPECT_EQ(status.status, PluginRunStatus::error);
    // The record still says that something went wrong, but in a text of its own in place of the
    // worker's, which can contain paths and other internals.
    ASSERT_TRUE(status.errorMessage);
    EXPECT_FALSE(status.errorMessage->contains("CUDA")) << status.errorMessage->toStdString();
    EXPECT_EQ(status.devicePreference, PluginDevicePreference::gpuPreferred);
    EXPECT_EQ(status.executionDevice, PluginExecutionDevice::cpu);
    EXPECT_EQ(status.runtimeSelectionReason, PluginRuntimeSelectionReason::acceleratorRuntimeNotInstalled);

    // This call succeeds at transport level and carries its failure inside the reply, so both
    // levels have to be checked to end up with no status.
    pm::GetPluginStatusResponse refused;
    refused.mutable_error()->set_code(common::ERROR_CODE_PLUGIN_NOT_FOUND);
    // Queued replies are used in order, so this one answers the "tts" read and the transport
    // failure after it answers the VLM read. Swapping the reads would swap the cases.
    agent.services.pluginStatus.GetPluginStatusReplies.push(UnaryReply<pm::GetPluginStatusResponse>::success(refused));
    agent.services.pluginStatus.GetPluginStatusReplies.push(
        UnaryReply<pm::GetPluginStatusResponse>::failure(grpc::Status(grpc::StatusCode::UNAVAILABLE, "down")));
    auto& failed = container->read(pluginRuntimeStatusProvider(QStringLiteral("tts")));
    EXPECT_FALSE(settled(failed)->has_value()) << "a failed reply";
    // No VLM plug-in is in the installed list, so this lookup works from the worker type itself
    // and does not need the cache.
    auto& thrown = container->read(pluginRuntimeStatusByWorkerTypeProvider(common::WORKER_TYPE_VLM));
    EXPECT_FALSE(settled(thrown)->has_value()) << "a transport failure";
    // One call each for asr, tts and VLM: the two empty results came from failed answers, not from
    // a skipped call.
    EXPECT_EQ(statusCalls(), 3u);
}

TEST_F(PluginRuntimeStatusTest, AnOperationRefetchesOnlyItsPluginAndARefreshRefetchesAll)
{
    // A fallback answers any number of calls, so the counts below measure what was fetched and are
    // not limited by a queue.
    agent.services.pluginStatus.GetPluginStatusReplies.setFallback(
        UnaryReply<pm::GetPluginStatusResponse>::success(statusReply(pm::WORKER_STATUS_RUNNING)));
    PluginOperationNotifier& ops = operations();
    settled(container->read(pluginRuntimeStatusProvider(QStringLiteral("asr"))));
    settled(container->read(pluginRuntimeStatusProvider(QStringLiteral("tts"))));
    ASSERT_EQ(statusCalls(), 2u);

    // The agent's answer changes before the operation, so a refetched status reads stopped while
    // one kept from before would still read running.
    agent.services.pluginStatus.GetPluginStatusReplies.setFallback(
        UnaryReply<pm::GetPluginStatusResponse>::success(statusReply(pm::WORKER_STATUS_STOPPED)));
    pm::StopPluginResponse stopped;
    stopped.set_success(true);
    agent.services.pluginControl.StopPluginReplies.push(UnaryReply<pm::StopPluginResponse>::success(stopped));
    EXPECT_TRUE(testing::waitForTask(ops.stopPlugin(QStringLiteral("asr"))));
    auto& asr = container->read(pluginRuntimeStatusProvider(QStringLiteral("asr")));
    const auto* value = settled(asr);
    ASSERT_TRUE(value && value->has_value());
    EXPECT_EQ((*value)->status, PluginRunStatus::stopped) << "the card must not keep showing the worker as running";
    // Two first fetches plus one for asr make 3; a refetch of tts as well would have made it 4.
    EXPECT_EQ(statusCalls(), 3u) << "tts kept its status";

    pm::SetPluginDevicePreferenceResponse saved;
    saved.set_success(true);
    agent.services.pluginControl.SetPluginDevicePreferenceReplies.push(
        UnaryReply<pm::SetPluginDevicePreferenceResponse>::success(saved));
    EXPECT_TRUE(testing::waitForTask(ops.setDevicePreference(QStringLiteral("tts"), PluginDevicePreference::automatic, false)));
    settled(container->read(pluginRuntimeStatusProvider(QStringLiteral("tts"))));
    // Saving a device preference also counts as an operation on the plug-in, so tts is fetched
    // once more: 3 + 1 = 4.
    EXPECT_EQ(statusCalls(), 4u);

    container->read(pluginRuntimeStatusRefreshProvider).refreshAll();
    // Both statuses must settle before counting, so that the two refetches, 4 + 2 = 6, have
    // reached the agent.
    settled(container->read(pluginRuntimeStatusProvider(QStringLiteral("asr"))));
    settled(container->read(pluginRuntimeStatusProvider(QStringLiteral("tts"))));
    EXPECT_EQ(statusCalls(), 6u);
}

} // namespace
} // namespace tolvane
