/*
 * Fakes the system text-to-speech gRPC service for tests. Four unary methods share one response
 * type, and two server streams carry playback events and model download progress. The class body
 * ties none of them together, so a test that configures and then inspects scripts both replies.
 */
#pragma once

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/speech/system_tts.grpc.pb.h"

namespace tolvane::test {

// SystemTTSService: unary replies and stream scripts per method, in call order.
class FakeSystemTtsService final : public brivanta::facade::speech::SystemTTSService::Service {
    // The first macro argument is the rpc name, and a test finds the reply queue under that name
    // too, so it has to match the generated service.
    TOLVANE_FAKE_UNARY(InspectSystemTTS, brivanta::facade::speech::InspectSystemTTSRequest,
        brivanta::facade::speech::SystemTTSResponse)
    TOLVANE_FAKE_UNARY(ConfigureSystemTTS, brivanta::facade::speech::ConfigureSystemTTSRequest,
        brivanta::facade::speech::SystemTTSResponse)
    TOLVANE_FAKE_UNARY(ControlSystemTTS, brivanta::facade::speech::ControlSystemTTSRequest,
        brivanta::facade::speech::SystemTTSResponse)
    TOLVANE_FAKE_UNARY(TestSystemTTS, brivanta::facade::speech::TestSystemTTSRequest,
        brivanta::facade::speech::SystemTTSResponse)
    TOLVANE_FAKE_SERVER_STREAM(WatchSystemTTSPlayback, brivanta::facade::speech::WatchSystemTTSPlaybackRequest,
        brivanta::facade::speech::SystemTTSPlaybackEvent)
    TOLVANE_FAKE_SERVER_STREAM(DownloadSystemTTSModel, brivanta::facade::speech::DownloadSystemTTSModelRequest,
        brivanta::facade::speech::SystemTTSModelDownloadProgress)
};

} // namespace tolvane::test
