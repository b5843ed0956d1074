/*
 * Checks the voice device controller against the fixture's audio endpoint and fake node. A refresh
 * reads the local devices, reports them to the node under a generation number and takes over the
 * node's settings; updateSelection then sends a change that names the revision it is based on. The
 * node's device events must arrive in sequence, and a broken order, a denied permission or a
 * missing device ends up as the error in the controller's state.
 */
#include "voice_session_fixture.h"

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;

// The selection names the device generation it was made for, so the caller passes the one from the
// state it has just read; an older one is refused.
sp::AudioRouterDeviceSelection fixedInput(const std::string& id, std::int64_t generation)
{
    sp::AudioRouterDeviceSelection selection;
    selection.set_kind(sp::AUDIO_ROUTER_DEVICE_KIND_INPUT);
    selection.set_mode(sp::AUDIO_ROUTER_SELECTION_MODE_FIXED);
    selection.set_fixed_device_id(id);
    selection.set_expected_device_generation(static_cast<std::uint64_t>(generation));
    return selection;
}

TEST(VoiceDeviceControllerTest, ReportsTheTopologyFollowsTheSnapshotAndUpdatesByCompareAndSet)
{
    VoiceRig rig;
    // The fixture starts with two devices, so this microphone makes three and gives the update
    // something new to choose.
    rig.endpoint->devices.push_back(
        {QStringLiteral("usb-mic"), QStringLiteral("USB 麦克风"), AudioEndpointDeviceKind::input, false, {}, 0});
    const VoiceDeviceState state = testing::waitForTask(rig.devices->refresh());
    ASSERT_TRUE(state.ready()) << errorText(state.error).toStdString();
    EXPECT_EQ(state.devices.size(), 3u);
    const auto report = rig.node.topologies.last();
    ASSERT_TRUE(report);
    EXPECT_EQ(static_cast<std::int64_t>(report->device_generation()), state.generation);

    testing::waitForTask(rig.devices->updateSelection(fixedInput("usb-mic", state.generation), state.settings->output()));
    ASSERT_TRUE(rig.devices->state().settings);
    EXPECT_EQ(rig.devices->state().settings->revision(), 2u);
    EXPECT_EQ(rig.devices->state().settings->input().fixed_device_id(), "usb-mic");
    const auto update = rig.node.deviceUpdates.last();
    ASSERT_TRUE(update);
    // The request names revision 1, the one it was made from, and the node's answer moves the
    // state to revision 2.
    EXPECT_EQ(update->expected_revision(), 1u);

    // A selection the devices do not allow is refused before anything is sent.
    EXPECT_THROW(testing::waitForTask(rig.devices->updateSelection(fixedInput("usb-mic", state.generation - 1),
                     state.settings->output())),
        StateError);
    EXPECT_EQ(rig.node.deviceUpdates.size(), 1u);
}

TEST(VoiceDeviceControllerTest, BrokenEventsAndMissingDevicesEndInTheStateError)
{
    {
        VoiceRig rig;
        rig.endpoint->devices.pop_back();   // no output
        const VoiceDeviceState state = testing::waitForTask(rig.devices->refresh());
        EXPECT_EQ(errorText(state.error), QStringLiteral("本机音频输入或输出设备不可用"));
        // An incomplete set of devices is not reported to the node; the refresh stops at the local
        // check.
        EXPECT_EQ(rig.node.topologies.size(), 0u);
    }
    {
        VoiceRig rig;
        ASSERT_TRUE(testing::waitForTask(rig.devices->refresh()).ready());
        sp::AudioRouterDeviceEvent gap;
        // The next event due has sequence 2, so 3 means one was lost. Generation and permission
        // are both in order, which leaves the gap as the only cause of the error.
        gap.set_sequence(3);
        gap.set_device_generation(static_cast<std::uint64_t>(rig.devices->state().generation));
        gap.mutable_permission_changed()->set_availability(sp::AUDIO_ROUTER_DEVICE_AVAILABILITY_AVAILABLE);
        rig.node.deviceEvents.push(gap);
        ASSERT_TRUE(pumpUntil([&] { return bool(rig.devices->state().error); }));
        EXPECT_EQ(errorText(rig.devices->state().error), QStringLiteral("音频设备事件失序或缺少拓扑代次"));
    }
    {
        VoiceRig rig;
        ASSERT_TRUE(testing::waitForTask(rig.devices->refresh()).ready());
        sp::AudioRouterDeviceEvent denied;
        // This event is in sequence, so it is applied, and the error comes from what it says.
        denied.set_sequence(2);
        denied.set_device_generation(static_cast<std::uint64_t>(rig.devices->state().generation));
        denied.mutable_permission_changed()->set_kind(sp::AUDIO_ROUTER_DEVICE_KIND_INPUT);
        denied.mutable_permission_changed()->set_availability(sp::AUDIO_ROUTER_DEVICE_AVAILABILITY_PERMISSION_DENIED);
        rig.node.deviceEvents.push(denied);
        ASSERT_TRUE(pumpUntil([&] { return bool(rig.devices->state().error); }));
        EXPECT_EQ(errorText(rig.devices->state().error), QStringLiteral("音频设备权限不可用"));
        // A denied permission sets the error but keeps the device list.
        EXPECT_EQ(rig.devices->state().devices.size(), 2u);
        rig.node.deviceEvents.end();
        ASSERT_TRUE(pumpUntil([&] { return errorText(rig.devices->state().error) == QStringLiteral("音频设备权限不可用"); }));
    }
}

} // namespace
} // namespace tolvane::test
