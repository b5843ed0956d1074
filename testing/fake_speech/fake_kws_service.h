/*
 * Stands in for the wake word facade in tests, covering model download, wake word validation and
 * sessions, with answers supplied by the test through one queue per RPC.
 */
#pragma once

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/speech/speech_kws.grpc.pb.h"

namespace tolvane::test {

// KWSFacadeService: unary replies and stream scripts per method, in call order.
class FakeKwsService final : public brivanta::facade::speech::KWSFacadeService::Service {
    // The request type comes second and the reply or stream message type third.
    // CancelKWSModelDownload is unary yet answers with KWSModelDownloadProgress, the type the
    // download streams; starting and stopping a session share WakeWordSessionResponse, while
    // watching one streams WakeWordSessionEvent.
    TOLVANE_FAKE_UNARY(GetKWSCapabilities, brivanta::facade::speech::GetKWSCapabilitiesRequest,
        brivanta::facade::speech::GetKWSCapabilitiesResponse)
    TOLVANE_FAKE_SERVER_STREAM(DownloadKWSModel, brivanta::facade::speech::DownloadKWSModelRequest,
        brivanta::facade::speech::KWSModelDownloadProgress)
    TOLVANE_FAKE_UNARY(CancelKWSModelDownload, brivanta::facade::speech::CancelKWSModelDownloadRequest,
        brivanta::facade::speech::KWSModelDownloadProgress)
    TOLVANE_FAKE_UNARY(ValidateWakeWord, brivanta::facade::speech::ValidateWakeWordRequest,
        brivanta::facade::speech::ValidateWakeWordResponse)
    TOLVANE_FAKE_UNARY(StartWakeWordSession, brivanta::facade::speech::StartWakeWordSessionRequest,
        brivanta::facade::speech::WakeWordSessionResponse)
    TOLVANE_FAKE_SERVER_STREAM(WatchWakeWordSession, brivanta::facade::speech::WatchWakeWordSessionRequest,
        brivanta::facade::speech::WakeWordSessionEvent)
    TOLVANE_FAKE_UNARY(StopWakeWordSession, brivanta::facade::speech::StopWakeWordSessionRequest,
        brivanta::facade::speech::WakeWordSessionResponse)
};

} // namespace tolvane::test
