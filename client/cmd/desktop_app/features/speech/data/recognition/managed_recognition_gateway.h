#pragma once

// What managed recognition asks of the node agent: adopt and release media assets, and start,
// read, watch and cancel one recognition operation. Answers come back unchanged, `error` and all,
// for the caller to judge; transport failures throw (or end the watch) as public failures.

#include "features/speech/data/common/speech_stream.h"
#include "features/speech/data/common/speech_stream_handlers.h"

#include "brivanta/facade/media/assets.pb.h"
#include "brivanta/facade/speech/speech_asr.pb.h"

#include <QCoro/QCoroTask>

namespace tolvane {

class ManagedRecognitionGateway {
public:
    virtual ~ManagedRecognitionGateway() = default;

    virtual QCoro::Task<brivanta::facade::media::ManagedMediaAssetResponse> adopt(
        brivanta::facade::media::AdoptLocalMediaSourceRequest request) = 0;
    virtual QCoro::Task<brivanta::facade::speech::ManagedMediaRecognitionOperationResponse> start(
        brivanta::facade::speech::StartManagedMediaRecognitionRequest request) = 0;
    virtual QCoro::Task<brivanta::facade::speech::ManagedMediaRecognitionOperationResponse> get(
        brivanta::facade::speech::GetManagedMediaRecognitionRequest request) = 0;
    // Throws at once without a node-agent channel; stream failures reach `handlers.onEnd`.
    virtual SpeechStreamPtr watch(brivanta::facade::speech::WatchManagedMediaRecognitionRequest request,
        SpeechStreamHandlers<brivanta::facade::speech::ManagedMediaRecognitionEvent> handlers) = 0;
    virtual QCoro::Task<brivanta::facade::speech::ManagedMediaRecognitionOperationResponse> cancel(
        brivanta::facade::speech::CancelManagedMediaRecognitionRequest request) = 0;
    virtual QCoro::Task<brivanta::facade::media::ReleaseManagedMediaAssetResponse> release(
        brivanta::facade::media::ReleaseManagedMediaAssetRequest request) = 0;
};

} // namespace tolvane
