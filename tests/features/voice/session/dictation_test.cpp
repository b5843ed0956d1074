/*
 * Runs speech input end to end against a fake voice node: from the microphone button or a direct
 * call, through the speech controller and a voice session, to the delivered transcript.
 * DictationRig wires the controller to the session through callbacks and feeds session changes
 * back to it, so the controller can notice when a session ends. The first group covers dictation
 * into the composer, the second transcription for a fixed space, project and thread. Work finishes
 * on the event loop, so the tests pump it until a condition holds before they look at results.
 */
#include "voice_session_fixture.h"

#include "features/voice/presentation/speech/speech_input_controls.h"

#include "core/feedback/app_feedback_notifier.h"
#include "core/persistence/memory_preference_store.h"
#include "core/privacy/audio/audio_consent_service.h"

#include <QToolButton>

namespace tolvane::test {
namespace {

namespace sp = brivanta::facade::speech;

// The installed flag is the one thing that varies, as it decides whether dictation may start.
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

// Owns all the parts of one dictation. The callbacks capture this, so the rig must stay where it
// was built, and its fields are read when a callback runs: a test may change the scope, profile,
// project key or capabilities after construction.
struct DictationRig {
    DictationRig()
    {
        // Consent is granted up front, so a press of the microphone goes on to open a session.
        preferences.setBool(PreferencesAudioConsentStore::key(AudioConsentFeature::voice), true);
        SpeechInputDependencies deps;
        // The parameters are taken by value because this is a coroutine: they are kept in its
        // frame and stay valid across the suspension, where a reference could dangle. Without a
        // target, project and thread are passed as empty strings.
        deps.startVoiceSession = [this](sp::VoiceRealtimePurpose purpose, bool continuous, CapabilityRoutingScope scope,
                                     std::optional<SpeechSessionTarget> target) -> QCoro::Task<VoiceSessionState> {
            auto starting = voice.voice->start(continuous, target ? target->projectId : QString(), purpose,
                target ? target->threadId : QString(), scope);
            co_await std::move(starting);
            // Read after the start has finished, so the controller gets the resulting state and
            // not the one before it.
            co_return voice.voice->state();
        };
        // The null exception pointer means a close that was asked for, with no failure behind it.
        deps.closeVoiceSession = [this] { return voice.voice->close(std::exception_ptr()); };
        deps.currentScope = [this] { return voice.scope; };
        deps.currentProfile = [this] { return profile; };
        deps.currentProjectKey = [this] { return projectKey; };
        deps.asrCapabilities = [this]() -> QCoro::Task<sp::GetASRCapabilitiesResponse> { co_return asr; };
        deps.kwsCapabilities = []() -> QCoro::Task<sp::GetKWSCapabilitiesResponse> { co_return {}; };
        speech = std::make_shared<SpeechInputController>(std::move(deps));
        // Without this link the controller would not hear of a session that ends by itself, and
        // the tests that call endWatch() would wait in vain. Using the controller as context
        // object drops the connection when it is destroyed.
        QObject::connect(voice.voice.get(), &NotifierBase::changed, speech.get(),
            [this] { speech->acceptSessionState(voice.voice->state()); });
    }

    ~DictationRig()
    {
        // The controls go first because their callback writes to composerText, which is declared
        // after them and would otherwise be destroyed before them. The stop is then awaited while
        // the voice rig still exists, since closing the session runs through it.
        controls.reset();
        testing::waitForTask(speech->stop());
    }

    // Built on first use, so a test can break the audio or change the capabilities before any
    // control exists, and tests that call the controller directly need no widgets. A delivered
    // transcript replaces composerText instead of being appended.
    SpeechInputControls& microphone()
    {
        if (!controls) {
            controls = std::make_unique<SpeechInputControls>(speech, consent, &feedback,
                [this](QString transcript) { composerText = transcript; });
        }
        return *controls;
    }

    // Finds the button by its object name; the pointer belongs to the controls and is good as long
    // as they are.
    QToolButton* button() { return microphone().findChild<QToolButton*>(QString::fromLatin1(SpeechInputControls::kMicrophoneKey)); }

    VoiceRig voice;
    MemoryPreferenceStore preferences;
    // The store fetches the preferences by reference through this callback, so preferences is
    // declared earlier and outlives the service.
    std::shared_ptr<AudioConsentService> consent = std::make_shared<AudioConsentService>(
        PreferencesAudioConsentStore([this]() -> PreferenceStore& { return preferences; }));
    sp::GetASRCapabilitiesResponse asr = streamingModel(true);
    QString projectKey;
    std::optional<ProfileIdentityScope> profile = ProfileIdentityScope{QStringLiteral("profile-1"), 3};
    std::shared_ptr<SpeechInputController> speech;
    AppFeedbackNotifier feedback;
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
    // The click returns before the session is open; the state becomes ready once the event loop
    // has run. A timeout prints the session's error.
    ASSERT_TRUE(pumpUntil([&] { return rig.voice.voice->state().ready(); }))
        << errorText(rig.voice.voice->state().error).toStdString();
    EXPECT_EQ(rig.speech->mode(), SpeechInputMode::transcribing);
    EXPECT_EQ(mic->toolTip(), QStringLiteral("停止语音输入"));
    // A press of the button has no target, which makes this a plain recognition session.
    EXPECT_EQ(rig.voice.node.creates.last()->config().purpose(), sp::VOICE_REALTIME_PURPOSE_ASR);
    EXPECT_TRUE(rig.voice.node.creates.last()->config().continuous_listening());

    rig.voice.node.pushInterimTranscript("turn-1", "打开");
    // The final transcript of turn-1 arrives twice and must be delivered once, with its outer
    // spaces removed.
    rig.voice.node.pushFinalTranscript("turn-1", " 打开今天的日程 ");
    rig.voice.node.pushFinalTranscript("turn-1", " 打开今天的日程 ");
    ASSERT_TRUE(pumpUntil([&] { return rig.composerText == QStringLiteral("打开今天的日程"); }));
    // Clearing makes a late repeat visible: if the second turn-1 text were delivered, the composer
    // would fill with it and the comparison with the turn-2 text would fail.
    rig.composerText.clear();
    rig.voice.node.pushFinalTranscript("turn-2", "再提醒我一次");
    ASSERT_TRUE(pumpUntil([&] { return !rig.composerText.isEmpty(); }));
    EXPECT_EQ(rig.composerText, QStringLiteral("再提醒我一次"));

    // The same button stops the dictation, and the voice session has to be closed with it, not
    // merely left unused.
    mic->click();
    ASSERT_TRUE(pumpUntil([&] { return rig.speech->mode() == SpeechInputMode::idle; }));
    EXPECT_EQ(rig.voice.voice->state().phase, VoiceSessionPhase::closed);
    EXPECT_EQ(mic->toolTip(), QStringLiteral("开始语音输入"));
}

TEST(DictationTest, RefusalsAndAnEndedSessionReturnToIdle)
{
    {
        DictationRig rig;
        // With no installed model the start is refused before the node is asked for a session,
        // hence zero creates.
        rig.asr = streamingModel(false);
        EXPECT_THROW(testing::waitForTask(rig.speech->startTranscription({})), StateError);
        EXPECT_EQ(rig.voice.node.creates.size(), 0u);
    }
    {
        DictationRig rig;
        std::vector<QString> delivered;
        testing::waitForTask(rig.speech->startTranscription([&](QString text) { delivered.push_back(text); }));
        ASSERT_EQ(rig.speech->mode(), SpeechInputMode::transcribing);
        // The node's event stream ends while listening. That counts as a failure, so an error
        // stays set after the return to idle, and no text is delivered.
        rig.voice.node.endWatch();
        ASSERT_TRUE(pumpUntil([&] { return rig.speech->mode() == SpeechInputMode::idle; }));
        EXPECT_TRUE(rig.speech->error().has_value());
        EXPECT_TRUE(delivered.empty());
    }
    {
        // A dictation stops when the chat switches to another thread.
        DictationRig rig;
        testing::waitForTask(rig.speech->startTranscription([](QString) {}));
        // The new key is set before the call, since projectChanged() takes no argument.
        rig.projectKey = QStringLiteral("project-2");
        rig.speech->projectChanged();
        ASSERT_TRUE(pumpUntil([&] { return rig.speech->mode() == SpeechInputMode::idle; }));
    }
}

// On a machine without a microphone (or whose audio cannot be opened) a press of the microphone,
// once consented, tells why it does not listen, in the tables' words for a missing device, and
// what to do about it, without the advice meant for a failure of the system: it showed nothing,
// neither a listening mark nor an error. A session lost while listening is told as well.
TEST(DictationTest, AMicrophoneThatCannotListenSaysWhy)
{
    // The two faults enter at different places, a failing open and an empty device list, but must
    // lead to the same message.
    const struct {
        const char* name;
        std::function<void(DictationRig&)> breakAudio;
    } cases[] = {
        {"no audio device", [](DictationRig& rig) {
             rig.voice.endpoint->openFailure = AudioEndpointException(AudioEndpointFailureKind::deviceUnavailable,
                 QStringLiteral("WebRTC 输入或输出设备不可用"));
         }},
        {"no device listed", [](DictationRig& rig) { rig.voice.endpoint->devices.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DictationRig rig;
        c.breakAudio(rig);
        rig.button()->click();
        // Feedback is awaited before the mode, because idle is also the mode before the press and
        // would be met at once.
        ASSERT_TRUE(pumpUntil([&] { return rig.feedback.state().has_value(); }))
            << "mode " << int(rig.speech->mode()) << ", error " << rig.speech->error().value_or(QString()).toStdString();
        EXPECT_EQ(rig.feedback.state()->severity, AppFeedbackSeverity::error);
        EXPECT_EQ(rig.feedback.state()->message.toStdString(),
            "语音输入暂不可用：本机音频输入或输出设备不可用。请连接麦克风和扬声器（或耳机），或在系统声音设置中启用它们，然后重试");
        // The cause and what to do, not the advice of a failure of the system.
        EXPECT_FALSE(rig.feedback.state()->errorGuidance.has_value());
        EXPECT_FALSE(rig.feedback.state()->diagnosticId.has_value());
        ASSERT_TRUE(pumpUntil([&] { return rig.speech->mode() == SpeechInputMode::idle; }));
        EXPECT_EQ(rig.button()->toolTip(), QStringLiteral("开始语音输入"));
    }
    {
        SCOPED_TRACE("ended while listening");
        DictationRig rig;
        rig.button()->click();
        // Waiting for both makes sure that a running session is lost, not one that is still
        // starting. The check after it shows that no feedback was there before the loss.
        ASSERT_TRUE(pumpUntil([&] { return rig.speech->mode() == SpeechInputMode::transcribing && rig.voice.voice->state().ready(); }));
        ASSERT_FALSE(rig.feedback.state().has_value());
        rig.voice.node.endWatch();
        ASSERT_TRUE(pumpUntil([&] { return rig.feedback.state().has_value(); }));
        EXPECT_TRUE(rig.feedback.state()->message.startsWith(QStringLiteral("语音输入暂不可用："))) << rig.feedback.state()->message.toStdString();
    }
}

// The space equals the rig's current one; a target in space-2 is refused further down.
const SpeechSessionTarget kVoiceTarget{QStringLiteral("space-1"), QStringLiteral("voice-project"), QStringLiteral("voice-thread")};

TEST(VoiceAssistantTranscriptionTest, ATargetedTranscriptionRunsOnTheTargetsThreadAndOutlivesAChatSwitch)
{
    DictationRig rig;
    // The project key joins project and thread with a NUL character. At the start it names the
    // target's own thread.
    rig.projectKey = QStringLiteral("voice-project") + QChar(u'\0') + QStringLiteral("voice-thread");
    std::vector<QString> delivered;
    testing::waitForTask(rig.speech->startTranscription(
        [&](QString text) { delivered.push_back(text); }, kVoiceTarget, rig.profile));
    ASSERT_EQ(rig.speech->mode(), SpeechInputMode::transcribing) << rig.speech->error().value_or(QString()).toStdString();
    const auto config = rig.voice.node.creates.last()->config();
    // Giving a target changes the purpose from recognition to voice assistant and sends the
    // target's project and thread to the node.
    EXPECT_EQ(config.purpose(), sp::VOICE_REALTIME_PURPOSE_VOICE_ASSISTANT);
    EXPECT_EQ(config.project_id(), "voice-project");
    EXPECT_EQ(config.thread_id(), "voice-thread");
    EXPECT_TRUE(config.continuous_listening());

    // The chat moves to another thread: the conversation keeps transcribing for its own.
    rig.projectKey = QStringLiteral("project-2") + QChar(u'\0') + QStringLiteral("thread-2");
    // The same call ends an untargeted dictation, as tested above. Here the target fixes the
    // thread, so the transcription goes on.
    rig.speech->projectChanged();
    rig.voice.node.pushFinalTranscript("turn-1", " 明天早上八点提醒我开会 ");
    // Also ends the wait when the mode changes, so a wrongly stopped transcription fails at the
    // checks below and not by a timeout.
    ASSERT_TRUE(pumpUntil([&] { return !delivered.empty() || rig.speech->mode() != SpeechInputMode::transcribing; }));
    EXPECT_EQ(delivered, std::vector<QString>{QStringLiteral("明天早上八点提醒我开会")});
    EXPECT_EQ(rig.speech->mode(), SpeechInputMode::transcribing);
    EXPECT_FALSE(rig.speech->error().has_value());
}

TEST(VoiceAssistantTranscriptionTest, ATargetOfAnotherSpaceOrIncompleteOrWithoutTheCurrentProfileIsRefusedBeforeASession)
{
    // The flag separates two sorts of refusal: an incomplete request, with no thread or no
    // profile, is an ArgumentError, while a complete one that does not fit the current scope or
    // profile generation is not. Generation 2 is refused because the rig's profile is at 3.
    const struct {
        const char* name;
        SpeechSessionTarget target;
        std::optional<ProfileIdentityScope> profile;
        bool argumentError;
        QString message;
    } cases[] = {
        {"another space", {QStringLiteral("space-2"), kVoiceTarget.projectId, kVoiceTarget.threadId},
            ProfileIdentityScope{QStringLiteral("profile-1"), 3}, false, QStringLiteral("语音输入缺少当前完整账户或 Space 范围")},
        {"no thread", {kVoiceTarget.spaceId, kVoiceTarget.projectId, QString()},
            ProfileIdentityScope{QStringLiteral("profile-1"), 3}, true, QStringLiteral("语音工作区目标不完整")},
        {"no profile", kVoiceTarget, std::nullopt, true, QStringLiteral("语音工作区会话缺少 Profile authority")},
        {"an older profile generation", kVoiceTarget, ProfileIdentityScope{QStringLiteral("profile-1"), 2}, false,
            QStringLiteral("当前账户 authority 已变化")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DictationRig rig;
        std::exception_ptr failure;
        // The exception is kept instead of using EXPECT_THROW, as both its text and its type are
        // checked.
        try {
            testing::waitForTask(rig.speech->startTranscription([](QString) {}, c.target, c.profile));
        } catch (...) {
            failure = std::current_exception();
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(errorText(failure), c.message);
        bool argument = false;
        try {
            // Rethrowing is the way to learn the type behind an exception pointer. Any other type
            // lands in the empty handler and leaves the flag false.
            std::rethrow_exception(failure);
        } catch (const ArgumentError&) {
            argument = true;
        } catch (...) {
        }
        EXPECT_EQ(argument, c.argumentError);
        // The refusal comes before the node is contacted, so there is no session left to close.
        EXPECT_EQ(rig.voice.node.creates.size(), 0u);
        EXPECT_EQ(rig.speech->mode(), SpeechInputMode::idle);
    }
}

TEST(VoiceAssistantTranscriptionTest, ASessionTheNodeBoundElsewhereIsClosedAndRefused)
{
    using Snapshot = FakeVoiceNode::Snapshot;
    // Each function spoils one field of the session the fake node reports: the workspace binding,
    // the user or the purpose. A blank user id counts as none.
    const struct {
        const char* name;
        std::function<void(Snapshot&)> shape;
    } cases[] = {
        {"another thread", [](Snapshot& s) { s.mutable_workspace()->set_thread_id("thread-9"); }},
        {"another project", [](Snapshot& s) { s.mutable_workspace()->set_project_id("project-9"); }},
        {"workspace of another space", [](Snapshot& s) { s.mutable_workspace()->set_space_id("space-9"); }},
        {"no user", [](Snapshot& s) { s.mutable_authority()->set_user_id("  "); }},
        {"a dictation session", [](Snapshot& s) { s.set_purpose(sp::VOICE_REALTIME_PURPOSE_ASR); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DictationRig rig;
        // Must come before the start, because the binding is checked on the session that the start
        // brings back.
        rig.voice.node.shapeSessions(c.shape);
        std::exception_ptr failure;
        try {
            testing::waitForTask(rig.speech->startTranscription([](QString) {}, kVoiceTarget, rig.profile));
        } catch (...) {
            failure = std::current_exception();
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(errorText(failure), QStringLiteral("Node 返回的语音工作区绑定与请求目标不一致"));
        EXPECT_EQ(rig.speech->mode(), SpeechInputMode::idle);
        // Unlike the refusals above, a session was already opened at the node here, so refusing is
        // not enough and it has to be closed as well. The wait allows the close to finish after
        // the exception.
        EXPECT_TRUE(pumpUntil([&] { return rig.voice.voice->state().phase == VoiceSessionPhase::closed; }));
    }
}

} // namespace
} // namespace tolvane::test
