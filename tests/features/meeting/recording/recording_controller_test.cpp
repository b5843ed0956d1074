// The recording controller over the fake live service and an endpoint without audio.

#include "tests/features/meeting/meeting_agent.h"
#include "tests/features/meeting/recording/live_session_samples.h"
#include "tests/features/meeting/recording/recording_ports_recorder.h"

#include "features/meeting/state/recording/recording_providers.h"
#include "features/meeting/state/recording/meeting_processing_result.h"
#include "features/meeting/state/recording/recording_controller.h"

#include "core/i18n/i18n_service.h"
#include "core/i18n/tr.h"
#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_voice/in_memory_audio_endpoint.h"
#include "fake_clock/fake_clock.h"

#include <QCryptographicHash>
#include <QUuid>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
namespace sp = brivanta::facade::speech;
using Events = test::StreamScript<mt::MeetingLiveEvent>;

// Takes the event's place in the stream and the session's revision separately, so a test can break
// one and keep the other valid. snapshotEvent(3, 4, ...) sent after sequence 1 skips an event,
// while snapshotEvent(2, 1, ...) is next in line but carries an old session.
mt::MeetingLiveEvent snapshotEvent(std::uint64_t sequence, std::uint64_t revision, mt::MeetingLiveSessionState state)
{
    mt::MeetingLiveEvent event;
    event.set_sequence(sequence);
    *event.mutable_snapshot() = test::liveSnapshot(revision, state);
    return event;
}

// The utterance number gives both the id and the utterance's own sequence, so two calls with 1 are
// two versions of "u1". The event's sequence still has to grow from one to the next.
mt::MeetingLiveEvent subtitleEvent(std::uint64_t sequence, int utterance, const char* text, bool final)
{
    mt::MeetingLiveEvent event;
    event.set_sequence(sequence);
    auto* u = event.mutable_subtitle()->mutable_utterance();
    u->set_meeting_id("meeting-1");
    u->set_utterance_id("u" + std::to_string(utterance));
    u->set_sequence(utterance);
    u->set_text(text);
    event.mutable_subtitle()->set_source_final(final);
    return event;
}

// The candidate has a revision of its own beside the event's sequence. Called with (2, 2) after
// event 1, the sequence fits but the first candidate already claims revision 2.
mt::MeetingLiveEvent remoteCandidateEvent(std::uint64_t sequence, std::uint64_t revision)
{
    mt::MeetingLiveEvent event;
    event.set_sequence(sequence);
    event.mutable_local_ice_candidate()->set_candidate("candidate:9 1 udp 1 127.0.0.1 6000 typ host");
    event.mutable_local_ice_candidate()->set_sdp_mid("0");
    event.mutable_local_ice_candidate()->set_candidate_revision(revision);
    return event;
}

// Inheriting the recorder lets the tests read and set state, meetingId, lastError and the other
// port values by their bare names. As a base it is built before the members and destroyed after
// them, so the port callbacks held by the controller keep a live target.
class RecordingControllerTest : public ::testing::Test, protected test::RecordingPortsRecorder {
protected:
    // Scripts enough for one start. The create and remote description answers are pushed once, so
    // a test that starts again must push another pair; the candidate and control handlers answer
    // any number of calls.
    RecordingControllerTest()
    {
        mt::CreateMeetingLiveSessionResponse created;
        *created.mutable_session() = test::liveSnapshot(1, mt::MEETING_LIVE_SESSION_STATE_NEGOTIATING);
        created.mutable_local_offer()->set_type(sp::VOICE_REALTIME_SDP_TYPE_OFFER);
        created.mutable_local_offer()->set_sdp("v=0\r\noffer\r\n");
        created.mutable_local_offer()->set_negotiation_generation("neg-7");
        agent.live.createSession.pushSuccess(created);
        agent.live.setRemoteDescription.pushSuccess(test::liveResponse(2, mt::MEETING_LIVE_SESSION_STATE_NEGOTIATING));
        agent.live.addRemoteCandidate.answerWith([](const auto& request, mt::MeetingLiveSessionResponse* reply) {
            *reply = test::liveResponse(2, mt::MEETING_LIVE_SESSION_STATE_NEGOTIATING);
            (void)request;
            return grpc::Status::OK;
        });
        // The answer's revision is 10 plus the control type, which puts it above the revisions 1
        // to 3 used while starting; START is answered with 11. RESUME falls in the last branch
        // with START and gives RECORDING.
        agent.live.control.answerWith([](const mt::ControlMeetingLiveSessionRequest& request, mt::MeetingLiveSessionResponse* reply) {
            const auto state = request.type() == mt::MEETING_LIVE_CONTROL_TYPE_FINISH ? mt::MEETING_LIVE_SESSION_STATE_COMPLETED
                : request.type() == mt::MEETING_LIVE_CONTROL_TYPE_PAUSE                ? mt::MEETING_LIVE_SESSION_STATE_PAUSED
                                                                                        : mt::MEETING_LIVE_SESSION_STATE_RECORDING;
            *reply = test::liveResponse(10 + request.type(), state);
            return grpc::Status::OK;
        });

        controller = std::make_unique<RecordingController>(gateway, endpoint, ports());
    }
    ~RecordingControllerTest() override
    {
        // The disposal is awaited while the agent, gateway and endpoint still exist, because
        // ending a live recording may call all of them. Only then is the controller destroyed.
        waitForTask(controller->dispose());
        controller.reset();
    }

    // The declaration order matters: the gateway is initialised from agent.channels, and the
    // agent's constructor has by then started the server and set the channel.
    test::MeetingAgent agent;
    MeetingGrpcService gateway{agent.channels};
    std::shared_ptr<test::InMemoryAudioEndpoint> endpoint = std::make_shared<test::InMemoryAudioEndpoint>();
    std::unique_ptr<RecordingController> controller;
};

TEST_F(RecordingControllerTest, RecordsWithSubtitlesPausesResumesAndStops)
{
    // Both subtitles belong to utterance 1, first interim and then final. The stream stays open
    // because its end during a recording counts as a lost connection and would stop it.
    agent.live.watch.push(Events()
            .message(snapshotEvent(1, 3, mt::MEETING_LIVE_SESSION_STATE_READY))
            .message(subtitleEvent(2, 1, "大家", false))
            .message(subtitleEvent(3, 1, "大家好", true))
            .stayOpen());
    // startRecording gives back the error text, so an empty optional means that the recording
    // runs.
    EXPECT_EQ(waitForTask(controller->startRecording(QStringLiteral("meeting-1"))), std::nullopt);
    EXPECT_EQ(state, RecordingState::recording);
    EXPECT_EQ(meetingId, QStringLiteral("meeting-1"));

    const auto create = agent.live.createSession.requests().at(0);
    EXPECT_EQ(create.config().language_code(), "zh-CN");
    EXPECT_TRUE(create.config().enable_interim_results());
    EXPECT_EQ(create.config().end_of_speech_silence_ms(), 800u);
    EXPECT_EQ(create.config().translation().mode(), mt::MEETING_TRANSLATION_MODE_DISABLED);
    EXPECT_FALSE(create.config().translation().has_plan());
    EXPECT_EQ(QUuid::fromString(QString::fromStdString(create.request_id())).version(), QUuid::Random);

    const auto answer = agent.live.setRemoteDescription.requests().at(0);
    EXPECT_EQ(answer.description().type(), sp::VOICE_REALTIME_SDP_TYPE_ANSWER);
    // The SDP is sent trimmed and the digest covers those same trimmed UTF-8 bytes. It is compared
    // as the raw 32 bytes of SHA-256, not as hexadecimal text.
    EXPECT_EQ(answer.description().sdp(), endpoint->answerSdp.trimmed().toStdString());
    EXPECT_EQ(answer.description().sha256(),
        QCryptographicHash::hash(endpoint->answerSdp.trimmed().toUtf8(), QCryptographicHash::Sha256).toStdString());
    // The generation comes from the offer, and the expected revision from the session as created,
    // which was 1. The candidates below carry the same generation.
    EXPECT_EQ(answer.description().negotiation_generation(), "neg-7");
    EXPECT_EQ(answer.expected_revision(), 1u);
    EXPECT_EQ(answer.audio_processing().in_band_fec(), sp::VOICE_REALTIME_FEATURE_STATE_ENABLED);
    EXPECT_EQ(answer.audio_processing().duplex_mode(), sp::VOICE_REALTIME_DUPLEX_MODE_HALF_DUPLEX);

    // Candidates gathered before the answer was accepted go out afterwards, in order, the end last.
    const auto candidates = agent.live.addRemoteCandidate.requests();
    // Asserted rather than expected, since the lines below index both entries.
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].candidate().candidate_revision(), 1u);
    EXPECT_EQ(candidates[0].candidate().ice_generation(), "neg-7");
    EXPECT_TRUE(candidates[1].candidate().end_of_candidates());
    // The end mark is numbered like a candidate: the one real candidate is 1 and the end is 2.
    EXPECT_EQ(candidates[1].candidate().candidate_revision(), 2u);
    EXPECT_EQ(agent.live.control.requests().back().type(), mt::MEETING_LIVE_CONTROL_TYPE_START);

    // The subtitles come over the watch stream on their own time, so they are pumped for instead
    // of read right after the start. Both versions of the utterance are passed on, and isPartial
    // is the opposite of the event's source_final.
    ASSERT_TRUE(test::pumpUntil([&] { return subtitles.size() == 2; }));
    EXPECT_TRUE(subtitles[0].isPartial);
    EXPECT_FALSE(subtitles[1].isPartial);

    waitForTask(controller->pauseRecording());
    EXPECT_EQ(state, RecordingState::paused);
    waitForTask(controller->resumeRecording());
    EXPECT_EQ(state, RecordingState::recording);
    agent.postprocess.start.pushSuccess(mt::MeetingPostprocessResponse());   // a stop starts post-processing
    EXPECT_TRUE(waitForTask(controller->stopRecording()));
    EXPECT_EQ(state, RecordingState::idle);
    EXPECT_EQ(meetingId, std::nullopt);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(agent.postprocess.start.requests().size(), 1u);
    // Entry 0 is the START checked above, so the later controls begin at index 1.
    const auto controls = agent.live.control.requests();
    EXPECT_EQ(controls[1].type(), mt::MEETING_LIVE_CONTROL_TYPE_PAUSE);
    EXPECT_EQ(controls[2].type(), mt::MEETING_LIVE_CONTROL_TYPE_RESUME);
    EXPECT_EQ(controls[3].type(), mt::MEETING_LIVE_CONTROL_TYPE_FINISH);
    EXPECT_EQ(controls.size(), 4u);   // COMPLETED after FINISH: the reset sends no second one
    EXPECT_GE(endpoint->closes, 1);
}

// All cases run on one controller, so each also shows that a new recording can start after the
// previous one was broken off.
TEST_F(RecordingControllerTest, EachProtocolBreakStopsTheRecordingSafely)
{
    // Every case first receives event 1. The gap then sends 3 where 2 was due, and the repeat
    // sends 1 again. The candidate case has the right sequence 2, but its candidate begins at
    // revision 2 instead of 1. The early end sends no second event, so its breaking field is not
    // used.
    const struct {
        const char* name;
        mt::MeetingLiveEvent breaking;
        bool endStream;
        const char* error;
    } cases[] = {
        {"gap", snapshotEvent(3, 4, mt::MEETING_LIVE_SESSION_STATE_RECORDING), false, "会议事件顺序无效，录制已安全停止"},
        {"repeat", snapshotEvent(1, 4, mt::MEETING_LIVE_SESSION_STATE_RECORDING), false, "会议事件顺序无效，录制已安全停止"},
        {"candidate", remoteCandidateEvent(2, 2), false, "远端音频协商顺序无效，录制已安全停止"},
        {"early end", mt::MeetingLiveEvent(), true, "录制状态连接已中断，本机麦克风已关闭"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses up the answers pushed by the fixture's constructor; each later one
        // needs its own create and remote description answers.
        if (c.name != std::string("gap")) {
            mt::CreateMeetingLiveSessionResponse created;
            *created.mutable_session() = test::liveSnapshot(1, mt::MEETING_LIVE_SESSION_STATE_NEGOTIATING);
            created.mutable_local_offer()->set_sdp("v=0\r\n");
            agent.live.createSession.pushSuccess(created);
            agent.live.setRemoteDescription.pushSuccess(test::liveResponse(2, mt::MEETING_LIVE_SESSION_STATE_NEGOTIATING));
        }
        // The gate holds the break back until startRecording has returned. Without it the break
        // could arrive during the start and turn up as a failed start instead of a stopped
        // recording.
        auto gate = std::make_shared<test::ReplyGate>();
        Events script;
        script.message(snapshotEvent(1, 3, mt::MEETING_LIVE_SESSION_STATE_READY)).waitFor(gate);
        if (c.endStream)
            script.end();
        else
            script.message(c.breaking).stayOpen();
        agent.live.watch.push(script);
        // The fake keeps the requests of all cases so far, so the count below is taken relative to
        // this one.
        const std::size_t controlsBefore = agent.live.control.requests().size();
        ASSERT_EQ(waitForTask(controller->startRecording(QStringLiteral("meeting-1"))), std::nullopt);
        ASSERT_EQ(state, RecordingState::recording);
        gate->open();
        // Waits for the idle state and for the end of the termination, so that the error and the
        // control requests are read only when the stop is complete.
        ASSERT_TRUE(test::pumpUntil([&] { return state == RecordingState::idle && !controller->isTerminating(); }));
        EXPECT_EQ(lastError, QString::fromUtf8(c.error));
        EXPECT_EQ(agent.live.control.requests().back().type(), mt::MEETING_LIVE_CONTROL_TYPE_FINISH);
        EXPECT_EQ(agent.live.control.requests().size(), controlsBefore + 2);   // START, then one FINISH
    }
}

// The stop a protocol break causes is reported in the language in force.
TEST_F(RecordingControllerTest, AProtocolBreakIsReportedInEnglishUnderTheEnglishTable)
{
    // The table applies to the whole process, not just to this controller.
    setEffectiveTranslationTable(waitForTask(I18nService::load(brivanta::common::LANGUAGE_EN_US)));
    // Put back by a destructor because a failing ASSERT returns from the test early. A table left
    // in place would give English texts to later tests that compare Chinese ones.
    struct TableReset {
        ~TableReset() { setEffectiveTranslationTable(nullptr); }
    } reset;
    auto gate = std::make_shared<test::ReplyGate>();
    Events script;
    script.message(snapshotEvent(1, 3, mt::MEETING_LIVE_SESSION_STATE_READY)).waitFor(gate);
    // The same gap as in the test above, 3 after 1, so only the language of the message differs.
    script.message(snapshotEvent(3, 4, mt::MEETING_LIVE_SESSION_STATE_RECORDING)).stayOpen();
    agent.live.watch.push(script);
    ASSERT_EQ(waitForTask(controller->startRecording(QStringLiteral("meeting-1"))), std::nullopt);
    gate->open();
    ASSERT_TRUE(test::pumpUntil([&] { return state == RecordingState::idle && !controller->isTerminating(); }));
    EXPECT_EQ(lastError, QStringLiteral("Meeting events arrived out of order; the recording was stopped safely"));
}

// The FAILED event has the expected sequence 2, so it passes the order check and is judged by its
// content. Its revision 1 is below the held 11, yet its terminal state still has to end the
// recording.
TEST_F(RecordingControllerTest, AStaleTerminalSnapshotIsNotKeptButStillEndsTheRecording)
{
    auto gate = std::make_shared<test::ReplyGate>();
    agent.live.watch.push(Events()
            .message(snapshotEvent(1, 3, mt::MEETING_LIVE_SESSION_STATE_READY))
            .waitFor(gate)
            .message(snapshotEvent(2, 1, mt::MEETING_LIVE_SESSION_STATE_FAILED))
            .stayOpen());
    ASSERT_EQ(waitForTask(controller->startRecording(QStringLiteral("meeting-1"))), std::nullopt);
    // START's answer has replaced the READY snapshot of revision 3 by the time the start returns,
    // so this is the snapshot the stale one meets.
    ASSERT_TRUE(published);
    EXPECT_EQ(published->revision(), 11u);   // START's answer
    gate->open();
    ASSERT_TRUE(test::pumpUntil([&] { return state == RecordingState::idle && !controller->isTerminating(); }));
    ASSERT_TRUE(lastError);
    EXPECT_TRUE(lastError->contains(QStringLiteral("BV-")));   // the public text of an internal error
    // The held snapshot was never replaced by the stale FAILED one, so the reset still finished it.
    EXPECT_EQ(agent.live.control.requests().back().type(), mt::MEETING_LIVE_CONTROL_TYPE_FINISH);
}

TEST_F(RecordingControllerTest, WithoutConsentOrWhileBusyNothingStarts)
{
    consented = false;
    EXPECT_EQ(waitForTask(controller->startRecording(QStringLiteral("meeting-1"))), QStringLiteral("请先同意会议音频处理授权说明"));
    // Consent is asked before anything goes to the node agent, so a refusal leaves no session
    // behind there.
    EXPECT_TRUE(agent.live.createSession.requests().empty());
    // Written straight into the recorder: the controller reads its state through the port, so this
    // alone makes it busy although it has started nothing.
    state = RecordingState::recording;
    EXPECT_EQ(waitForTask(controller->startRecording(QStringLiteral("meeting-1"))), QStringLiteral("录制操作正在进行中，请稍候"));
    // Idle again, so the stop below meets a controller without a recording. It still reports
    // success, but asks for no reload.
    state = RecordingState::idle;
    EXPECT_TRUE(waitForTask(controller->stopRecording()));   // nothing to stop: the endpoint is closed
    EXPECT_EQ(reloads, 0);
}

// Each case lets one of the two waits run out. With autoConnect off the endpoint never connects
// and the first wait ends the start; with it on, the endpoint connects but the silent watch stream
// never brings READY, and the second wait does.
TEST_F(RecordingControllerTest, AStartWaitsTwentySecondsForTheEndpointThenTwentyForReady)
{
    // Time moves only through advance(), so the test can stand one millisecond before a limit
    // without really waiting.
    ScopedFakeClock clock;
    const struct {
        const char* name;
        bool connect;
    } cases[] = {{"endpoint never ready", false}, {"node agent never ready", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        endpoint->autoConnect = c.connect;
        if (c.name != std::string("endpoint never ready")) {
            mt::CreateMeetingLiveSessionResponse created;
            *created.mutable_session() = test::liveSnapshot(1, mt::MEETING_LIVE_SESSION_STATE_NEGOTIATING);
            created.mutable_local_offer()->set_sdp("v=0\r\n");
            agent.live.createSession.pushSuccess(created);
            agent.live.setRemoteDescription.pushSuccess(test::liveResponse(2, mt::MEETING_LIVE_SESSION_STATE_NEGOTIATING));
        }
        agent.live.watch.push(Events().stayOpen());
        // The request list keeps the first case's watch, so the second case must wait for one more
        // than it already holds.
        const std::size_t watches = agent.live.watch.requests().size();
        // The outer optional tells whether the start has finished, the inner one whether it gave
        // an error. One optional could not tell a start still running from one that succeeded.
        std::optional<std::optional<QString>> result;
        // The coroutine gets its pointers as parameters, which are copied into its frame. Captures
        // would stay in the lambda object and be reached through it after each suspension.
        auto run = [](RecordingController* controller, std::optional<std::optional<QString>>* out) -> QCoro::Task<void> {
            *out = co_await controller->startRecording(QStringLiteral("meeting-1"));
        };
        QCoro::Task<void> starting = run(controller.get(), &result);
        // The clock is moved only after the watch request has arrived, when the start is well
        // under way; time advanced earlier could pass before the wait begins.
        ASSERT_TRUE(test::pumpUntil([&] { return agent.live.watch.requests().size() == watches + 1; }));
        // One millisecond short of the first limit, neither case may have a result yet.
        clock.advance(RecordingController::kConnectWaitMs - 1);
        QCoreApplication::processEvents();
        EXPECT_FALSE(result);
        // Without a connection the missing millisecond ends the first wait. With one, the total
        // becomes kConnectWaitMs + kReadyWaitMs, enough for the second wait even if it began as
        // late as the first limit.
        clock.advance(c.connect ? 1 + RecordingController::kReadyWaitMs : 1);
        ASSERT_TRUE(test::pumpUntil([&] { return result.has_value(); }));
        // Finished and with an error: an empty inner optional would mean that the recording had
        // started.
        ASSERT_TRUE(result->has_value());
        EXPECT_TRUE((*result)->startsWith(QStringLiteral("启动录制失败：")));
        EXPECT_EQ(state, RecordingState::idle);
        // The result is already there, so this only sees the coroutine through to its end before
        // its frame is released.
        waitForTask(std::move(starting));
    }
}

// The echo and noise features are set to opposite states to show both mappings, enabled to 2 and
// disabled to 1. Gain control keeps the evidence's default, which maps to 3.
TEST(MeetingProcessingResultTest, FeatureStatesMapToTheProtocol)
{
    AudioEndpointProcessingEvidence evidence;
    evidence.acousticEchoCancellation = AudioEndpointFeatureState::enabled;
    evidence.noiseSuppression = AudioEndpointFeatureState::disabled;
    const auto result = meetingProcessingResult(evidence);
    // Compared with plain numbers, so the test pins the values that go over the wire rather than
    // the names generated for them.
    EXPECT_EQ(result.acoustic_echo_cancellation(), 2);
    EXPECT_EQ(result.noise_suppression(), 1);
    EXPECT_EQ(result.automatic_gain_control(), 3);
    EXPECT_EQ(result.duplex_mode(), 1);
}

} // namespace
} // namespace tolvane
