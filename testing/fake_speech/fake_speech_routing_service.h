/*
 * Fakes the speech routing gRPC service for tests, with a get and a put that share one response
 * type. No code in the class body links them, so a test that wants a get to show what was put has
 * to script that get.
 */
#pragma once

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/speech/speech_routing.grpc.pb.h"

namespace tolvane::test {

// SpeechRoutingService: `GetSpeechRoutingPolicyReplies.push(UnaryReply<...>::success(reply))`.
class FakeSpeechRoutingService final : public brivanta::facade::speech::SpeechRoutingService::Service {
    TOLVANE_FAKE_UNARY(GetSpeechRoutingPolicy, brivanta::facade::speech::GetSpeechRoutingPolicyRequest,
        brivanta::facade::speech::SpeechRoutingPolicyResponse)
    TOLVANE_FAKE_UNARY(PutSpeechRoutingPolicy, brivanta::facade::speech::PutSpeechRoutingPolicyRequest,
        brivanta::facade::speech::SpeechRoutingPolicyResponse)
};

} // namespace tolvane::test
