// The audio device card over the voice device controller and the fake node agent's audio router:
// what a choice sends, and that nothing can be chosen before the topology is accepted.

#include "features/settings/speech_routing/voice_audio_device_card.h"

#include "tests/features/voice/session/voice_session_fixture.h"

#include <QComboBox>

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;

TEST(VoiceAudioDeviceCardTest, AChoiceSendsItsDirectionWithTheGenerationAndKeepsTheOther)
{
    VoiceRig rig;
    rig.endpoint->devices.push_back(
        {QStringLiteral("usb-mic"), QStringLiteral("USB 麦克风"), AudioEndpointDeviceKind::input, false, {}, 0});
    const VoiceDeviceState state = testing::waitForTask(rig.devices->refresh());
    ASSERT_TRUE(state.ready());
    VoiceAudioDeviceCard card(rig.devices);
    auto* input = card.findChild<QComboBox*>("speech_input_device");
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->isEnabled());
    const int usb = input->findData(QStringLiteral("usb-mic"));
    ASSERT_GE(usb, 1);

    input->activated(usb);
    EXPECT_TRUE(card.saving());
    ASSERT_TRUE(pumpUntil([&] { return !card.saving(); }));
    auto sent = rig.node.deviceUpdates.last();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->input().mode(), sp::AUDIO_ROUTER_SELECTION_MODE_FIXED);
    EXPECT_EQ(sent->input().fixed_device_id(), "usb-mic");
    EXPECT_EQ(static_cast<std::int64_t>(sent->input().expected_device_generation()), state.generation);
    EXPECT_EQ(sent->output().SerializeAsString(), state.settings->output().SerializeAsString());

    // Back to the system default: no device id, no generation.
    card.choose(true, QString::fromLatin1(VoiceAudioDeviceCard::kSystemDefault));
    ASSERT_TRUE(pumpUntil([&] { return !card.saving(); }));
    sent = rig.node.deviceUpdates.last();
    EXPECT_EQ(sent->input().mode(), sp::AUDIO_ROUTER_SELECTION_MODE_SYSTEM_DEFAULT);
    EXPECT_EQ(sent->input().fixed_device_id(), "");
    EXPECT_EQ(sent->input().expected_device_generation(), 0u);
}

TEST(VoiceAudioDeviceCardTest, NothingCanBeChosenBeforeTheTopologyIsAccepted)
{
    VoiceRig rig;
    rig.endpoint->devices.pop_back();   // no output: the topology is refused
    const VoiceDeviceState state = testing::waitForTask(rig.devices->refresh());
    ASSERT_TRUE(state.error);
    ASSERT_EQ(state.generation, 0);
    VoiceAudioDeviceCard card(rig.devices);
    EXPECT_NE(card.findChild<QWidget*>("speech_device_error"), nullptr);
    EXPECT_NE(card.findChild<QWidget*>("speech_device_retry"), nullptr);
    for (const char* key : {"speech_input_device", "speech_output_device"}) {
        auto* choice = card.findChild<QComboBox*>(key);
        ASSERT_NE(choice, nullptr) << key;
        EXPECT_FALSE(choice->isEnabled()) << key;
    }
    card.choose(false, QString::fromLatin1(VoiceAudioDeviceCard::kSystemDefault));
    EXPECT_FALSE(card.saving());
    EXPECT_EQ(rig.node.deviceUpdates.size(), 0u);
}

} // namespace
} // namespace tolvane::test
