#include "voice_session_fixture.h"

#include "features/voice/presentation/speech/speech_input_controls.h"

#include "core/persistence/memory_preference_store.h"
#include "core/privacy/audio/audio_consent_service.h"

#include <QToolButton>

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;

sp::GetASRCapabilitiesResponse streamingModel(bool installed)
{
    sp::GetASRCapabilitiesResponse reply;
    auto* model = reply.add_models();
    model->set_model_id("asr-stream");
    model->set_display_name("流式识别");
    model->set_installed(installed);
    model->set_supports_streaming(true);
    return reply;
}

struct DictationRig {
    DictationRig()
    {
        preferences.setBool(PreferencesAudioConsentStore::key(AudioConsentFeature::voice), true);
        SpeechInputDependencies deps;
        deps.startVoiceSession = [this](sp::VoiceRealtimePurpose purpose, bool continuous,
                                     CapabilityRoutingScope scope) -> QCoro::Task<VoiceSessionState> {
            auto starting = voice.voice->start(continuous, {}, purpose, {}, scope);
            co_await std::move(starting);
            co_return voice.voice->state();
        };
        deps.closeVoiceSession = [this] { return voice.voice->close(std::exception_ptr()); };
        deps.currentScope = [this] { return voice.scope; };
        deps.currentProjectKey = [this] { return projectKey; };
        deps.asrCapabilities = [this]() -> QCoro::Task<sp::GetASRCapabilitiesResponse> { co_return asr; };
        deps.kwsCapabilities = []() -> QCoro::Task<sp::GetKWSCapabilitiesResponse> { co_return {}; };
        speech = std::make_shared<SpeechInputController>(std::move(deps));
        QObject::connect(voice.voice.get(), &NotifierBase::changed, speech.get(),
            [this] { speech->acceptSessionState(voice.voice->state()); });
    }

    ~DictationRig()
    {
        controls.reset();
        testing::waitForTask(speech->stop());
    }

    SpeechInputControls& microphone()
    {
        if (!controls) {
            controls = std::make_unique<SpeechInputControls>(speech, consent, nullptr,
                [this](QString transcript) { composerText = transcript; });
        }
        return *controls;
    }

    QToolButton* button() { return microphone().findChild<QToolButton*>(QString::fromLatin1(SpeechInputControls::kMicrophoneKey)); }

    VoiceRig voice;
    MemoryPreferenceStore preferences;
    std::shared_ptr<AudioConsentService> consent = std::make_shared<AudioConsentService>(
        PreferencesAudioConsentStore([this]() -> PreferenceStore& { return preferences; }));
    sp::GetASRCapabilitiesResponse asr = streamingModel(true);
    QString projectKey;
    std::shared_ptr<SpeechInputController> speech;
    std::unique_ptr<SpeechInputControls> controls;
    QString composerText;
};

TEST(DictationTest, TheMicrophoneOpensASessionAndTheFinalTranscriptLandsInTheComposerOnce)
{
    DictationRig rig;
    QToolButton* mic = rig.button();
    ASSERT_TRUE(mic);
    EXPECT_EQ(mic->toolTip(), QStringLiteral("开始语音输入"));
    mic->click();
    ASSERT_TRUE(pumpUntil([&] { return rig.voice.voice->state().ready(); }))
        << errorText(rig.voice.voice->state().error).toStdString();
    EXPECT_EQ(rig.speech->mode(), SpeechInputMode::transcribing);
    EXPECT_EQ(mic->toolTip(), QStringLiteral("停止语音输入"));
    EXPECT_EQ(rig.voice.node.creates.last()->config().purpose(), sp::VOICE_REALTIME_PURPOSE_ASR);
    EXPECT_TRUE(rig.voice.node.creates.last()->config().continuous_listening());

    rig.voice.node.pushInterimTranscript("turn-1", "打开");
    rig.voice.node.pushFinalTranscript("turn-1", " 打开今天的日程 ");
    rig.voice.node.pushFinalTranscript("turn-1", " 打开今天的日程 ");
    ASSERT_TRUE(pumpUntil([&] { return rig.composerText == QStringLiteral("打开今天的日程"); }));
    rig.composerText.clear();
    rig.voice.node.pushFinalTranscript("turn-2", "再提醒我一次");
    ASSERT_TRUE(pumpUntil([&] { return !rig.composerText.isEmpty(); }));
    EXPECT_EQ(rig.composerText, QStringLiteral("再提醒我一次"));

    mic->click();
    ASSERT_TRUE(pumpUntil([&] { return rig.speech->mode() == SpeechInputMode::idle; }));
    EXPECT_EQ(rig.voice.voice->state().phase, VoiceSessionPhase::closed);
    EXPECT_EQ(mic->toolTip(), QStringLiteral("开始语音输入"));
}

TEST(DictationTest, RefusalsAndAnEndedSessionReturnToIdle)
{
    {
        DictationRig rig;
        rig.asr = streamingModel(false);
        EXPECT_THROW(testing::waitForTask(rig.speech->startTranscription({})), StateError);
        EXPECT_EQ(rig.voice.node.creates.size(), 0u);
    }
    {
        DictationRig rig;
        std::vector<QString> delivered;
        testing::waitForTask(rig.speech->startTranscription([&](QString text) { delivered.push_back(text); }));
        ASSERT_EQ(rig.speech->mode(), SpeechInputMode::transcribing);
        rig.voice.node.endWatch();
        ASSERT_TRUE(pumpUntil([&] { return rig.speech->mode() == SpeechInputMode::idle; }));
        EXPECT_TRUE(rig.speech->error().has_value());
        EXPECT_TRUE(delivered.empty());
    }
    {
        // A dictation stops when the chat switches to another thread.
        DictationRig rig;
        testing::waitForTask(rig.speech->startTranscription([](QString) {}));
        rig.projectKey = QStringLiteral("project-2");
        rig.speech->projectChanged();
        ASSERT_TRUE(pumpUntil([&] { return rig.speech->mode() == SpeechInputMode::idle; }));
    }
}

} // namespace
} // namespace tolvane::test
