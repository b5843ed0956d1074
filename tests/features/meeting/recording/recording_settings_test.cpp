// The meeting's audio settings rules, the recording language, and what the controller does with
// them: the bilingual and interpretation config, the translation plans of start and stop, the
// interpretation toggle and the device list.

#include "tests/features/meeting/meeting_agent.h"
#include "tests/features/meeting/recording/live_session_samples.h"
#include "tests/features/meeting/recording/recording_ports_recorder.h"

#include "features/meeting/state/recording/meeting_audio_settings.h"
#include "features/meeting/state/recording/recording_controller.h"
#include "features/meeting/state/recording/recording_failure.h"

#include "core/state/provider_container.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_voice/in_memory_audio_endpoint.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
namespace sp = brivanta::facade::speech;
namespace tl = brivanta::facade::translation;
using Events = test::StreamScript<mt::MeetingLiveEvent>;

// Checks the audio settings as plain values first, then drives a RecordingController against a
// scripted meeting agent, an in-memory audio endpoint and fixed translation plans. The fixture
// scripts the replies of a whole session before it builds the controller, and the ports it hands
// over read and write the fixture's own fields. A test therefore sets settings or devices, awaits
// a controller call, and reads the requests the agent received and what came back through the
// ports. A live plan prepared at start is the condition for a plan at stop, so the order of those
// two calls matters.
TEST(MeetingAudioSettingsTest, SwitchesAndLanguagesKeepEachOtherConsistent)
{
    // The with… calls return changed copies and start is const, so each check begins from the
    // defaults and not from the result of the one before.
    const MeetingAudioSettings start;
    // Interpretation needs bilingual subtitles and pins an automatic source to the first language
    // other than the target.
    const MeetingAudioSettings headphone = start.withHeadphoneTranslation(true);
    EXPECT_TRUE(headphone.bilingualSubtitles);
    EXPECT_EQ(headphone.sourceLanguage, QStringLiteral("zh-CN"));
    EXPECT_TRUE(headphone.sourceExplicit);
    // Bilingual off takes interpretation with it; interpretation off leaves bilingual on.
    EXPECT_FALSE(headphone.withBilingualSubtitles(false).headphoneTranslation);
    EXPECT_TRUE(headphone.withHeadphoneTranslation(false).bilingualSubtitles);
    // The source drop-down: "auto" is an explicit choice too; a source equal to the target moves the target.
    EXPECT_TRUE(start.withSourceLanguage(QStringLiteral("auto")).sourceExplicit);
    // The collision case: en-US as the source meets the default target en-US, so the target moves
    // to zh-CN and the two languages stay different.
    const MeetingAudioSettings english = start.withSourceLanguage(QStringLiteral("en-US"));
    EXPECT_EQ(english.targetLanguage, QStringLiteral("zh-CN"));
    // The translation languages' "auto" is not explicit.
    EXPECT_FALSE(start.withTranslationSource(QStringLiteral("auto")).sourceExplicit);
    EXPECT_TRUE(start.withTranslationSource(QStringLiteral("ja-JP")).sourceExplicit);
    // Bilingual on with an explicit source keeps it.
    EXPECT_EQ(start.withSourceLanguage(QStringLiteral("ko-KR")).withBilingualSubtitles(true).sourceLanguage, QStringLiteral("ko-KR"));
}

// The order the cases pin down: an explicit source, then the meeting's own language, then "auto".
// Bilingual subtitles narrow this, because "auto" is no answer there: the settings' source is used
// even when it is not explicit, and with no concrete language on either side the call throws.
TEST(MeetingAudioSettingsTest, TheRecordingLanguageFollowsTheExplicitChoiceOrTheMeeting)
{
    struct Case {
        std::optional<QString> meeting;
        MeetingAudioSettings settings;
        QString expected;
    };
    const MeetingAudioSettings automatic;
    const MeetingAudioSettings chosen = automatic.withSourceLanguage(QStringLiteral("ko-KR"));
    // The fields are set directly because withSourceLanguage would mark the source as explicit.
    // This case needs a concrete source, ja-JP, that nobody chose explicitly.
    MeetingAudioSettings bilingualAutoSetting = automatic;
    bilingualAutoSetting.bilingualSubtitles = true;
    bilingualAutoSetting.sourceLanguage = QStringLiteral("ja-JP");
    const Case cases[] = {
        {QStringLiteral("ja-JP"), automatic, QStringLiteral("ja-JP")},   // the meeting's own language
        {QStringLiteral("ja-JP"), chosen, QStringLiteral("ko-KR")},      // the explicit choice wins
        {std::nullopt, automatic, QStringLiteral("auto")},               // not in the list
        {QStringLiteral("  "), chosen, QStringLiteral("ko-KR")},
        {QStringLiteral("auto"), bilingualAutoSetting, QStringLiteral("ja-JP")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(meetingRecordingLanguage(c.meeting, c.settings), c.expected) << c.meeting.value_or(QStringLiteral("none")).toStdString();
    // Setting the switch directly leaves the default source in place, so neither the meeting nor
    // the settings name a concrete language.
    MeetingAudioSettings bilingualAuto;
    bilingualAuto.bilingualSubtitles = true;
    // Caught by hand so that the text can be checked as well as the type; FAIL covers the path
    // where nothing is thrown.
    try {
        meetingRecordingLanguage(QStringLiteral("auto"), bilingualAuto);
        FAIL() << "an automatic language passed with bilingual subtitles";
    } catch (const RecordingInternalFailure& failure) {
        EXPECT_STREQ(failure.what(), "双语字幕需要明确选择原始语言");
    }
}

// Plans without the translation feature behind them: each one is a fixed plan of scope "s1".
class FixedPlans : public MeetingTranslationPlans {
public:
    explicit FixedPlans(ProviderContainer& scope) : MeetingTranslationPlans(scope) {}

    QCoro::Task<std::optional<OwnedPlan>> prepareLive(QString meetingId, bool bilingual, QString language) override
    {
        // Cleared before the switch is looked at: a start without bilingual subtitles must not
        // leave the request of an earlier start behind, or preparePostprocess would return a plan
        // for a recording that was not translated.
        liveRequest_.reset();
        if (!bilingual)
            co_return std::nullopt;
        tl::PrepareTranslationRequest request;
        request.set_source_language(language.toStdString());
        request.set_target_language("en-US");
        request.mutable_meeting_live()->set_meeting_id(meetingId.toStdString());
        // This member comes from the base class and links start to stop: here its presence alone
        // decides whether preparePostprocess has a plan to give.
        liveRequest_ = frozenTranslation(request);
        co_return plan("live");
    }
    // Depends on the last prepareLive and ignores the meeting id: no stored live request means no
    // plan.
    QCoro::Task<std::optional<OwnedPlan>> preparePostprocess(QString) override
    {
        if (!liveRequest_)
            co_return std::nullopt;
        co_return plan("post");
    }
    QCoro::Task<OwnedPlan> prepareRestart(mt::MeetingPostprocessSnapshot) override { co_return plan("restart"); }
    // Answers for whichever plan is passed in; a test clears scopeHolds to have the plans count as
    // belonging to another scope.
    bool isCurrentScope(const tl::TranslationOwnedPlan&) const override { return scopeHolds; }

    // The id ends up in the reference's operation_id, so a request shows which prepare call
    // supplied its plan: "live", "post" or "restart".
    static OwnedPlan plan(const std::string& id)
    {
        tl::TranslationOwnedPlan plan;
        plan.mutable_reference()->set_operation_id(id);
        return frozenTranslation(plan);
    }

    bool scopeHolds = true;
};

// Interpretation is unavailable unless asked for. In this fixture only the control replies ask for
// it, so the toggle has something to act on once a control call has been answered.
mt::MeetingLiveSessionResponse session(std::uint64_t revision, mt::MeetingLiveSessionState state, bool interpretation = false)
{
    mt::MeetingLiveSessionResponse response = test::liveResponse(revision, state);
    response.mutable_session()->set_interpretation_available(interpretation);
    return response;
}

class RecordingSettingsTest : public ::testing::Test, protected test::RecordingPortsRecorder {
protected:
    // Scripts one session with rising revisions: 1 for the created session, 2 for the remote
    // description and candidates, 3 for the READY snapshot on the watch stream. Creating the
    // session and setting the remote description have one queued reply each, enough for one start
    // that reaches the agent.
    RecordingSettingsTest()
    {
        mt::CreateMeetingLiveSessionResponse created;
        *created.mutable_session() = session(1, mt::MEETING_LIVE_SESSION_STATE_NEGOTIATING).session();
        created.mutable_local_offer()->set_type(sp::VOICE_REALTIME_SDP_TYPE_OFFER);
        created.mutable_local_offer()->set_sdp("v=0\r\noffer\r\n");
        agent.live.createSession.pushSuccess(created);
        agent.live.setRemoteDescription.pushSuccess(session(2, mt::MEETING_LIVE_SESSION_STATE_NEGOTIATING));
        // Answered by a function and not by one queued reply, so the script does not depend on how
        // many candidates are sent.
        agent.live.addRemoteCandidate.answerWith([](const auto&, mt::MeetingLiveSessionResponse* reply) {
            *reply = session(2, mt::MEETING_LIVE_SESSION_STATE_NEGOTIATING);
            return grpc::Status::OK;
        });
        // Adding 10 to the control type keeps these revisions above the 1 to 3 of the setup.
        // FINISH completes the session; the other types report it as recording.
        agent.live.control.answerWith([](const mt::ControlMeetingLiveSessionRequest& request, mt::MeetingLiveSessionResponse* reply) {
            *reply = session(10 + request.type(), request.type() == mt::MEETING_LIVE_CONTROL_TYPE_FINISH
                    ? mt::MEETING_LIVE_SESSION_STATE_COMPLETED : mt::MEETING_LIVE_SESSION_STATE_RECORDING, true);
            // True just in the reply to ENABLE. The next toggle then finds interpretation on and
            // sends DISABLE.
            reply->mutable_session()->set_interpretation_enabled(request.type() == mt::MEETING_LIVE_CONTROL_TYPE_ENABLE_INTERPRETATION);
            return grpc::Status::OK;
        });
        mt::MeetingLiveEvent ready;
        ready.set_sequence(1);
        *ready.mutable_snapshot() = session(3, mt::MEETING_LIVE_SESSION_STATE_READY).session();
        // The stream stays open after READY, so the controller does not see the watch end in the
        // middle of a test.
        agent.live.watch.push(Events().message(ready).stayOpen());

        RecordingPorts p = ports();
        // Read when the controller asks, not when it is built, so a test can still change settings
        // before startRecording.
        p.audioSettings = [this] { return settings; };
        p.translation = plans;
        p.setDevices = [this](QList<MeetingAudioDevice> in, QList<MeetingAudioDevice> out) {
            inputs = std::move(in);
            outputs = std::move(out);
        };
        p.inputDeviceId = [this] { return chosenInput; };
        p.outputDeviceId = [this] { return chosenOutput; };
        // Writes to the same field that inputDeviceId reads, so a fallback to the default device
        // shows up as an empty chosenInput.
        p.setInputDeviceId = [this](std::optional<QString> id) { chosenInput = std::move(id); };
        p.setOutputDeviceId = [this](std::optional<QString> id) { chosenOutput = std::move(id); };
        controller = std::make_unique<RecordingController>(gateway, endpoint, std::move(p));
    }
    ~RecordingSettingsTest() override
    {
        // Disposal is a coroutine and has to finish while the gateway, endpoint and agent it may
        // still use are alive.
        waitForTask(controller->dispose());
        // Released here and not left to member destruction: the settings, device lists and choices
        // are declared after controller, so they would be destroyed before it while its ports
        // still refer to them.
        controller.reset();
    }

    // Declaration order matters: gateway is built from agent.channels and plans from container, so
    // both sources have to come first.
    ProviderContainer container;
    test::MeetingAgent agent;
    MeetingGrpcService gateway{agent.channels};
    std::shared_ptr<test::InMemoryAudioEndpoint> endpoint = std::make_shared<test::InMemoryAudioEndpoint>();
    std::shared_ptr<FixedPlans> plans = std::make_shared<FixedPlans>(container);
    std::unique_ptr<RecordingController> controller;
    MeetingAudioSettings settings;
    QList<MeetingAudioDevice> inputs, outputs;
    std::optional<QString> chosenInput, chosenOutput;
};

TEST_F(RecordingSettingsTest, BilingualRecordingCarriesItsPlanIntoStartAndPostprocessing)
{
    // This one switch also turns bilingual subtitles on and pins the source to zh-CN, which is why
    // a live plan is prepared and interpretation goes out enabled.
    settings = settings.withHeadphoneTranslation(true);
    ASSERT_EQ(waitForTask(controller->startRecording(QStringLiteral("meeting-1"))), std::nullopt);
    const auto config = agent.live.createSession.requests().at(0).config();
    EXPECT_EQ(config.translation().mode(), mt::MEETING_TRANSLATION_MODE_BILINGUAL);
    EXPECT_EQ(config.translation().target_language(), "en-US");
    EXPECT_EQ(config.translation().plan().reference().operation_id(), "live");
    EXPECT_TRUE(config.interpretation().enabled());

    // The interpretation toggle follows the snapshot: available after START, so it enables.
    waitForTask(controller->toggleInterpretation());
    EXPECT_EQ(agent.live.control.requests().back().type(), mt::MEETING_LIVE_CONTROL_TYPE_ENABLE_INTERPRETATION);
    waitForTask(controller->toggleInterpretation());
    EXPECT_EQ(agent.live.control.requests().back().type(), mt::MEETING_LIVE_CONTROL_TYPE_DISABLE_INTERPRETATION);

    agent.postprocess.start.pushSuccess(mt::MeetingPostprocessResponse());
    // The recording counts as stopped even though postprocessing did not start: the result is true
    // and the failure shows in lastError alone.
    EXPECT_TRUE(waitForTask(controller->stopRecording()));
    EXPECT_EQ(lastError, QStringLiteral("无法启动会议文字精修"));   // the reply had no operation
    const auto post = agent.postprocess.start.requests().at(0);
    EXPECT_EQ(post.target_language(), "en-US");
    EXPECT_EQ(post.translation_plan().reference().operation_id(), "post");
}

TEST_F(RecordingSettingsTest, APlanOfAnotherScopeFailsTheStartAndWithoutBilingualNothingIsTranslated)
{
    settings = settings.withBilingualSubtitles(true);
    plans->scopeHolds = false;
    const std::optional<QString> refused = waitForTask(controller->startRecording(QStringLiteral("meeting-1")));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->startsWith(QStringLiteral("启动录制失败：")));
    // The refused start has to leave the controller idle, because the same controller starts again
    // below.
    EXPECT_EQ(state, RecordingState::idle);
    // The plan is refused before a session is created, so the single queued createSession reply is
    // still there for the second start.
    EXPECT_TRUE(agent.live.createSession.requests().empty());

    // Without bilingual subtitles: no plan, no interpretation, no target.
    settings = MeetingAudioSettings{};
    // scopeHolds is still false here. The start succeeds because prepareLive returns no plan with
    // bilingual off, so there is no scope to refuse.
    ASSERT_EQ(waitForTask(controller->startRecording(QStringLiteral("meeting-1"))), std::nullopt);
    const auto config = agent.live.createSession.requests().at(0).config();
    EXPECT_EQ(config.translation().mode(), mt::MEETING_TRANSLATION_MODE_DISABLED);
    EXPECT_FALSE(config.translation().has_plan());
    EXPECT_FALSE(config.interpretation().enabled());
    agent.postprocess.start.pushSuccess(mt::MeetingPostprocessResponse());
    waitForTask(controller->stopRecording());
    // The second start cleared the stored live request, so stop finds no plan and sends an empty
    // target.
    EXPECT_EQ(agent.postprocess.start.requests().at(0).target_language(), "");
    EXPECT_FALSE(agent.postprocess.start.requests().at(0).has_translation_plan());
}

TEST_F(RecordingSettingsTest, InterpretationUnavailableDoesNothing)
{
    waitForTask(controller->toggleInterpretation());   // no snapshot at all
    EXPECT_TRUE(agent.live.control.requests().empty());
}

TEST_F(RecordingSettingsTest, DevicesAreListedAndAChoiceThatIsGoneFallsBackToTheDefault)
{
    endpoint->devices = {{QStringLiteral("mic-1"), QStringLiteral("USB"), AudioEndpointDeviceKind::input},
        {QStringLiteral("mic-2"), QString(), AudioEndpointDeviceKind::input},
        {QStringLiteral("out-1"), QStringLiteral("Speakers"), AudioEndpointDeviceKind::output}};
    // mic-9 is not among the listed devices while out-1 is, so just the input choice is reset and
    // the output choice has to survive the same refresh.
    chosenInput = QStringLiteral("mic-9");
    chosenOutput = QStringLiteral("out-1");
    waitForTask(controller->refreshInputDevices());
    ASSERT_EQ(inputs.size(), 2);
    // A device with an empty name is still listed, after mic-1 as the endpoint gave it.
    EXPECT_EQ(inputs[1].id, QStringLiteral("mic-2"));
    EXPECT_EQ(outputs.size(), 1);
    EXPECT_EQ(chosenInput, std::nullopt);
    EXPECT_EQ(chosenOutput, QStringLiteral("out-1"));
    EXPECT_EQ(lastError, QStringLiteral("所选麦克风已移除，已恢复为系统默认设备"));

    // No output device at all: both lists empty and the endpoint's failure shown.
    endpoint->devices = {{QStringLiteral("mic-1"), QStringLiteral("USB"), AudioEndpointDeviceKind::input}};
    waitForTask(controller->refreshInputDevices());
    EXPECT_TRUE(inputs.isEmpty());
    EXPECT_TRUE(outputs.isEmpty());
    ASSERT_TRUE(lastError);
    // lastError held this text from the first refresh, so the check proves that the second one
    // replaced it.
    EXPECT_NE(*lastError, QStringLiteral("所选麦克风已移除，已恢复为系统默认设备"));
}

TEST_F(RecordingSettingsTest, AnEndpointWithoutUsableDevicesIsShownInTheTablesWords)
{
    const std::vector<AudioEndpointDevice> inputOnly{{QStringLiteral("mic-1"), QStringLiteral("USB"), AudioEndpointDeviceKind::input}};
    const struct {
        const char* name;
        std::vector<AudioEndpointDevice> devices;
        // None means that the listing itself succeeds and returns the devices of the case, so the
        // first two cases fail on what is in the list.
        std::optional<AudioEndpointException> failure;
        std::optional<QString> shown;   // none: the public text of an internal error
    } cases[] = {
        {"nothing listed", {}, std::nullopt, QStringLiteral("没有可用的会议输入或输出设备")},
        {"no output", inputOnly, std::nullopt, QStringLiteral("没有可用的会议输入或输出设备")},
        // The voice module's own words go to the log: the page says, in the tables' words, that
        // no device is there (they showed in Chinese on an English screen).
        {"endpoint without devices", {},
            AudioEndpointException(AudioEndpointFailureKind::deviceUnavailable, QStringLiteral("本机语音组件不可用")),
            QStringLiteral("本机音频输入或输出设备不可用")},
        {"internal endpoint failure", {},
            AudioEndpointException(AudioEndpointFailureKind::internal, QStringLiteral("WebRTC 音频端点已关闭或被替换")), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Devices and failure are both set in each round, so nothing carries over from the case
        // before.
        endpoint->devices = c.devices;
        endpoint->listingFailure = c.failure;
        // Without the reset, the message of the previous case could satisfy the assertion below.
        lastError.reset();
        waitForTask(controller->refreshInputDevices());
        EXPECT_TRUE(inputs.isEmpty());
        EXPECT_TRUE(outputs.isEmpty());
        ASSERT_TRUE(lastError);
        if (c.shown) {
            EXPECT_EQ(*lastError, *c.shown);
        } else {
            // For an internal failure the endpoint's own wording must stay off the page; the text
            // shown carries a "BV-" marker instead.
            EXPECT_FALSE(lastError->contains(QStringLiteral("WebRTC")));
            EXPECT_TRUE(lastError->contains(QStringLiteral("BV-"))) << lastError->toStdString();
        }
    }
}

}  // namespace
}  // namespace tolvane
