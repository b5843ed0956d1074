// Post-processing after a stop, its watch in revision order, loading and controls, and what the
// progress panel shows for each state.

#include "tests/features/meeting/meeting_agent.h"
#include "tests/features/meeting/recording/live_session_samples.h"
#include "tests/features/meeting/recording/recording_ports_recorder.h"

#include "features/meeting/presentation/postprocess/postprocess_progress.h"
#include "features/meeting/presentation/postprocess/progress_panel.h"
#include "features/meeting/state/recording/recording_providers.h"
#include "features/meeting/state/recording/recording_controller.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_node_agent/pump_until.h"
#include "testing/fake_voice/in_memory_audio_endpoint.h"

#include "core/state/provider_container.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QUuid>

#include <gtest/gtest.h>

namespace tolvane {
namespace {

using testing::waitForTask;
using LiveEvents = test::StreamScript<mt::MeetingLiveEvent>;
using PostEvents = test::StreamScript<mt::MeetingPostprocessEvent>;

// The operation and meeting ids are fixed because the tests turn on the other three values:
// generation and revision decide whether a snapshot replaces the held one, and the state what
// follows from it.
mt::MeetingPostprocessSnapshot operation(const char* generation, std::uint64_t revision, mt::MeetingPostprocessState state)
{
    mt::MeetingPostprocessSnapshot s;
    s.set_operation_id("post-1");
    s.set_meeting_id("meeting-1");
    s.set_operation_generation(generation);
    s.set_revision(revision);
    s.set_state(state);
    return s;
}

// The answer to a start, get or control call. A default response, without an operation, is a case
// of its own in the tests below.
mt::MeetingPostprocessResponse answer(mt::MeetingPostprocessSnapshot s)
{
    mt::MeetingPostprocessResponse response;
    *response.mutable_operation() = std::move(s);
    return response;
}

// The same snapshot as a watch event, which can carry an error instead of an operation.
mt::MeetingPostprocessEvent event(mt::MeetingPostprocessSnapshot s)
{
    mt::MeetingPostprocessEvent e;
    *e.mutable_operation() = std::move(s);
    return e;
}

// Runs real starts and stops, since post-processing begins with a stop. The port values are
// inherited, so postprocess, lastError and transcriptReloads below are the recorder's fields.
class RecordingPostprocessTest : public ::testing::Test, protected test::RecordingPortsRecorder {
protected:
    RecordingPostprocessTest()
    {
        // Answered by a handler instead of a pushed reply, so one test can start several
        // recordings without scripting each session.
        agent.live.createSession.answerWith([](const mt::CreateMeetingLiveSessionRequest&, mt::CreateMeetingLiveSessionResponse* reply) {
            *reply->mutable_session() = test::liveResponse(1, mt::MEETING_LIVE_SESSION_STATE_NEGOTIATING).session();
            reply->mutable_local_offer()->set_type(brivanta::facade::speech::VOICE_REALTIME_SDP_TYPE_OFFER);
            reply->mutable_local_offer()->set_sdp("v=0\r\noffer\r\n");
            reply->mutable_local_offer()->set_negotiation_generation("neg-7");
            return grpc::Status::OK;
        });
        agent.live.setRemoteDescription.answerWith(
            [](const mt::SetMeetingLiveRemoteDescriptionRequest&, mt::MeetingLiveSessionResponse* reply) {
                *reply = test::liveResponse(2, mt::MEETING_LIVE_SESSION_STATE_NEGOTIATING);
                return grpc::Status::OK;
            });
        agent.live.addRemoteCandidate.answerWith([](const auto&, mt::MeetingLiveSessionResponse* reply) {
            *reply = test::liveResponse(2, mt::MEETING_LIVE_SESSION_STATE_NEGOTIATING);
            return grpc::Status::OK;
        });
        // FINISH is answered with COMPLETED, which lets a stop end normally, and every other
        // control with RECORDING. The revision, 10 plus the type, stays above the 1 to 3 of the
        // start.
        agent.live.control.answerWith([](const mt::ControlMeetingLiveSessionRequest& request, mt::MeetingLiveSessionResponse* reply) {
            *reply = test::liveResponse(10 + request.type(), request.type() == mt::MEETING_LIVE_CONTROL_TYPE_FINISH
                    ? mt::MEETING_LIVE_SESSION_STATE_COMPLETED : mt::MEETING_LIVE_SESSION_STATE_RECORDING);
            return grpc::Status::OK;
        });
        controller = std::make_unique<RecordingController>(gateway, endpoint, ports());
    }
    ~RecordingPostprocessTest() override
    {
        // Awaited while the agent and endpoint are alive, because a watch or a recording may still
        // be open when the test ends.
        waitForTask(controller->dispose());
        controller.reset();
    }

    test::MeetingAgent agent;
    MeetingGrpcService gateway{agent.channels};
    std::shared_ptr<test::InMemoryAudioEndpoint> endpoint = std::make_shared<test::InMemoryAudioEndpoint>();
    std::unique_ptr<RecordingController> controller;
};

TEST_F(RecordingPostprocessTest, AStopStartsPostprocessingAndFollowsItInRevisionOrder)
{
    agent.live.watch.push(LiveEvents()
            .message([] {
                // The start does not succeed until the watch reports READY. Sequence 1 is the
                // first the controller expects, and revision 3 follows the 2 given to the remote
                // description.
                mt::MeetingLiveEvent e;
                e.set_sequence(1);
                *e.mutable_snapshot() = test::liveResponse(3, mt::MEETING_LIVE_SESSION_STATE_READY).session();
                return e;
            }())
            .stayOpen());
    ASSERT_EQ(waitForTask(controller->startRecording(QStringLiteral("meeting-1"))), std::nullopt);
    // Set after the start and before the stop; the request below carries it, so the choice is read
    // when post-processing begins and not when the recording does.
    llmCorrection = true;
    // The operation enters at revision 2, the point from which the watch goes on. Of the events, 4
    // is newer and is taken, 3 is older than 4 and is dropped, and 5 is taken and completes it.
    agent.postprocess.start.pushSuccess(answer(operation("g1", 2, mt::MEETING_POSTPROCESS_STATE_WAITING)));
    agent.postprocess.watch.push(PostEvents()
            .message(event(operation("g1", 4, mt::MEETING_POSTPROCESS_STATE_RUNNING)))
            .message(event(operation("g1", 3, mt::MEETING_POSTPROCESS_STATE_WAITING)))   // stale: dropped
            .message(event(operation("g1", 5, mt::MEETING_POSTPROCESS_STATE_COMPLETED)))
            .stayOpen());

    EXPECT_TRUE(waitForTask(controller->stopRecording()));
    const auto start = agent.postprocess.start.requests().at(0);
    EXPECT_EQ(start.meeting_id(), "meeting-1");
    EXPECT_TRUE(start.enable_llm_correction());
    EXPECT_EQ(start.target_language(), "");
    // No translation plan is attached and the chunk duration is left unset, which protobuf reads
    // as 0.
    EXPECT_FALSE(start.has_translation_plan());
    EXPECT_EQ(start.target_chunk_duration_ms(), 0u);
    EXPECT_EQ(QUuid::fromString(QString::fromStdString(start.request_id())).version(), QUuid::Random);

    // The transcript is reloaded when the operation completes, so this also waits until the events
    // before it have been handled.
    ASSERT_TRUE(test::pumpUntil([&] { return transcriptReloads == 1; }));
    ASSERT_TRUE(postprocess);
    EXPECT_EQ(postprocess->revision(), 5u);
    EXPECT_EQ(postprocess->state(), mt::MEETING_POSTPROCESS_STATE_COMPLETED);
    const auto watch = agent.postprocess.watch.requests().at(0);
    EXPECT_EQ(watch.operation_id(), "post-1");
    EXPECT_EQ(watch.operation_generation(), "g1");
    // Taken from the answer to the start, as the watch opens before any event is seen. The id and
    // generation come from there too.
    EXPECT_EQ(watch.after_revision(), 2u);
}

// Both replies succeed as gRPC calls; the failure lies in the body, either as a missing operation
// or as an error set in it. The recording itself has ended well, so stopRecording still returns
// true and only lastError tells of the problem.
TEST_F(RecordingPostprocessTest, AStartWithoutOperationOrWithAnErrorShowsItsText)
{
    const struct {
        const char* name;
        mt::MeetingPostprocessResponse response;
        const char* expected;   // empty: only that some public text is postprocess
    } cases[] = {
        {"no operation", mt::MeetingPostprocessResponse(), "无法启动会议文字精修"},
        {"error", [] {
             mt::MeetingPostprocessResponse r;
             r.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
             return r;
         }(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each recording opens a watch of its own, so every case needs a new script beginning
        // again at sequence 1.
        agent.live.watch.push(LiveEvents()
                .message([] {
                    mt::MeetingLiveEvent e;
                    e.set_sequence(1);
                    *e.mutable_snapshot() = test::liveResponse(3, mt::MEETING_LIVE_SESSION_STATE_READY).session();
                    return e;
                }())
                .stayOpen());
        ASSERT_EQ(waitForTask(controller->startRecording(QStringLiteral("meeting-1"))), std::nullopt);
        agent.postprocess.start.pushSuccess(c.response);
        EXPECT_TRUE(waitForTask(controller->stopRecording()));
        ASSERT_TRUE(lastError);
        if (*c.expected) {
            EXPECT_EQ(*lastError, QString::fromUtf8(c.expected));
        }
        // With no operation in the answer there is nothing to hold, and so nothing for the panel
        // to show.
        EXPECT_FALSE(postprocess);
    }
}

TEST_F(RecordingPostprocessTest, LoadShowsAndWatchesAnOperationAndANewGenerationReplacesIt)
{
    // On loading, a response without an operation simply means the meeting has none, whereas after
    // a start the same response is an error.
    agent.postprocess.get.pushSuccess(mt::MeetingPostprocessResponse());
    waitForTask(controller->loadPostprocess(QStringLiteral("meeting-1")));
    EXPECT_FALSE(postprocess);   // none: the panel stays empty and nothing is postprocess
    EXPECT_FALSE(lastError);

    // A failed operation is watched as well, because it can be restarted. Here the restart appears
    // as generation g2 at revision 1, which replaces g1 at revision 9: revisions are compared only
    // within one generation.
    agent.postprocess.get.pushSuccess(answer(operation("g1", 9, mt::MEETING_POSTPROCESS_STATE_FAILED)));
    agent.postprocess.watch.push(PostEvents()
            .message(event(operation("g2", 1, mt::MEETING_POSTPROCESS_STATE_RUNNING)))
            .message([] {
                // The error comes after the g2 event on the same stream, so once lastError is set
                // the new generation has already been taken in. It leaves the held operation in
                // place.
                mt::MeetingPostprocessEvent e;
                e.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
                return e;
            }())
            .stayOpen());
    waitForTask(controller->loadPostprocess(QStringLiteral("meeting-1")));
    ASSERT_TRUE(test::pumpUntil([&] { return lastError.has_value(); }));
    ASSERT_TRUE(postprocess);
    EXPECT_EQ(postprocess->operation_generation(), "g2");   // lower revision, but another generation
    EXPECT_EQ(postprocess->state(), mt::MEETING_POSTPROCESS_STATE_RUNNING);
    // Neither the loaded FAILED nor the RUNNING state brings a new transcript; the reload belongs
    // to completion.
    EXPECT_EQ(transcriptReloads, 0);

    // The answer is in the held generation and one revision higher, 2 after 1, so it takes the
    // place of the held snapshot.
    agent.postprocess.control.pushSuccess(answer(operation("g2", 2, mt::MEETING_POSTPROCESS_STATE_PAUSING)));
    waitForTask(controller->controlPostprocess(mt::MEETING_POSTPROCESS_CONTROL_TYPE_PAUSE));
    const auto control = agent.postprocess.control.requests().at(0);
    // The control names the operation by what is held now, g2 at revision 1, and not by the g1
    // that was loaded first.
    EXPECT_EQ(control.operation_id(), "post-1");
    EXPECT_EQ(control.operation_generation(), "g2");
    EXPECT_EQ(control.expected_revision(), 1u);
    EXPECT_EQ(control.type(), mt::MEETING_POSTPROCESS_CONTROL_TYPE_PAUSE);
    EXPECT_FALSE(control.has_translation_plan());
    EXPECT_EQ(postprocess->state(), mt::MEETING_POSTPROCESS_STATE_PAUSING);

    mt::MeetingPostprocessResponse refused;
    refused.mutable_error()->set_code(brivanta::client::common::ERROR_CODE_INTERNAL_ERROR);
    // Refused in the body of a successful call, as with the start above.
    agent.postprocess.control.pushSuccess(refused);
    // Still set from the watch's error; cleared so that the check below sees only the refusal.
    lastError.reset();
    waitForTask(controller->controlPostprocess(mt::MEETING_POSTPROCESS_CONTROL_TYPE_CANCEL));
    EXPECT_TRUE(lastError);
    // A refused cancel changes nothing: the snapshot from the accepted pause remains.
    EXPECT_EQ(postprocess->state(), mt::MEETING_POSTPROCESS_STATE_PAUSING);
}

// The ratio is held between 0 and 1 and then rounded to the nearest percent, with halves going up:
// 0.125 is 12.5 and gives 13, 0.005 is 0.5 and gives 1, 0.994 is 99.4 and gives 99. Out of range,
// 1.7 gives 100 and -0.2 gives 0.
TEST(PostprocessProgressTest, PercentClampsAndRounds)
{
    const struct {
        double ratio;
        int percent;
    } cases[] = {{0.125, 13}, {1.7, 100}, {-0.2, 0}, {0.0, 0}, {0.005, 1}, {0.994, 99}};
    for (const auto& c : cases)
        EXPECT_EQ(postprocessPercent(c.ratio), c.percent) << c.ratio;
}

TEST(PostprocessProgressTest, StatusAndButtonsPerState)
{
    using C = mt::MeetingPostprocessControlType;
    // PAUSING offers no control, as a pause is already on its way. CANCELLED keeps the text of a
    // running operation and differs from it only in its one button, RESTART. An unspecified state
    // gets that text too, with no button.
    const struct {
        mt::MeetingPostprocessState state;
        const char* status;
        std::vector<C> controls;
    } cases[] = {
        {mt::MEETING_POSTPROCESS_STATE_WAITING, "Qwen 正在精修会议文字",
            {mt::MEETING_POSTPROCESS_CONTROL_TYPE_PAUSE, mt::MEETING_POSTPROCESS_CONTROL_TYPE_CANCEL}},
        {mt::MEETING_POSTPROCESS_STATE_RUNNING, "Qwen 正在精修会议文字",
            {mt::MEETING_POSTPROCESS_CONTROL_TYPE_PAUSE, mt::MEETING_POSTPROCESS_CONTROL_TYPE_CANCEL}},
        {mt::MEETING_POSTPROCESS_STATE_PAUSING, "Qwen 正在精修会议文字", {}},
        {mt::MEETING_POSTPROCESS_STATE_PAUSED, "Qwen 精修已暂停",
            {mt::MEETING_POSTPROCESS_CONTROL_TYPE_RESUME, mt::MEETING_POSTPROCESS_CONTROL_TYPE_RESTART,
                mt::MEETING_POSTPROCESS_CONTROL_TYPE_CANCEL}},
        {mt::MEETING_POSTPROCESS_STATE_COMPLETED, "Qwen 精修完成", {}},
        {mt::MEETING_POSTPROCESS_STATE_FAILED, "Qwen 精修失败", {mt::MEETING_POSTPROCESS_CONTROL_TYPE_RESTART}},
        {mt::MEETING_POSTPROCESS_STATE_CANCELLED, "Qwen 正在精修会议文字", {mt::MEETING_POSTPROCESS_CONTROL_TYPE_RESTART}},
        {mt::MEETING_POSTPROCESS_STATE_UNSPECIFIED, "Qwen 正在精修会议文字", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.state));
        EXPECT_EQ(postprocessStatusLabel(c.state), QString::fromUtf8(c.status));
        std::vector<C> controls;
        for (const auto& action : postprocessActions(c.state))
            controls.push_back(action.control);
        // Comparing the vectors checks the order as well as the choice, and the order is that of
        // the buttons.
        EXPECT_EQ(controls, c.controls);
    }
    // Index 2 is CANCEL, the third control listed for PAUSED above.
    EXPECT_EQ(postprocessActions(mt::MEETING_POSTPROCESS_STATE_PAUSED)[2].tooltip, QStringLiteral("取消精修"));
}

// The state stays COMPLETED throughout, so the changes in the text come from the error code alone.
TEST(PostprocessProgressTest, DetailShowsStageAndChunksOrTheFailureReason)
{
    auto s = operation("g1", 1, mt::MEETING_POSTPROCESS_STATE_COMPLETED);
    s.mutable_progress()->set_stage(mt::MEETING_POSTPROCESS_STAGE_PERSISTING);
    s.mutable_progress()->set_completed_chunks(7);
    s.mutable_progress()->set_total_chunks(7);
    EXPECT_EQ(postprocessDetailLabel(s), QStringLiteral("保存结果 · 7/7"));
    // The code takes precedence over the progress, which is still set to 7 of 7 here. An
    // interrupted process has a text of its own.
    s.set_error_code("process_interrupted");
    EXPECT_EQ(postprocessDetailLabel(s), QStringLiteral("进程曾中断，可从当前进度继续"));
    // A code without a text of its own falls back to the general message, so the raw code is not
    // shown to the user.
    s.set_error_code("something_else");
    EXPECT_EQ(postprocessDetailLabel(s), QStringLiteral("精修暂时失败，可恢复或重新开始"));
}

} // namespace
} // namespace tolvane

namespace tolvane {
namespace {

TEST(PostprocessProgressPanelTest, ShowsTheHeldOperationAndHidesWithoutOne)
{
    // Declared before the panel so that it outlives it, since the panel reads its operation from
    // this container.
    ProviderContainer scope;
    MeetingPostprocessProgressPanel panel(scope);
    // isHidden() reads the widget's own flag, so it tells whether the panel chose to hide,
    // whatever its surroundings show.
    EXPECT_TRUE(panel.isHidden());

    auto s = operation("g1", 1, mt::MEETING_POSTPROCESS_STATE_PAUSED);
    s.mutable_progress()->set_stage(mt::MEETING_POSTPROCESS_STAGE_QWEN_ASR);
    // 0.125 is exact as a float, so nothing is lost before rounding. The label shows 13%, while
    // the bar keeps the finer value of 125 thousandths.
    s.mutable_progress()->set_overall_ratio(0.125f);
    s.mutable_progress()->set_completed_chunks(1);
    s.mutable_progress()->set_total_chunks(8);
    // The provider gets a copy of the snapshot, and the checks follow without a turn of the event
    // loop, so the panel has to update within setState.
    scope.read(meetingPostprocessProvider).setState(std::make_shared<const mt::MeetingPostprocessSnapshot>(s));
    EXPECT_FALSE(panel.isHidden());
    EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("meeting_postprocess_percent"))->text(), QStringLiteral("13%"));
    EXPECT_EQ(panel.findChild<QProgressBar*>(QStringLiteral("meeting_postprocess_bar"))->value(), 125);
    // RESUME, RESTART and CANCEL, the three controls of a paused operation.
    EXPECT_EQ(panel.findChildren<QToolButton*>().size(), 3);
    // The accessible name joins the stage and the percentage, so a screen reader gets the progress
    // without going through the labels.
    EXPECT_EQ(panel.accessibleName(), QStringLiteral("Qwen ASR 高精度识别 13%"));
    // Saves a picture of the panel only when the variable names a directory; an ordinary run skips
    // this and the checks do not depend on it.
    if (const QByteArray path = qgetenv("TOLVANE_SHOT_DIR"); !path.isEmpty()) {
        QCoreApplication::processEvents();   // the buttons are postprocess on the next turn
        panel.resize(520, panel.sizeHint().height());
        panel.grab().save(QString::fromUtf8(path) + QStringLiteral("/postprocess_panel.png"));
    }

    // Without an operation the panel must hide and drop its buttons at once. No events are
    // processed before the check, so buttons merely waiting for a later deletion would still be
    // found.
    scope.read(meetingPostprocessProvider).setState(nullptr);
    EXPECT_TRUE(panel.isHidden());
    EXPECT_TRUE(panel.findChildren<QToolButton*>().empty());
}

} // namespace
} // namespace tolvane
