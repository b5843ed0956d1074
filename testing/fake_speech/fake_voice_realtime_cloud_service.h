#pragma once

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/speech/voice_realtime_cloud_service.grpc.pb.h"

namespace tolvane::test {

// VoiceRealtimeCloudService: `PrepareCloudVoiceSessionReplies.push(...)`; a reply held on a gate
// stands for a slow node agent, a failure status for an unavailable one.
class FakeVoiceRealtimeCloudService final : public brivanta::facade::speech::VoiceRealtimeCloudService::Service {
    TOLVANE_FAKE_UNARY(PrepareCloudVoiceSession, brivanta::facade::speech::PrepareCloudVoiceSessionRequest,
        brivanta::facade::speech::PrepareCloudVoiceSessionResponse)
    TOLVANE_FAKE_UNARY(AuthorizeCloudVoiceSession, brivanta::facade::speech::AuthorizeCloudVoiceSessionRequest,
        brivanta::facade::speech::AuthorizeCloudVoiceSessionResponse)
    TOLVANE_FAKE_UNARY(ConnectCloudVoiceSession, brivanta::facade::speech::ConnectCloudVoiceSessionRequest,
        brivanta::facade::speech::ConnectCloudVoiceSessionResponse)
};

} // namespace tolvane::test
