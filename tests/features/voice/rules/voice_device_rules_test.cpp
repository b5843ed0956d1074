#include "features/voice/domain/voice_device_rules.h"

#include "voice_rule_expect.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

namespace speech = brivanta::facade::speech;
using test::stateErrorOf;

const QString kInvalid = QStringLiteral("Node 返回的音频设备 snapshot 无效");

speech::AudioRouterDevice device(const std::string& id, speech::AudioRouterDeviceKind kind, bool systemDefault = false,
    std::uint64_t generation = 4)
{
    speech::AudioRouterDevice d;
    d.set_device_id(id);
    d.set_kind(kind);
    d.set_label("Label " + id);
    d.set_system_default(systemDefault);
    d.set_availability(speech::AUDIO_ROUTER_DEVICE_AVAILABILITY_AVAILABLE);
    d.mutable_capabilities()->set_supports_capture(kind == speech::AUDIO_ROUTER_DEVICE_KIND_INPUT);
    d.mutable_capabilities()->set_supports_playback(kind == speech::AUDIO_ROUTER_DEVICE_KIND_OUTPUT);
    d.set_device_generation(generation);
    return d;
}

AudioRouterDevices devices()
{
    return {device("default", speech::AUDIO_ROUTER_DEVICE_KIND_INPUT, true),
        device("mic-2", speech::AUDIO_ROUTER_DEVICE_KIND_INPUT),
        device("default", speech::AUDIO_ROUTER_DEVICE_KIND_OUTPUT, true)};
}

AudioRouterSelection systemDefault(speech::AudioRouterDeviceKind kind)
{
    AudioRouterSelection s;
    s.set_kind(kind);
    s.set_mode(speech::AUDIO_ROUTER_SELECTION_MODE_SYSTEM_DEFAULT);
    return s;
}

AudioRouterSelection fixed(speech::AudioRouterDeviceKind kind, const std::string& id, std::uint64_t generation = 4)
{
    AudioRouterSelection s;
    s.set_kind(kind);
    s.set_mode(speech::AUDIO_ROUTER_SELECTION_MODE_FIXED);
    s.set_fixed_device_id(id);
    s.set_expected_device_generation(generation);
    return s;
}

AudioRouterSettings settings(std::uint64_t revision, AudioRouterSelection input = systemDefault(speech::AUDIO_ROUTER_DEVICE_KIND_INPUT),
    AudioRouterSelection output = systemDefault(speech::AUDIO_ROUTER_DEVICE_KIND_OUTPUT))
{
    AudioRouterSettings s;
    s.set_revision(revision);
    *s.mutable_input() = std::move(input);
    *s.mutable_output() = std::move(output);
    return s;
}

TEST(VoiceDeviceSnapshotRuleTest, RefusesMalformedDeviceLists)
{
    EXPECT_EQ(stateErrorOf([] { validateVoiceDeviceSnapshot(devices(), 4, settings(1)); }), QString());

    AudioRouterDevices many;
    for (int i = 0; i < 128; ++i) {
        many.push_back(device("in-" + std::to_string(i), speech::AUDIO_ROUTER_DEVICE_KIND_INPUT, i == 0));
        many.push_back(device("out-" + std::to_string(i), speech::AUDIO_ROUTER_DEVICE_KIND_OUTPUT, i == 0));
    }
    EXPECT_EQ(stateErrorOf([&] { validateVoiceDeviceSnapshot(many, 4, settings(1)); }), QString());
    many.push_back(device("in-extra", speech::AUDIO_ROUTER_DEVICE_KIND_INPUT));
    EXPECT_EQ(stateErrorOf([&] { validateVoiceDeviceSnapshot(many, 4, settings(1)); }), kInvalid);

    std::vector<AudioRouterDevices> bad(6, devices());
    bad[0][1].set_device_id("default");                       // two inputs "default"
    bad[1][1].set_device_generation(3);                       // another topology
    bad[2][1].mutable_capabilities()->set_supports_playback(true);
    bad[3][1].set_label("  ");
    bad[4][1].set_availability(speech::AUDIO_ROUTER_DEVICE_AVAILABILITY_UNSPECIFIED);
    bad[5][1].set_kind(speech::AUDIO_ROUTER_DEVICE_KIND_UNSPECIFIED);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_EQ(stateErrorOf([&] { validateVoiceDeviceSnapshot(bad[i], 4, settings(1)); }), kInvalid) << "case " << i;
    }
    EXPECT_EQ(stateErrorOf([] { validateVoiceDeviceSnapshot(devices(), 0, settings(1)); }), kInvalid);
    EXPECT_EQ(stateErrorOf([] { validateVoiceDeviceSnapshot({}, 4, settings(1)); }), kInvalid);

    const AudioRouterDevices inputsOnly{devices()[0], devices()[1]};
    EXPECT_EQ(stateErrorOf([&] { validateVoiceDeviceSnapshot(inputsOnly, 4, settings(1)); }),
        QStringLiteral("Node 返回的音频设备 snapshot 缺少输入、输出或设置"));
    EXPECT_EQ(stateErrorOf([] { validateVoiceDeviceSnapshot(devices(), 4, settings(0)); }),
        QStringLiteral("Node 返回的音频设备 snapshot 缺少输入、输出或设置"));
}

TEST(VoiceDeviceSnapshotRuleTest, ChecksEachSelectionAgainstTheDevices)
{
    const auto in = speech::AUDIO_ROUTER_DEVICE_KIND_INPUT;
    const auto out = speech::AUDIO_ROUTER_DEVICE_KIND_OUTPUT;
    auto unavailable = devices();
    unavailable[1].set_availability(speech::AUDIO_ROUTER_DEVICE_AVAILABILITY_PERMISSION_DENIED);
    auto noDefaultOutput = devices();
    noDefaultOutput[2].set_system_default(false);
    auto defaultWithId = systemDefault(in);
    defaultWithId.set_fixed_device_id("mic-2");
    auto defaultWithGeneration = systemDefault(in);
    defaultWithGeneration.set_expected_device_generation(4);
    AudioRouterSelection unspecified;
    unspecified.set_kind(in);

    struct Case {
        AudioRouterDevices devices;
        AudioRouterSettings settings;
        const char* error;
    };
    const Case cases[] = {
        {devices(), settings(2, fixed(in, "mic-2")), ""},
        {devices(), settings(2, fixed(in, "mic-2", 3)), "Node 固定音频设备选择无效"},
        {unavailable, settings(2, fixed(in, "mic-2")), "Node 固定音频设备选择无效"},
        {devices(), settings(2, fixed(in, "mic-9")), "Node 固定音频设备选择无效"},
        {devices(), settings(2, defaultWithId), "Node 系统默认音频设备选择无效"},
        {devices(), settings(2, defaultWithGeneration), "Node 系统默认音频设备选择无效"},
        {noDefaultOutput, settings(2), "Node 系统默认音频设备选择无效"},
        {devices(), settings(2, systemDefault(out)), "Node 音频设备选择类别不匹配"},
        {devices(), settings(2, unspecified), "Node 音频设备选择模式未指定"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stateErrorOf([&] { validateVoiceDeviceSnapshot(c.devices, 4, c.settings); }), QString::fromUtf8(c.error))
            << c.error;
    }
}

TEST(VoiceDeviceCasRuleTest, AcceptsOnlyTheNextRevisionWithTheRequestedSelections)
{
    const auto before = settings(5);
    const auto input = fixed(speech::AUDIO_ROUTER_DEVICE_KIND_INPUT, "mic-2");
    const auto output = systemDefault(speech::AUDIO_ROUTER_DEVICE_KIND_OUTPUT);
    speech::GetAudioRouterDeviceSettingsResponse answer;
    *answer.mutable_settings() = settings(6, input, output);
    EXPECT_EQ(validateVoiceDeviceCas(before, devices(), 4, input, output, answer).revision(), 6u);

    auto skipped = answer;
    skipped.mutable_settings()->set_revision(7);
    auto otherInput = answer;
    *otherInput.mutable_settings()->mutable_input() = systemDefault(speech::AUDIO_ROUTER_DEVICE_KIND_INPUT);
    auto refused = answer;
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    EXPECT_EQ(stateErrorOf([&] { validateVoiceDeviceCas(before, devices(), 4, input, output, skipped); }),
        QStringLiteral("Node 返回的音频设备设置 CAS 结果不一致"));
    EXPECT_EQ(stateErrorOf([&] { validateVoiceDeviceCas(before, devices(), 4, input, output, otherInput); }),
        QStringLiteral("Node 返回的音频设备设置 CAS 结果不一致"));
    EXPECT_EQ(stateErrorOf([&] { validateVoiceDeviceCas(before, devices(), 4, input, output, refused); }),
        QStringLiteral("Node 未接受音频设备设置"));
}

TEST(VoiceDeviceCasRuleTest, ReconcilesTheAnswerWithTheWatchedState)
{
    const auto before = settings(5);
    const auto answer = settings(6, fixed(speech::AUDIO_ROUTER_DEVICE_KIND_INPUT, "mic-2"));
    const auto sameRevisionOther = settings(6);
    struct Case {
        AudioRouterSettings watched;
        std::int64_t generationNow;
        const char* error;
        VoiceDeviceCasDecision decision;
    };
    const Case cases[] = {
        {before, 4, "", VoiceDeviceCasDecision::apply},
        {answer, 4, "", VoiceDeviceCasDecision::ignore},
        {settings(7), 4, "", VoiceDeviceCasDecision::ignore},
        {before, 5, "", VoiceDeviceCasDecision::ignore},
        {before, 3, "本机音频设备状态发生回退", VoiceDeviceCasDecision::ignore},
        {settings(4), 4, "本机音频设备状态发生回退", VoiceDeviceCasDecision::ignore},
        {sameRevisionOther, 4, "音频设备 CAS 响应与已推进 watch 状态冲突", VoiceDeviceCasDecision::ignore},
    };
    for (const auto& c : cases) {
        VoiceDeviceCasDecision decision = VoiceDeviceCasDecision::ignore;
        EXPECT_EQ(stateErrorOf([&] { decision = reconcileVoiceDeviceCas(answer, before, 4, c.watched, c.generationNow); }),
            QString::fromUtf8(c.error));
        EXPECT_EQ(decision, c.decision) << c.watched.revision() << " @" << c.generationNow;
    }
}

TEST(VoiceDeviceConversionTest, EndpointDevicesBecomeAvailableRouterDevicesOfTheTopology)
{
    const AudioEndpointTopology topology{9,
        {{QStringLiteral("default"), QStringLiteral("Mic"), AudioEndpointDeviceKind::input, true, {48000}, 1},
            {QStringLiteral("spk"), QStringLiteral("Speaker"), AudioEndpointDeviceKind::output, false, {}, 0}}};
    const auto converted = audioRouterDevicesForTopology(topology);
    ASSERT_EQ(converted.size(), 2u);
    EXPECT_EQ(converted[0].kind(), speech::AUDIO_ROUTER_DEVICE_KIND_INPUT);
    EXPECT_TRUE(converted[0].capabilities().supports_capture());
    EXPECT_FALSE(converted[0].capabilities().supports_playback());
    EXPECT_EQ(converted[0].capabilities().sample_rates_hz_size(), 1);
    EXPECT_EQ(converted[0].capabilities().maximum_channels(), 1u);
    EXPECT_EQ(converted[1].kind(), speech::AUDIO_ROUTER_DEVICE_KIND_OUTPUT);
    EXPECT_TRUE(converted[1].capabilities().supports_playback());
    for (const auto& d : converted) {
        EXPECT_EQ(d.device_generation(), 9u);
        EXPECT_EQ(d.availability(), speech::AUDIO_ROUTER_DEVICE_AVAILABILITY_AVAILABLE);
    }

    EXPECT_EQ(fixedVoiceDevice(fixed(speech::AUDIO_ROUTER_DEVICE_KIND_INPUT, " mic-2 ")), QStringLiteral("mic-2"));
    EXPECT_EQ(fixedVoiceDevice(fixed(speech::AUDIO_ROUTER_DEVICE_KIND_INPUT, "  ")), std::nullopt);
    EXPECT_EQ(fixedVoiceDevice(systemDefault(speech::AUDIO_ROUTER_DEVICE_KIND_INPUT)), std::nullopt);
    EXPECT_EQ(fixedVoiceDevice(std::nullopt), std::nullopt);

    VoiceDeviceState state;
    state.settings = settings(1);
    state.generation = 9;
    AudioEndpointEvidence evidence;
    evidence.topologyGeneration = 9;
    EXPECT_EQ(stateErrorOf([&] { requireEndpointTopologyAccepted(state, evidence); }), QString());
    evidence.topologyGeneration = 10;
    EXPECT_EQ(stateErrorOf([&] { requireEndpointTopologyAccepted(state, evidence); }),
        QStringLiteral("Node 尚未接受 endpoint 实际设备拓扑"));
}

} // namespace
} // namespace tolvane
