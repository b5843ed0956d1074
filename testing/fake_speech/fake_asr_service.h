/*
 * Stands in for the speech recognition facade in tests: a macro entry names an RPC with its
 * message types, and a test queues the replies or stream scripts that the calls consume.
 */
#pragma once

#include "testing/fake_node_agent/scripted_replies.h"
#include "testing/fake_services/request_log.h"

#include "brivanta/facade/speech/speech_asr.grpc.pb.h"

namespace tolvane::test {

// ASRFacadeService: `GetASRCapabilitiesReplies.push(UnaryReply<...>::success(reply))`,
// `DownloadASRModelScripts.push(StreamScript<...>().message(event).end())`.
class FakeAsrService final : public brivanta::facade::speech::ASRFacadeService::Service {
    // The first argument is the RPC name and also the stem of the queue's name, as in
    // GetASRCapabilitiesReplies, so it must match the generated method. Starting, getting and
    // cancelling a recognition share one response type, while watching streams
    // ManagedMediaRecognitionEvent.
    TOLVANE_FAKE_UNARY(GetASRCapabilities, brivanta::facade::speech::GetASRCapabilitiesRequest,
        brivanta::facade::speech::GetASRCapabilitiesResponse)
    TOLVANE_FAKE_SERVER_STREAM(DownloadASRModel, brivanta::facade::speech::DownloadASRModelRequest,
        brivanta::facade::speech::ASRModelDownloadProgress)
    TOLVANE_FAKE_UNARY(StartManagedMediaRecognition, brivanta::facade::speech::StartManagedMediaRecognitionRequest,
        brivanta::facade::speech::ManagedMediaRecognitionOperationResponse)
    TOLVANE_FAKE_UNARY(GetManagedMediaRecognition, brivanta::facade::speech::GetManagedMediaRecognitionRequest,
        brivanta::facade::speech::ManagedMediaRecognitionOperationResponse)
    TOLVANE_FAKE_SERVER_STREAM(WatchManagedMediaRecognition, brivanta::facade::speech::WatchManagedMediaRecognitionRequest,
        brivanta::facade::speech::ManagedMediaRecognitionEvent)
    TOLVANE_FAKE_UNARY(CancelManagedMediaRecognition, brivanta::facade::speech::CancelManagedMediaRecognitionRequest,
        brivanta::facade::speech::ManagedMediaRecognitionOperationResponse)
};

} // namespace tolvane::test
