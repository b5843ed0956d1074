// A live recording end to end over real media: the node agent's side is an in-process webrtcbin
// peer behind the fake live service, whose offer, answer and candidates travel over the fake's
// gRPC on loopback; the app's WebRTC endpoint sends the microphone of a private PulseAudio daemon.

#include "tests/features/meeting/meeting_agent.h"
#include "tests/features/meeting/recording/recording_ports_recorder.h"

#include "features/meeting/state/recording/recording_controller.h"
#include "features/voice/media/webrtc/app_webrtc_audio_endpoint.h"

#include "core/platform/audio/pulse_platform_audio.h"

#include "testing/coro/wait_for_task.h"
#include "testing/fake_meeting/media/media_peer_live_service.h"
#include "testing/fake_media_peer/private_pulse_daemon.h"
#include "testing/fake_node_agent/pump_until.h"

#include <gtest/gtest.h>


namespace tolvane {
namespace {

using testing::waitForTask;

TEST(RecordingLoopbackTest, RecordsRealAudioThroughTheNodeAgentsPeer)
{
    test::PrivatePulseDaemon pulse;
    ASSERT_TRUE(pulse.start()) << "the private PulseAudio daemon did not start";
    auto platform = std::make_shared<PulsePlatformAudio>();
    platform->start();
    auto endpoint = std::make_shared<AppWebRtcAudioEndpoint>(platform, std::make_shared<AudioDeviceChangeHub>(platform),
        AppWebRtcAudioEndpointOptions{{QStringLiteral("127.0.0.1")}});

    test::MediaPeerLiveService live({"大家好"}, std::chrono::milliseconds(0));
    test::MeetingAgent agent(&live);
    MeetingGrpcService gateway{agent.channels};
    test::RecordingPortsRecorder recorded;
    auto controller = std::make_unique<RecordingController>(gateway, endpoint, recorded.ports());

    EXPECT_EQ(waitForTask(controller->startRecording(QStringLiteral("meeting-1"))), std::nullopt) << recorded.lastError.value_or(QString()).toStdString();
    EXPECT_EQ(recorded.state, RecordingState::recording);
    EXPECT_TRUE(live.peer().connected());
    // Audio of the app's microphone reaches the node agent's peer, and its subtitle comes back.
    EXPECT_TRUE(test::pumpUntil([&] { return live.peer().rtpPacketsReceived() > 5; })) << "no RTP reached the node agent";
    EXPECT_TRUE(test::pumpUntil([&] { return recorded.subtitles.size() == 1; }));
    EXPECT_TRUE(live.peer().droppedCandidates().empty());

    EXPECT_TRUE(waitForTask(controller->stopRecording(false)));
    EXPECT_EQ(recorded.state, RecordingState::idle);
    waitForTask(controller->dispose());
    controller.reset();
    endpoint->dispose();
}

// An answer or a candidate that comes before any session (the app's late ones after the node
// agent restarted) finds no peer to hand it to: it is refused, and the service goes on serving.
TEST(RecordingLoopbackTest, AnAnswerOrCandidateWithoutASessionIsRefused)
{
    test::MediaPeerLiveService live({"大家好"}, std::chrono::milliseconds(0));
    grpc::ServerContext context;
    brivanta::facade::meeting::SetMeetingLiveRemoteDescriptionRequest answer;
    answer.mutable_description()->set_sdp("v=0\r\n");
    brivanta::facade::meeting::AddMeetingLiveRemoteIceCandidateRequest candidate;
    candidate.mutable_candidate()->set_candidate("candidate:1 1 UDP 1 127.0.0.1 9 typ host");
    brivanta::facade::meeting::MeetingLiveSessionResponse reply;
    EXPECT_EQ(live.SetMeetingLiveRemoteDescription(&context, &answer, &reply).error_code(), grpc::StatusCode::FAILED_PRECONDITION);
    EXPECT_EQ(live.AddMeetingLiveRemoteIceCandidate(&context, &candidate, &reply).error_code(),
        grpc::StatusCode::FAILED_PRECONDITION);

    brivanta::facade::meeting::CreateMeetingLiveSessionRequest create;
    brivanta::facade::meeting::CreateMeetingLiveSessionResponse created;
    ASSERT_TRUE(live.CreateMeetingLiveSession(&context, &create, &created).ok());
    EXPECT_FALSE(created.local_offer().sdp().empty());
}

}  // namespace
}  // namespace tolvane
