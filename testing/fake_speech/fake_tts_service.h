/*
 * Fakes the text-to-speech facade gRPC service for tests, with two separate unary reads, one for
 * capabilities and one for models. A test that needs the two to agree has to script both replies
 * to match.
 */
#pragma once

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/speech/speech_tts.grpc.pb.h"

namespace tolvane::test {

// TTSFacadeService: `GetTTSModelsReplies.push(UnaryReply<GetTTSModelsResponse>::success(reply))`.
class FakeTtsService final : public brivanta::facade::speech::TTSFacadeService::Service {
    TOLVANE_FAKE_UNARY(GetTTSCapabilities, brivanta::facade::speech::GetTTSCapabilitiesRequest,
        brivanta::facade::speech::GetTTSCapabilitiesResponse)
    TOLVANE_FAKE_UNARY(GetTTSModels, brivanta::facade::speech::GetTTSModelsRequest,
        brivanta::facade::speech::GetTTSModelsResponse)
};

} // namespace tolvane::test
